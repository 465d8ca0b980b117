// The style panel of the main window, and the pictures its drop-down lists
// show: a tile click restyles the selected objects (one step of the
// history) and the tool's row, as every property change does.

#include "editor/ImageEditorForm.h"

#include "editor/StylePanel.h"

#include "document/ImageDraw.h"
#include "objects/ImgShape.h"

void TfrmImageEditor::CreateStylePanel(QWidget* Parent)
{
    FStylePanel = new TStylePanel(Parent);
    connect(FStylePanel, &TStylePanel::StyleChosen, this,
            [this](int StyleId) { Guarded([&] { StyleTileChosen(StyleId); }); });
}

TShapeType TfrmImageEditor::PanelKind() const
{
    const TImageDraw* Doc = Document();
    const TImgShape* Current = Doc ? Doc->Shape() : nullptr;
    if (FShapeType == TShapeType::shNone && Current && Doc->ObjectSelectedCount() > 0)
        return Current->ShapeType();
    return FShapeType;
}

void TfrmImageEditor::RefreshStylePanel()
{
    if (!FStylePanel)
        return;
    const TShapeType Kind = PanelKind();
    // Texts and callouts pick their frames in the text panel.
    if (Kind == TShapeType::shText || Kind == TShapeType::shCallout) {
        FStylePanel->hide();
        return;
    }
    const TImageDraw* Doc = Document();
    const TImgShape* Current = Doc ? Doc->Shape() : nullptr;
    const bool Selected = Current && Current->Selected() && Current->ShapeType() == Kind;
    FStylePanel->Show(Kind, FPresets.StyleDT.get(), Selected ? Current->StyleId() : FShapeStyleId);
}

void TfrmImageEditor::StyleTileChosen(int StyleId)
{
    if (FShapeType != TShapeType::shNone)
        FShapeStyleId = StyleId;
    PropertySync().Commit({{prop::StyleId, StyleId}});
    RefreshPropertyBar();
    UpdateCommandState();
}

const TListThumbs& TfrmImageEditor::ListThumbs()
{
    // Made at the first need once the packages are read: the gradient
    // pictures are drawn by objects.
    static const TListThumbs None;
    if (!FCatalogues.EffectDT)
        return None;
    if (!FListThumbs) {
        FListThumbs = std::make_unique<TListThumbs>();
        FListThumbs->Shadow = thumbs::PackagePictures(FCatalogues.ShadowThumbDT.get(), true);
        FListThumbs->Reflect = thumbs::PackagePictures(FCatalogues.ReflectThumbDT.get(), true);
        FListThumbs->Gradient = thumbs::GradientPictures(FPresets.ObjGradientDT.get());
        FListThumbs->Brush = thumbs::PackagePictures(FCatalogues.BrushDT.get(), false);
    }
    return *FListThumbs;
}
