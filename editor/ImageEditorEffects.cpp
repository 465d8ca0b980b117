// The effects menu of the command bar and the launching of an effect: the
// checks before it runs, then at once or through its dialog.

#include "editor/ImageEditorForm.h"

#include "editor/EditorTexts.h"
#include "editor/OperationTarget.h"

#include "settings/Global.h"
#include "settings/LangBinding.h"
#include "dialogs/EffectDialog.h"
#include "document/EffectKinds.h"
#include "document/ImageDraw.h"
#include "objects/ImageSelection.h"
#include "raster/KaPackages.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QMenu>

namespace {

// The catalogue row of an effect, or null.
const TRow* EffectRow(const TDataTable* Catalogue, TEffectMode Mode)
{
    // A missing catalogue finds no row.
    if (!Catalogue)
        return nullptr;
    for (int i = 0; i < Catalogue->ItemCount(); ++i) {
        const TRow& Row = *Catalogue->Items(i);
        // Rows with fewer than six cells are skipped; cell 5 holds the effect number, and the
        // first matching row wins.
        if (Row.ItemCount() > 5 && Row.Items(5).TryValue() == int(Mode))
            return &Row;
    }
    return nullptr;
}

// Names of the effects that have no row in the built-in catalogue.
std::optional<TTextId> OwnName(TEffectMode Mode)
{
    switch (Mode) {
    case TEffectMode::emGrayscale: return tx::EffectGrayscale;
    case TEffectMode::emInvert: return tx::EffectInvert;
    case TEffectMode::emColorAdjust: return tx::EffectColorAdjust;
    case TEffectMode::emGlow: return tx::EffectGlow;
    case TEffectMode::emFade: return tx::EffectFade;
    case TEffectMode::emTorn: return tx::EffectTorn;
    case TEffectMode::emBevel: return tx::EffectBevel;
    case TEffectMode::emBlendMode: return tx::EffectBlendMode;
    // Every other mode takes its name from a catalogue.
    default: return std::nullopt;
    }
}

TRow* EffectSettings()
{
    // This is null when ConfigDT is missing or has no row at EffectSettingsRow.
    return ConfigDT && ConfigDT->ItemCount() > ka::EffectSettingsRow ? ConfigDT->Items(ka::EffectSettingsRow) : nullptr;
}

} // namespace

QString TfrmImageEditor::EffectCaption(TEffectMode Mode) const
{
    // Lookup order: a name of its own, then the loaded catalogue, then the built-in one, which is
    // created once on the first call; blank captions are passed over, and the effect's number is
    // the last resort.
    if (const std::optional<TTextId> Own = OwnName(Mode))
        return LangText(*Own);
    static const std::unique_ptr<TDataTable> BuiltIn = CreateBuiltInEffectCatalogue();
    const int Column = LangIndex + 2;
    for (const TDataTable* Catalogue : {FCatalogues.EffectDT.get(), BuiltIn.get()})
        if (const TRow* Row = EffectRow(Catalogue, Mode); Row && Row->ItemCount() > Column)
            if (const QString Caption = Row->Items(Column).Text().trimmed(); !Caption.isEmpty())
                return Caption;
    return QString::number(int(Mode));
}

QMenu* TfrmImageEditor::CreateEffectsMenu()
{
    auto* Menu = new QMenu(this);
    // Each entry carries its effect's number.
    const auto Item = [this, Menu](TEffectMode Mode) {
        QAction* Action = Menu->addAction(QString(), this, [this, Mode] { Guarded([&] { LaunchEffect(Mode); }); });
        Action->setData(int(Mode));
        BindText(Action, "text", [this, Mode] { return EffectCaption(Mode); });
    };
    Item(TEffectMode::emColorAdjust);
    Item(TEffectMode::emGrayscale);
    Item(TEffectMode::emInvert);
    Menu->addSeparator();
    // Every mode from emBlur to emStyleHeart is listed, except color adjust, which is already at
    // the top, and the effects that run at once.
    for (int M = int(TEffectMode::emBlur); M <= int(TEffectMode::emStyleHeart); ++M) {
        const auto Mode = TEffectMode(M);
        if (Mode != TEffectMode::emColorAdjust && !ka::RunsAtOnce(Mode))
            Item(Mode);
    }
    Menu->addSeparator();
    BindText(Menu->addAction(QString(), this, [this] { Guarded([this] { RestoreCommand(); }); }), "text",
             tx::CmdRestore);
    return Menu;
}

void TfrmImageEditor::LaunchEffect(TEffectMode Mode)
{
    TImageDraw* Doc = Document();
    if (!Doc || !ka::IsCatalogueEffect(Mode))
        return;
    CommitTextEdits();
    EndEffectDrawing();
    // An effect on a sticker skips the selection check and the large-picture question.
    const bool OnSticker = DropCropAndFindSticker(*Doc);
    if (!OnSticker && !SelectionOpAllowed())
        return;
    // The pixels the effect works on: the selection's box, else the picture.
    const TImgSelection* Selection = Doc->RegionSelection();
    // The selection's box is clipped to the bitmap, so a selection hanging over the edge counts
    // only its inner part.
    const QRect Area = Selection ? Selection->RegionRect().intersected(Doc->SrcBmp().BoundsRect())
                                 : Doc->SrcBmp().BoundsRect();
    // The product is taken in 64 bits: 50000 × 50000 is 2.5 billion, which overflows a 32-bit int.
    if (!OnSticker && ka::AsksBeforeLargePicture(Mode) && qint64(Area.width()) * Area.height() > ka::LargeEffectPixels
        && Ask(LangText(tx::EffectLargePicture), TAskButtons::YesNo, TAnswer::No) != TAnswer::Yes)
        return;
    const TRow* Row = EffectRow(FCatalogues.EffectDT.get(), Mode);
    const TRowPictures* Pictures = Row ? RowPictures(*Row) : nullptr;
    // The mask comes from the row's second picture, or is empty; effects that need an overlay stop
    // here when it is empty.
    Doc->EffectMaskBmp() = Pictures ? Pictures->Data2 : TBitmap32();
    if (ka::NeedsOverlayPicture(Mode) && Doc->EffectMaskBmp().Empty()) {
        Inform(LangText(tx::EffectPictureMissing));
        return;
    }

    Doc->SetEffectSmall(OnSticker);
    Doc->SetEffectMode(Mode);
    // From here on, every way out, early or not, resets the mode, the sticker flag and the mask.
    const auto Reset = qScopeGuard([Doc] {
        Doc->SetEffectMode(TEffectMode::emNone);
        Doc->SetEffectSmall(false);
        Doc->EffectMaskBmp() = TBitmap32();
    });
    if (ka::RunsAtOnce(Mode)) {
        // Effects that run at once make a single pass; if EffectBegin fails, nothing is done or
        // ended.
        if (Doc->EffectBegin()) {
            Doc->EffectDo(0, false);
            Doc->EffectEnd(true);
        }
    } else if (const std::optional<ka::TEffectDialogSpec> Spec = ka::EffectDialogSpec(Mode)) {
        TEffectDialog Dialog(*Doc, *Spec, EffectCaption(Mode), EffectSettings(), this);
        Dialog.Run();
        // The settings table is marked changed after any dialog run, whatever its outcome.
        if (ConfigDT)
            ConfigDT->SetDataChanged(true);
    }
    AfterEdit();
    UpdateImageSizeLabel();
}
