// Free rotation, skew and the perspective transform: effects of the whole
// picture, previewed while their dialog is open. OK is one step of the
// history; Cancel gives back the pixels and the size.

#include "editor/ImageEditorForm.h"

#include "editor/GeometryTexts.h"
#include "editor/ImageTransformDialog.h"
#include "editor/PictureFilesBusyCursor.h"

#include "settings/Global.h"
#include "dialogs/EffectDialog.h"
#include "document/ImageDraw.h"
#include "objects/RowCells.h"
#include "raster/GeometryTransforms.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>

namespace {

// ConfigDT row 2: the last transform and the two user presets (cells 32 to 34).
constexpr int TransformSettingsRow = 2;
constexpr int TransformCellCount = 35;

TTextId RefusalText(ka::TGeometryRefusal Refusal)
{
    switch (Refusal) {
    // Turns may pass the limit of pictures that open, up to what memory holds.
    case ka::TGeometryRefusal::grTooLarge: return tx::GeometryResultTooLarge;
    case ka::TGeometryRefusal::grDegenerate: return tx::CornersDegenerate;
    default: return tx::ScaleZero;
    }
}

} // namespace

TImageDraw* TfrmImageEditor::PrepareGeometryEffect(TEffectMode Mode)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return nullptr;
    CommitTextEdits();
    EndEffectDrawing();
    // A selection's outline or a crop frame would no longer match the picture.
    DropSelectionOrObjects(false);
    Doc->SetEffectSmall(false);
    Doc->SetEffectMode(Mode);
    return Doc;
}

void TfrmImageEditor::TurnOrSkewCommand(TEffectMode Mode)
{
    TImageDraw* Doc = PrepareGeometryEffect(Mode);
    if (!Doc)
        return;
    const auto Reset = qScopeGuard([Doc] { Doc->SetEffectMode(TEffectMode::emNone); });
    const std::optional<ka::TEffectDialogSpec> Spec = ka::EffectDialogSpec(Mode);
    if (!Spec)
        return;
    TEffectDialog Dialog(*Doc, *Spec, LangText(Mode == TEffectMode::emRotate ? tx::RotateTitle : tx::SkewTitle),
                         nullptr, this);
    Dialog.Run();
    GeometryDone();
}

void TfrmImageEditor::TransformCommand()
{
    TImageDraw* Doc = PrepareGeometryEffect(TEffectMode::emTransform);
    if (!Doc || !ConfigDT || ConfigDT->ItemCount() <= TransformSettingsRow)
        return;
    const auto Reset = qScopeGuard([Doc] { Doc->SetEffectMode(TEffectMode::emNone); });
    if (!Doc->EffectBegin())
        return;
    TRow& Settings = *ConfigDT->Items(TransformSettingsRow);
    ka::EnsureCellCount(Settings, TransformCellCount);
    TfrmImageTransform Dialog(Settings, this);
    // A refused preview keeps the last one on the picture; OK on a refused
    // transform changes nothing and says why.
    auto Refusal = ka::TGeometryRefusal::grNone;
    connect(&Dialog, &TfrmImageTransform::PreviewRequested, this,
            [this, Doc, &Refusal](const std::array<QPointF, 4>& C, int ScaleX, int ScaleY) {
                Guarded([&] {
                    const TOverrideCursor Busy(Qt::WaitCursor);
                    if (!Doc->EffectBegun() && !Doc->EffectBegin())
                        return;
                    Refusal = Doc->EffectDoTransform(C[0].x(), C[0].y(), C[1].x(), C[1].y(), C[2].x(), C[2].y(),
                                                     C[3].x(), C[3].y(), ScaleX, ScaleY);
                    UpdateImageSizeLabel();
                });
            });
    // Preview off shows the picture as it was.
    connect(Dialog.chkPreview, &QCheckBox::toggled, this, [this, Doc](bool On) {
        Guarded([&] {
            if (!On) {
                Doc->EffectEnd(false);
                UpdateImageSizeLabel();
            }
        });
    });
    const bool Ok = Dialog.exec() == QDialog::Accepted;
    if (Ok && Refusal != ka::TGeometryRefusal::grNone) {
        Doc->EffectEnd(false);
        Inform(LangText(RefusalText(Refusal)));
    } else {
        Doc->EffectEnd(Ok);
    }
    ConfigDT->SetDataChanged(true);
    GeometryDone();
}
