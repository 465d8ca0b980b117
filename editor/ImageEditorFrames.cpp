// A frame chosen in the pane: the frame dialog previews it on the selected
// sticker or the picture, and OK keeps it as one step of the history.

#include "editor/ImageEditorForm.h"

#include "editor/GeometryTexts.h"
#include "editor/ImageFramesDialog.h"
#include "editor/OperationTarget.h"
#include "editor/PatternFrameValues.h"
#include "editor/PictureFilesBusyCursor.h"

#include "settings/Global.h"
#include "common/Color32.h"
#include "document/FrameCycle.h"
#include "document/ImageDraw.h"
#include "raster/KaTexture.h"
#include "storage/KaDataTable.h"

namespace {

TRow* FrameSettings()
{
    if (!ConfigDT)
        return nullptr;
    while (ConfigDT->ItemCount() <= ka::FrameSettingsRow)
        ConfigDT->AddItem(QString());
    return ConfigDT->Items(ka::FrameSettingsRow);
}

// The cells of a pattern frame's layers, which cancel puts back.
std::vector<std::unique_ptr<TRow>> LayerCells(const TDataTable* Pattern)
{
    std::vector<std::unique_ptr<TRow>> Rows;
    for (int r = 0; Pattern && r < Pattern->ItemCount(); ++r) {
        Rows.push_back(std::make_unique<TRow>());
        Rows.back()->CopyFrom(*Pattern->Items(r));
    }
    return Rows;
}

// One preview of the frame with the dialog's values; false when the framed
// picture would be too large.
bool PreviewFrame(TFrameCycle& Frame, int Kind, int Mode, const ka::TFrameDialogValues& V, const QString& Texture,
                  const TBitmap32& EdgePicture, TDataTable* Pattern)
{
    const auto Color = [&V](int Row) { return ka::TableColorToColor32(V.Color[Row]); };
    switch (Kind) {
    case ka::fkPad:
        return Frame.Pad(Mode, {V.Value[0], V.Value[1], V.Value[2], Color(0), Color(1), Color(2)});
    case ka::fkBand: {
        ka::TBandValues Band;
        Band.Width = V.Value[0];
        Band.Color = Color(0);
        Band.Shape = V.Value[1];
        if (!Texture.isEmpty())
            Band.Texture = ka::FindTexture(Texture);
        return Frame.Band(Mode, Band);
    }
    case ka::fkPattern:
        ka::StorePatternDialogValues(*Pattern, V);
        return Frame.Pattern(ka::PatternLayers(*Pattern));
    default:
        Frame.Edge(EdgePicture, V.Value[0], Color(0));
        return true;
    }
}

} // namespace

void TfrmImageEditor::LaunchFrame(int Kind, int Mode, const TFrameSource& Source)
{
    TImageDraw* Doc = Document();
    const std::optional<ka::TFrameDialogSpec> Spec = ka::FrameDialogSpec(Kind, Mode);
    if (!Doc || !Spec || (Kind == ka::fkEdge && Source.EdgePicture.Empty()) || (Kind == ka::fkPattern && !Source.Pattern))
        return;
    CommitTextEdits();
    EndEffectDrawing();
    const bool OnSticker = DropCropAndFindSticker(*Doc);
    TFrameCycle Frame(*Doc, OnSticker);
    if (!Frame.Begin())
        return;
    TImageFramesDialog Dialog(
        *Spec, FrameSettings(),
        [&](const ka::TFrameDialogValues& Values, const QString& Texture) {
            Guarded([&] {
                const TPictureFilesBusyCursor Busy;
                if (!PreviewFrame(Frame, Kind, Mode, Values, Texture, Source.EdgePicture, Source.Pattern))
                    Inform(LangText(tx::PictureTooLarge));
                UpdateImageSizeLabel();
            });
        },
        this, Kind == ka::fkPattern ? std::optional(ka::PatternDialogValues(*Source.Pattern)) : std::nullopt);
    // The pattern frame's values stay in its table for the rest of the run,
    // unless the dialog is cancelled.
    const std::vector<std::unique_ptr<TRow>> LayersBefore = LayerCells(Source.Pattern);
    if (FFrameDialogPos)
        Dialog.move(*FFrameDialogPos);
    const bool Apply = Dialog.exec() == QDialog::Accepted;
    FFrameDialogPos = Dialog.pos();
    Frame.End(Apply);
    for (std::size_t r = 0; !Apply && r < LayersBefore.size(); ++r)
        Source.Pattern->Items(int(r))->CopyFrom(*LayersBefore[r]);
    if (Apply && ConfigDT)
        ConfigDT->SetDataChanged(true);
    AfterEdit();
    UpdateImageSizeLabel();
}
