// The magic tools: choosing one starts its effect brush on the document,
// the mouse paints with it (one undo step per stroke), its panel sets the
// brush, and choosing it again or any other tool ends it.

#include "editor/ImageEditorForm.h"

#include "editor/EffectBrushPanel.h"
#include "editor/PictureFilesBusyCursor.h"
#include "editor/PictureView.h"
#include "editor/ToolPanels.h"

#include "document/ImageDraw.h"
#include "raster/EffectBrush.h"

namespace {

// The magic tool buttons' tags, in tag order.
constexpr TEffectMode MagicModes[] = {
    TEffectMode::emMosaic,   TEffectMode::emColorize,   TEffectMode::emColoring,   TEffectMode::emBokeh,
    TEffectMode::emHighlighter, TEffectMode::emZooming, TEffectMode::emWarping,    TEffectMode::emTwirling,
    TEffectMode::emRedEye,   TEffectMode::emBlurring,   TEffectMode::emColorDodge, TEffectMode::emColorBurn,
    TEffectMode::emSharpening, TEffectMode::emSaturation,
};

} // namespace

// BrushChanged only passes the brush settings on. ValueChanged and ColorChosen restart the running
// effect with the panel's value under a wait cursor, and they do nothing while no effect is being
// drawn.
void TfrmImageEditor::ConnectEffectBrushPanel()
{
    connect(FToolPanels, &TToolPanels::MagicToolClicked, this,
            [this](int Tag, bool Down) { Guarded([&] { MagicToolClicked(Tag, Down); }); });
    connect(FEffectBrushPanel, &TEffectBrushPanel::BrushChanged, this, [this] { Guarded([this] { ApplyEffectBrush(); }); });
    const auto ReBegin = [this] {
        Guarded([this] {
            TImageDraw* Doc = Document();
            if (!Doc || !Doc->EffectDrawing())
                return;
            ApplyEffectBrush();
            TOverrideCursor Busy(Qt::WaitCursor);
            Doc->EffectDrawReBegin(FEffectBrushPanel->Value(), false);
            Doc->Draw();
            UpdateCommandState();
        });
    };
    connect(FEffectBrushPanel, &TEffectBrushPanel::ValueChanged, this, ReBegin);
    connect(FEffectBrushPanel, &TEffectBrushPanel::ColorChosen, this, ReBegin);
}

// The running tool always ends first, so a press that releases the button (Down false) only ends
// it, and a different magic tool starts fresh.
void TfrmImageEditor::MagicToolClicked(int Tag, bool Down)
{
    EndEffectDrawing();
    if (Down)
        StartEffectDrawing(Tag);
}

// Tag indexes MagicModes, so any tag outside 0 to 13 or a missing document just releases the
// button. Pending text edits and free-shape drawing end first, and an unfinished multi-click
// object refuses the tool. The mode, control mode and brush are all set before EffectDrawBegin,
// and FMagicTag is set only once the effect has begun, because EndEffectDrawing treats a negative
// tag as no tool running.
void TfrmImageEditor::StartEffectDrawing(int Tag)
{
    TImageDraw* Doc = Document();
    if (!Doc || Tag < 0 || Tag >= int(std::size(MagicModes))) {
        FToolPanels->ReleaseMagicTool(Tag);
        return;
    }
    CommitTextEdits();
    EndFreeShapeDrawing();
    // An object still being clicked together (a polygon, a lasso) is finished first.
    if (Doc->ShapeCreating()) {
        FToolPanels->ReleaseMagicTool(Tag);
        return;
    }
    DropSelectionOrObjects(true);
    const TEffectMode Mode = MagicModes[Tag];
    FEffectBrushPanel->ShowFor(Mode);
    Doc->SetEffectMode(Mode);
    Doc->SetControlMode(TControlMode::cmEffectDraw);
    ApplyEffectBrush();
    {
        // The block limits the wait cursor to EffectDrawBegin; it is restored before the redraw.
        TOverrideCursor Busy(Qt::WaitCursor);
        Doc->EffectDrawBegin(FEffectBrushPanel->Value());
    }
    FMagicTag = Tag;
    Doc->Draw();
    UpdateCommandState();
}

void TfrmImageEditor::EndEffectDrawing()
{
    // The button is released and the panel hidden even when the document is gone or is no longer
    // drawing the effect.
    if (FMagicTag < 0)
        return;
    FToolPanels->ReleaseMagicTool(FMagicTag);
    FMagicTag = -1;
    FEffectBrushPanel->hide();
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->EffectDrawing())
        return;
    Doc->EffectDrawOver(false);
    Doc->SetEffectMode(TEffectMode::emNone);
    Doc->SetControlMode(TControlMode::cmObject);
    FView->viewport()->unsetCursor();
    Doc->Draw();
    UpdateCommandState();
}

void TfrmImageEditor::ApplyEffectBrush()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    // The radius is half the brush size in integer division: a size of 25 gives 12.
    Doc->SetEffectDrawRadius(FEffectBrushPanel->BrushSize() / 2);
    Doc->SetEffectDrawErase(FEffectBrushPanel->Erase());
    Doc->SetEffectDrawColor(FEffectBrushPanel->Color());
    Doc->SetEffectDrawStyle(FEffectBrushPanel->Style());
    // A warping brush takes its new size at once.
    if (Doc->EffectDrawing() && ka::IsWarpingBrush(Doc->EffectMode()))
        Doc->EffectDrawReBegin(FEffectBrushPanel->Value(), false);
}

// Returns true whenever an effect is being drawn, so a press with an unused button is taken up
// here and reaches no other tool.
bool TfrmImageEditor::EffectToolPress(const TViewMouseEvent& E)
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->EffectDrawing())
        return false;
    const QPoint P = FView->PicturePoint(E.Pos);
    const bool Left = E.Buttons & Qt::LeftButton, Right = E.Buttons & Qt::RightButton;
    // Only the warping brushes use the right button (zoom out, twirl back).
    if (!Left && !(Right && ka::IsWarpingBrush(Doc->EffectMode())))
        return true;
    // Set for right presses of a warping brush as well; Prepare then Do(true) lays the first dab
    // at the press point.
    FMouseDownLeft = true;
    Doc->EffectDrawPrepare(Left, Right, P.x(), P.y());
    Doc->EffectDrawDo(true, Left, Right, P.x(), P.y());
    Doc->Draw();
    return true;
}

bool TfrmImageEditor::EffectToolMove(const TViewMouseEvent& E)
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->EffectDrawing())
        return false;
    FView->viewport()->setCursor(Qt::CrossCursor);
    const QPoint P = FView->PicturePoint(E.Pos);
    const bool Left = E.Buttons & Qt::LeftButton, Right = E.Buttons & Qt::RightButton;
    const bool Warping = ka::IsWarpingBrush(Doc->EffectMode());
    // Red eye paints on presses only.
    const bool IsDo = FMouseDownLeft && (Left || (Right && Warping)) && Doc->EffectMode() != TEffectMode::emRedEye;
    // With IsDo false the brush still gets the pointer's position and buttons but does not paint.
    Doc->EffectDrawDo(IsDo, Left, Right, P.x(), P.y());
    Doc->Draw();
    return true;
}

// One undo step is saved per stroke, and only when a press began it; a release without one is
// still taken up and returns true.
bool TfrmImageEditor::EffectToolRelease()
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->EffectDrawing())
        return false;
    if (FMouseDownLeft) {
        FMouseDownLeft = false;
        Doc->EffectDrawEnd();
        Doc->Draw();
        Doc->SaveUndo();
        UpdateCommandState();
    }
    return true;
}
