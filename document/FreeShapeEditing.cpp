// Free shapes in the document: the end of drawing one (and joining it to
// the shape it continues), the append marks that Alt shows over open
// ends, and the node commands of the current free shape.

#include "document/ImageDraw.h"

#include "objects/ImageFreeShape.h"
#include "objects/ShapeRows.h"

// Null when the current shape is not a free shape.
TImgFreeShape* TImageDraw::CurrentFreeShape() const
{
    return dynamic_cast<TImgFreeShape*>(Shape());
}

TImgShape* TImageDraw::FinishFreeShape(TImgFreeShape& Drawn)
{
    Drawn.CreateOver();
    // Rows are scanned only up to Drawn itself. The first older free shape with an append mark at
    // either end absorbs Drawn.
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        auto* Older = dynamic_cast<TImgFreeShape*>(ShapeAt(i));
        if (Older == &Drawn)
            break;
        if (!Older || !(Older->AppendFromStartPoint() || Older->AppendFromEndPoint()))
            continue;
        Older->AppendShape(Drawn);
        // Drawn is gone after this, so callers must use the returned shape.
        DeleteShapeById(Drawn.Id());
        SetCurrentShapeId(Older->Id());
        return Older;
    }
    // No older shape was waiting to be continued, so Drawn stands on its own.
    return &Drawn;
}

// Stops at the first free shape whose start or end mark needs to change, and updates only that
// one, so one call changes at most one mark. The start point wins when the mouse is on both ends.
// A true result reports through bAppending whether a mark was set or cleared.
bool TImageDraw::FreeShapeCheckAppendState(bool& bAppending)
{
    const TPoint Mouse(FMovedX, FMovedY);
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        auto* Free = dynamic_cast<TImgFreeShape*>(ShapeAt(i));
        // Fixed, closed or empty shapes have no open end to continue.
        if (!Free || Free->Fixed() || Free->Closed() || Free->BezierCount() == 0)
            continue;
        const bool OnFirst = Free->PtInFirstPoint(Mouse);
        if (OnFirst != Free->AppendFromStartPoint()) {
            Free->SetAppendFromStartPoint(OnFirst);
            bAppending = OnFirst;
            return true;
        }
        const bool OnLast = !OnFirst && Free->PtInLastPoint(Mouse);
        if (OnLast != Free->AppendFromEndPoint()) {
            Free->SetAppendFromEndPoint(OnLast);
            bAppending = OnLast;
            return true;
        }
    }
    return false;
}

void TImageDraw::FreeShapeClearAppendState()
{
    // Clears the marks on every free shape, with no exceptions for fixed or closed ones.
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (auto* Free = dynamic_cast<TImgFreeShape*>(ShapeAt(i))) {
            Free->SetAppendFromStartPoint(false);
            Free->SetAppendFromEndPoint(false);
        }
}

bool TImageDraw::FreeShapeSetCommonTangent(bool Value)
{
    TImgFreeShape* Free = CurrentFreeShape();
    // The shape's refusal leaves the document unmarked.
    if (!Free || !Free->SetCommonTangent(Value))
        return false;
    SetChanged(true);
    return true;
}

bool TImageDraw::FreeShapeHideTangent()
{
    TImgFreeShape* Free = CurrentFreeShape();
    if (!Free || !Free->HideTangent())
        return false;
    SetChanged(true);
    return true;
}

bool TImageDraw::FreeShapeSetControlMode(int Mode)
{
    TImgFreeShape* Free = CurrentFreeShape();
    // Choosing the mode already in use changes nothing and returns false.
    if (!Free || Free->ControlMode() == Mode)
        return false;
    Free->SetPointAdding(false);
    // A box-handle shape's angle is first put into its points and then set to 0, so the box
    // computed next is unrotated.
    if (Free->ControlMode() == ka::cmBoxHandles && Free->Angle() != 0) {
        Free->RotateToCurrent();
        Free->SetAngle(0);
    }
    // The box and the fractions start from the points as they are now.
    Free->CalcRect();
    Free->CalcCenterPoint();
    Free->CalcPointsRatio();
    Free->SetControlMode(Mode);
    SetChanged(true);
    return true;
}

void TImageDraw::FreeShapeCloseShape()
{
    // Only an open shape closes; its box and centre follow its new outline.
    if (TImgFreeShape* Free = CurrentFreeShape(); Free && !Free->Closed()) {
        Free->CloseShape();
        Free->CalcRect();
        Free->CalcCenterPoint();
        SetChanged(true);
    }
}

void TImageDraw::FreeShapeBreakNode()
{
    // Breaking a node applies only to a closed shape.
    if (TImgFreeShape* Free = CurrentFreeShape(); Free && Free->Closed()) {
        Free->BreakNode();
        Free->CalcRect();
        Free->CalcCenterPoint();
        SetChanged(true);
    }
}

void TImageDraw::FreeShapeDeleteNode()
{
    TImgFreeShape* Free = CurrentFreeShape();
    if (!Free || Free->SelectPointCount() == 0)
        return;
    Free->DeleteSelectPoints();
    // When no bezier remains, the whole shape is deleted and no box is recalculated.
    if (Free->BezierCount() == 0) {
        DeleteShapes(nullptr);
        return;
    }
    Free->CalcRect();
    Free->CalcCenterPoint();
    SetChanged(true);
}
