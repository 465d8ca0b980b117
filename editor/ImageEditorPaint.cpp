// The painting tools on the picture view: pencil, eraser, brush and clone
// stamp stroke from press to release, the fill tool fills at a click, the
// gradient tool lays its ramp along a drag. Each action is one step of the
// history (the release takes it).

#include "editor/ImageEditorForm.h"

#include "editor/EditorConfig.h"
#include "editor/GradientToolValues.h"
#include "editor/Icons.h"
#include "editor/PictureFilesBusyCursor.h"
#include "editor/PictureView.h"

#include "dialogs/GradientEditorForm.h"

#include "settings/Global.h"
#include "settings/LangText.h"
#include "document/ImageDraw.h"
#include "objects/RowCells.h"

#include "common/Color32.h"
#include "raster/KaGradients.h"

#include <QtWidgets/QMessageBox>

namespace {

// Cells of a tool's row of the default-property table.
constexpr int FillToleranceCell = 14;
// Stroke width cell, read clamped to 1 to 1000 with a default of 5.
constexpr int WidthCell = 18;
// Brush flow cell, read clamped to 1 to 100 with a default of 100; only the brush and clone stamp
// use it.
constexpr int BrushFlowCell = 40;
// Config row 1: the chosen brush.
constexpr int BrushIndexCell = 22;

// Identifiers passed to ToolCursor for the fill and gradient tools.
constexpr int CursorFill = 12;
constexpr int CursorCross = 30;

// These four tools paint through the document's process bitmap, with a begin on press, steps on
// move and an end on release.
bool IsStrokeTool(TShapeType T)
{
    using enum TShapeType;
    return T == shPencil || T == shEraser || T == shBrush || T == shCloneStamp;
}

// Any tool not listed, including a non-stroke tool, maps to the pencil mode.
TProcessBitmapMode StrokeModeOf(TShapeType T)
{
    switch (T) {
    case TShapeType::shEraser:
        return TProcessBitmapMode::pbmEraser;
    case TShapeType::shBrush:
        return TProcessBitmapMode::pbmBrush;
    case TShapeType::shCloneStamp:
        return TProcessBitmapMode::pbmStamp;
    default:
        return TProcessBitmapMode::pbmPencil;
    }
}

} // namespace

// The stroke tools plus fill and gradient, which are the tools the PaintTool handlers below
// handle.
bool TfrmImageEditor::IsPaintingTool(TShapeType Tool)
{
    return IsStrokeTool(Tool) || Tool == TShapeType::shFill || Tool == TShapeType::shGradientFill;
}

// The row index is the tool's enum value. The result is nullptr when the table is missing or too
// short, and callers then use their defaults.
const TRow* TfrmImageEditor::ToolRow(TShapeType Tool) const
{
    const TDataTable* Props = FPresets.PropDT.get();
    return Props && int(Tool) < Props->ItemCount() ? Props->Items(int(Tool)) : nullptr;
}

void TfrmImageEditor::PrepareToolOnDocument(TImageDraw& Doc, TShapeType Tool)
{
    // Only the stroke tools need process settings; fill and gradient read theirs at the press.
    if (!IsStrokeTool(Tool))
        return;
    // A region selection stays: strokes paint inside it.
    Doc.SetControlMode(TControlMode::cmProcess);
    Doc.SetProcessMode(StrokeModeOf(Tool));
    const TRow* Row = ToolRow(Tool);
    // A missing row gives the same width, 5, as an empty cell.
    Doc.SetProcessWidth(Row ? ka::ReadClampedCell(*Row, WidthCell, 5, 1, 1000) : 5);
    if (Tool == TShapeType::shBrush || Tool == TShapeType::shCloneStamp)
        Doc.SetProcessBrushFlow(Row ? ka::ReadClampedCell(*Row, BrushFlowCell, 100, 1, 100) : 100);
    // Resets the document's process X position to NoPosition before the first press.
    Doc.SetProcessX(TImageDraw::NoPosition);
}

bool TfrmImageEditor::PaintToolPress(const TViewMouseEvent& E)
{
    TImageDraw* Doc = Document();
    // Returning false leaves the event to the caller's other handling.
    if (!Doc || !IsPaintingTool(FShapeType))
        return false;
    // A clone stamp press with no source picked and without Alt shows a message instead of
    // painting. Returning true marks the press as handled.
    if (FShapeType == TShapeType::shCloneStamp && !Doc->CloneSource() && !FPressAlt) {
        Doc->SetLeftMouseDown(false);
        QMessageBox::information(this, AppTitle, LangText(1, 254));
        return true;
    }
    // These tools have no menu over the picture: a right press does nothing.
    if (E.Button != Qt::LeftButton)
        return true;
    FMouseDownLeft = true;
    FAutoScroll->start();
    const TColor32 Color = ka::TableColorToColor32(FShapeFillColor);
    // Brush and clone stamp dabs are centred on the pointer. For example, width 5 gives Half 2, so
    // a press at (10,10) starts at (8,8). Pencil and eraser use the point as it is.
    const int Half = Doc->ProcessWidth() / 2;
    // The chosen brush comes from the configuration, clamped to 0 to 1000.
    const int BrushIndex = cfg::ReadNumber(BrushIndexCell, 0, 0, 1000);
    switch (FShapeType) {
    case TShapeType::shFill: {
        TOverrideCursor Busy(Qt::WaitCursor);
        const TRow* Row = ToolRow(TShapeType::shFill);
        // Tolerance is read at every press, so a change to the stored value takes effect on the
        // next click.
        Doc->SetFillTolerance(Row ? ka::ReadClampedCell(*Row, FillToleranceCell, 32, 0, 255) : 32);
        Doc->Fill(FX, FY, Color);
        break;
    }
    case TShapeType::shGradientFill:
        // The press only records the start; the gradient is laid on release.
        Doc->SetGradientStartX(FX);
        Doc->SetGradientStartY(FY);
        break;
    case TShapeType::shCloneStamp:
        // An Alt press picks the clone source and starts no stroke. Without Alt, the clone stamp
        // falls through and strokes like the brush.
        if (FPressAlt) {
            Doc->PickCloneSource(FX, FY);
            break;
        }
        [[fallthrough]];
    case TShapeType::shBrush:
        Doc->ProcessBitmapBegin(FX - Half, FY - Half, FShapeOpacity, Color, BrushIndex);
        Doc->ProcessBitmap(false, FX - Half, FY - Half);
        break;
    default: // pencil, eraser
        // Pencil and eraser pass -1 instead of a brush index.
        Doc->ProcessBitmapBegin(FX, FY, FShapeOpacity, Color, -1);
        Doc->ProcessBitmap(false, FX, FY);
        break;
    }
    return true;
}

