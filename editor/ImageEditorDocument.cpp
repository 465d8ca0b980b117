// The window's reactions to what the current document reports.

#include "editor/ImageEditorForm.h"

#include "editor/InPlaceText.h"
#include "editor/PictureView.h"
#include "editor/TextPanel.h"

#include "document/ImageDraw.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"

#include <QtWidgets/QLabel>

#include <cmath>

namespace {

// Kinds whose box the status line shows (lines and outlines have no box of their own).
bool ShowsBox(TShapeType Type)
{
    using enum TShapeType;
    return Type != shArrow && Type != shLine && Type != shPolygon && Type != shFreeShape && Type != shLines;
}

// A boxed kind outside this list still shows its box in the status line, but with the angle field
// cleared.
bool ShowsAngle(TShapeType Type)
{
    using enum TShapeType;
    return Type == shRectangle || Type == shSmall || Type == shText || Type == shCallout || Type == shEllipse;
}

} // namespace

void TfrmImageEditor::BindDocument(TImageDraw& Doc)
{
    // The selection, modification and shape-state handlers run through Guarded; the ruler,
    // time-string and processing handlers below call the window directly.
    Doc.OnShapeSelected = [this](TImageDraw*) { Guarded([this] { ShapeSelected(); }); };
    Doc.OnRulerChanged = [this](TImageDraw*, int X1, int Y1, int X2, int Y2) { UpdateRulerReadout(X1, Y1, X2, Y2); };
    Doc.OnShapeModified = [this](TImageDraw*) { Guarded([this] { ShapeModified(); }); };
    Doc.OnShapeStateChanged = [this](TImageDraw*) { Guarded([this] { RefreshFreeShapePanel(); }); };
    // The open-file list follows the changed mark already.
    Doc.OnChanged = [this, ListFollows = Doc.OnChanged](TImageDraw* Sender) {
        // The handler already on the document is captured by value and called first, so replacing
        // OnChanged keeps it working; the title's modified mark follows only the document shown,
        // while command state is refreshed for any sender.
        if (ListFollows)
            ListFollows(Sender);
        if (Sender == Document())
            setWindowModified(Sender->Changed());
        UpdateCommandState();
    };
    Doc.OnTimeStringChanged = [this](TImageDraw* Sender) { lblMsg1->setText(Sender->TimeString()); };
    Doc.OnProcessingDone = [this](TImageDraw*, TProcessingMode Mode, bool Refit) {
        UpdateImageSizeLabel();
        // A large picture cropped to a small part of it is shown whole again.
        if (Mode == TProcessingMode::pmCrop && Refit)
            FView->FitToWindow();
    };
    // Only the document on show repaints the pane picture; changes reported by a parked document
    // are ignored here.
    Doc.OnOriBmpChanged = [this](TImageDraw* Sender) {
        if (Sender == Document())
            Guarded([this] { RefreshPanePicture(); });
    };
    ApplyPencilOptions(Doc);
}

void TfrmImageEditor::ShapeSelected()
{
    TImageDraw* Doc = Document();
    const int Count = Doc->ObjectSelectedCount();
    // Typing goes on only while its object is the one selected; a text
    // changed so far makes its step with what comes next.
    if (FInPlace->Active() && (Count != 1 || Doc->ShapeId() != FInPlace->ShapeId()))
        FInPlace->End();
    // With nothing selected, a window left on no tool or on shSmall goes back to the tool kept in
    // FShapeType_B; any other tool stays chosen.
    if (Count == 0) {
        if (FShapeType == TShapeType::shNone || FShapeType == TShapeType::shSmall)
            SelectTool(FShapeType_B);
        lblObject->clear();
        lblAngle->clear();
    } else if (Count == 1) {
        // With one object selected, the tool follows its kind and ShapeModified fills in its box
        // and angle.
        SelectTool(Doc->ShapeType());
        ShapeModified();
    } else {
        // Several objects selected: no single tool applies, so none is chosen and the status line
        // is cleared.
        SelectTool(TShapeType::shNone);
        lblObject->clear();
        lblAngle->clear();
    }
    // These run for every count, after the tool has been chosen, so the style and buttons match
    // the new tool.
    LoadToolStyle();
    SyncToolButtons();
    RefreshFreeShapePanel();
}

void TfrmImageEditor::ShapeModified()
{
    const TImageDraw* Doc = Document();
    const TImgShape* Current = Doc ? Doc->Shape() : nullptr;
    if (!Current || !ShowsBox(Current->ShapeType())) {
        lblObject->clear();
        lblAngle->clear();
        return;
    }
    const TRect& R = Current->SRect();
    lblObject->setText(QStringLiteral("%1, %2   %3 \u00d7 %4").arg(R.Left).arg(R.Top).arg(R.Right - R.Left).arg(R.Bottom - R.Top));
    if (ShowsAngle(Current->ShapeType())) {
        // This is 360 minus Angle, rounded and folded below 360: Angle 90 gives 270°, Angle 0
        // gives 360, which becomes 0°.
        int Degrees = int(std::lround(270 - Current->Angle() + 90));
        if (Degrees >= 360)
            Degrees -= 360;
        lblAngle->setText(QString::number(Degrees) + u'\u00b0');
    } else {
        lblAngle->clear();
    }
}

void TfrmImageEditor::UpdateImageSizeLabel()
{
    const TImageDraw* Doc = Document();
    if (!Doc)
        return;
    lblImageSize->setText(QStringLiteral("%1 \u00d7 %2").arg(Doc->Width()).arg(Doc->Height()));
    const int Bits = Doc->SrcBmpBitsPixelPer();
    // A positive depth shows as, for example, "24b"; any negative value shows as "32b"; zero
    // leaves the label empty.
    lblImageBits->setText(Bits > 0 ? QString::number(Bits) + u'b' : Bits < 0 ? QStringLiteral("32b") : QString());
}

void TfrmImageEditor::AntTick()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    // The dirty rectangle is shifted by the view's offset, not scaled, and then grown by one pixel
    // on every side before the viewport repaints it.
    const QRect Dirty = Doc->SelectionAntTick();
    if (!Dirty.isEmpty())
        FView->viewport()->update(Dirty.translated(FView->Placement().Offset).adjusted(-1, -1, 1, 1));
}