bool TfrmImageEditor::PaintToolMove(const TViewMouseEvent& E)
{
    TImageDraw* Doc = Document();
    if (!Doc || !IsPaintingTool(FShapeType))
        return false;
    if (FShapeType == TShapeType::shFill) {
        FView->viewport()->setCursor(ToolCursor(CursorFill));
        return true;
    }
    if (FShapeType == TShapeType::shGradientFill) {
        FView->viewport()->setCursor(ToolCursor(CursorCross));
        // The overlay is redrawn only during a left drag whose start was recorded.
        if (FMouseDownLeft && Doc->GradientStartX() != TImageDraw::NoPosition)
            Doc->Draw(); // the overlay shows the drag
        return true;
    }
    // The tool's outline on the overlay stands for the pointer.
    FView->viewport()->setCursor(Qt::BlankCursor);
    SetModifierKey(E.Modifiers);
    // While Alt is held with the clone stamp, moving does not paint.
    const bool PickingSource = FShapeType == TShapeType::shCloneStamp && FPressAlt;
    if (FMouseDownLeft && Doc->ProcessStroking() && !PickingSource) {
        // The offset is recomputed on each move from the current width and applied to the current
        // point FX2/FY2, matching the centring used at the press.
        const int Half = FShapeType == TShapeType::shBrush || FShapeType == TShapeType::shCloneStamp
                             ? Doc->ProcessWidth() / 2
                             : 0;
        Doc->ProcessBitmap(true, FX2 - Half, FY2 - Half);
    } else {
        Doc->Draw(); // moves the outline
    }
    return true;
}

bool TfrmImageEditor::PaintToolRelease()
{
    TImageDraw* Doc = Document();
    if (!Doc || !IsPaintingTool(FShapeType))
        return false;
    // The ramp is applied only if the pointer moved. A press and release at the same point applies
    // nothing, but the start is still reset.
    if (FShapeType == TShapeType::shGradientFill && Doc->GradientStartX() != TImageDraw::NoPosition) {
        if (FX2 != FX || FY2 != FY) {
            TOverrideCursor Busy(Qt::WaitCursor);
            Doc->GradientDo(GradientMode(), ChosenGradientStops());
        }
        // Resetting the start stops later moves from redrawing a drag overlay.
        Doc->SetGradientStartX(TImageDraw::NoPosition);
        Doc->Draw();
    } else if (Doc->ProcessStroking()) {
        Doc->ProcessBitmapEnd();
        Doc->Draw();
    }
    return true;
}

int TfrmImageEditor::GradientMode() const
{
    return gradtool::Mode(FPresets.GradientDT.get());
}

TColor32 TfrmImageEditor::ForeColor() const
{
    // Reads the stored fore colour with the same default and range that RefreshOptionPanels uses.
    return ka::TableColorToColor32(cfg::ReadNumber(cfg::ForeColorCell, 0, 0, 0xFFFFFF));
}

TColor32 TfrmImageEditor::BackColor() const
{
    return ka::TableColorToColor32(cfg::ReadNumber(cfg::BackColorCell, 0xFFFFFF, 0, 0xFFFFFF));
}

TGradientStops TfrmImageEditor::ChosenGradientStops() const
{
    const TDataTable* Gradients = FPresets.GradientDT.get();
    // The stops of the chosen preset, built with the current colours and opacity.
    return gradtool::Stops(Gradients, gradtool::Chosen(Gradients), ForeColor(), BackColor(), FShapeOpacity);
}

void TfrmImageEditor::EditGradientPresets()
{
    TDataTable* Gradients = FPresets.GradientDT.get();
    // With no gradient table, no editor opens.
    if (!Gradients)
        return;
    TfrmGradientEditor Dialog(*Gradients, ForeColor(), BackColor(), this);
    // OK makes the edited preset the gradient tool's.
    if (Dialog.exec() == QDialog::Accepted && FShapeType != TShapeType::shGradientFill)
        SelectTool(TShapeType::shGradientFill);
}
