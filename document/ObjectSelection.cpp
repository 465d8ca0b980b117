// Finding, selecting and moving the objects of TImageDraw, and the cursor
// the mouse shows over the picture.

#include "document/ImageDraw.h"

#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"

#include "common/KaGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The view distance within which the ruler and its ends are picked.
constexpr float RulerPickDistance = 10;
// The centre snaps to a guide only this much closer than an edge does.
constexpr int CentreSnapMargin = 4;
// This is the upper bound of the snap reach, in picture pixels. Smaller objects snap within half
// their size instead: an object 10 wide snaps within 5, one 40 wide within 15.
constexpr int MaxSnapDistance = 15;

// Copies the values of the rows in order, so ShapeSelectStateChanged can compare selections as
// plain vectors.
std::vector<int> IdsOf(const TRow& Ids)
{
    std::vector<int> Result;
    for (int i = 0; i < Ids.ItemCount(); ++i)
        Result.push_back(Ids.Items(i).Value());
    return Result;
}

// The position Start + Delta takes when its edges (Low, High exclusive) or
// its centre come near a guide: the first guide that snaps gives the delta.
int SnappedDelta(const std::vector<int>& Guides, int Low, int High, int Delta)
{
    // Example: Low 100, High 140, Delta 30 gives Size 40 and Reach min(20, 15) = 15. A guide at
    // 175 is 5 from High + Delta = 170, so the result is 35 and the far edge lands on the guide.
    const int Size = High - Low;
    const int Reach = std::min(Size / 2, MaxSnapDistance);
    // An object narrower than 2 pixels has no reach and never snaps.
    if (Reach <= 0)
        return Delta;
    // Guides are tried in vector order, and the first one within reach wins even when a later one
    // is closer. Within one guide the far edge is tried first, then the near edge, then the
    // centre.
    for (int G : Guides) {
        if (std::abs(G - (High + Delta)) < Reach)
            return G - High;
        if (std::abs(G - (Low + Delta)) < Reach)
            return G - Low;
        if (std::abs(G - (Low + Size / 2 + Delta)) < Reach - CentreSnapMargin)
            return G - Low - Size / 2;
    }
    return Delta;
}

} // namespace

// --- finding and selecting

bool TImageDraw::LocateShape(int XA, int YA, int X, int Y)
{
    // Rows are searched from the last to the first, so the last matching row wins. Handles are
    // tested in view pixels (XA, YA) and bodies in picture pixels (X, Y). Fixed objects are
    // skipped in both passes. When nothing is hit, Found stays -1.
    int Found = -1;
    // Handles first: they may lie outside the object, over another one.
    for (int i = FDT.ItemCount() - 1; i >= 0 && Found < 0; --i)
        if (TImgShape* S = ShapeAt(i); S && !S->Fixed()) {
            S->CalcControlPoints(); // the view may have moved since the handles were painted
            if (S->PtInControl(XA, YA))
                Found = S->Id();
        }
    for (int i = FDT.ItemCount() - 1; i >= 0 && Found < 0; --i)
        if (TImgShape* S = ShapeAt(i); S && !S->Fixed() && S->PtInShape(X, Y))
            Found = S->Id();
    // This is called even for -1, so a miss clears the current object.
    SetCurrentShapeId(Found);
    return Found >= 0;
}

// AShapeId may be unknown, which leaves Target null. With selOne and no Target, every object ends
// unselected. Modes other than the three listed change nothing but still report.
void TImageDraw::ClickShape(TSelectMode SelectMode, int AShapeId)
{
    const int Index = IndexOfShapeId(AShapeId);
    TImgShape* Target = Index >= 0 ? ShapeAt(Index) : nullptr;
    switch (SelectMode) {
    case TSelectMode::selOne:
        for (int i = FDT.ItemCount() - 1; i >= 0; --i)
            if (TImgShape* S = ShapeAt(i))
                S == Target ? S->Click() : S->UnSelect();
        break;
    case TSelectMode::selOneInvert:
        if (Target)
            Target->Selected() ? Target->UnSelect() : Target->Click();
        break;
    case TSelectMode::selMulti:
        if (Target)
            Target->Click();
        break;
    default:
        break;
    }
    // This only reports anything when the list of selected ids differs from the one last reported.
    ShapeSelectStateChanged(true);
}

// selNone leaves crop frames selected. It also drops the current object when it is unselected
// here, unless that object is a region selection. selAll and selSame leave fixed objects as they
// are. selSame with an unknown id changes nothing.
void TImageDraw::SelectShape(TSelectMode SelectMode, int AShapeId)
{
    switch (SelectMode) {
    case TSelectMode::selNone:
        for (int i = FDT.ItemCount() - 1; i >= 0; --i) {
            TImgShape* S = ShapeAt(i);
            if (!S || S->ShapeType() == TShapeType::shCrop)
                continue;
            S->UnSelect();
            if (S->Id() == FShapeId && S->ShapeType() != TShapeType::shSelection)
                SetCurrentShapeId(-1);
        }
        break;
    case TSelectMode::selAll:
        for (int i = 0; i < FDT.ItemCount(); ++i)
            if (TImgShape* S = ShapeAt(i); S && !S->Fixed())
                S->Select();
        break;
    case TSelectMode::selSame: {
        const int Index = IndexOfShapeId(AShapeId);
        if (Index < 0)
            break;
        const TShapeType Kind = ShapeAt(Index)->ShapeType();
        for (int i = 0; i < FDT.ItemCount(); ++i)
            if (TImgShape* S = ShapeAt(i); S && !S->Fixed())
                S->ShapeType() == Kind ? S->Select() : S->UnSelect();
        break;
    }
    default:
        break;
    }
    ShapeSelectStateChanged(true);
}

// The comparison is against the last list reported, and it depends on order. The first call always
// reports, because nothing has been stored yet.
void TImageDraw::ShapeSelectStateChanged(bool IsSetAsCurrentShape)
{
    std::vector<int> Ids = IdsOf(FSelectedIds);
    if (FReportedSelectedIds && Ids == *FReportedSelectedIds)
        return;
    FReportedSelectedIds = std::move(Ids);
    const bool One = ObjectSelectedCount() == 1;
    // With exactly one object selected, that object becomes current; the search runs from the last
    // row down.
    if (One && IsSetAsCurrentShape)
        for (int i = FDT.ItemCount() - 1; i >= 0; --i)
            if (const TImgShape* S = ShapeAt(i); S && S->Selected()) {
                SetCurrentShapeId(S->Id());
                break;
            }
    // A lone region selection is edited through the current-object panels.
    if (One && FObjectType == TShapeType::shSelection) {
        if (OnShapeModified)
            OnShapeModified(this);
    } else if (OnShapeSelected) {
        OnShapeSelected(this);
    }
}

// A negative id is rejected without searching the list.
bool TImageDraw::IsSelected(int AShapeId) const
{
    return AShapeId >= 0 && FSelectedIds.IndexOf(AShapeId) >= 0;
}

// Returns the kind shared by every selected object. Two selected rectangles give shRectangle, a
// rectangle and an ellipse give shNone, and no selection gives shNone.
TShapeType TImageDraw::GetSelectedKind() const
{
    std::optional<TShapeType> Kind;
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        const TImgShape* S = ShapeAt(i);
        if (!S || !S->Selected())
            continue;
        if (Kind && *Kind != S->ShapeType())
            return TShapeType::shNone;
        Kind = S->ShapeType();
    }
    return Kind.value_or(TShapeType::shNone);
}

// --- moving

void TImageDraw::MovePrepare()
{
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (TImgShape* S = ShapeAt(i); S && S->Selected())
            S->PrepareMove();
}

// (X1, Y1) is where the drag started and (X2, Y2) is where the mouse is now. Horizontal guides
// adjust Y and vertical guides adjust X. Both are measured from the object's StartRect, not its
// current place. The result is the end point to move to.
QPoint TImageDraw::SnapToGuides(const TImgShape& Moved, int X1, int Y1, int X2, int Y2) const
{
    const TRect& Start = Moved.StartRect();
    const int DY = SnappedDelta(FHorzGuides, Start.Top, Start.Top + Moved.Height(), Y2 - Y1);
    const int DX = SnappedDelta(FVertGuides, Start.Left, Start.Left + Moved.Width(), X2 - X1);
    return {X1 + DX, Y1 + DY};
}

// Only the current object moves, and only while it is selected. Its move is snapped; MoveShapes
// moves every selected object without snapping and without calling OnShapeModified.
void TImageDraw::MoveShape(int X1, int Y1, int X2, int Y2)
{
    TImgShape* Current = Shape();
    if (!Current || !Current->Selected())
        return;
    const QPoint To = SnapToGuides(*Current, X1, Y1, X2, Y2);
    Current->MoveShape(X1, Y1, To.x(), To.y());
    Draw();
    SetChanged(true);
    if (OnShapeModified)
        OnShapeModified(this);
}

void TImageDraw::MoveShapes(int X1, int Y1, int X2, int Y2)
{
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (TImgShape* S = ShapeAt(i); S && S->Selected())
            S->MoveShape(X1, Y1, X2, Y2);
    Draw();
    SetChanged(true);
}

// Shifts every selected object by an offset, without redrawing or marking the document changed.
void TImageDraw::MoveShapesOver(int DX, int DY)
{
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (TImgShape* S = ShapeAt(i); S && S->Selected())
            S->MoveShapeOver(DX, DY);
}

// --- cursor

std::optional<TDocumentCursor> TImageDraw::RulerCursor(int XA, int YA)
{
    // Both ends of the ruler are mapped to view pixels, and the mouse must lie within 10 of the
    // segment. FRulerPickMode becomes 1 near P1 and 2 near P2, and P1 wins when both ends are
    // near. Elsewhere on the line it becomes 0, for the whole ruler.
    if (!FRulerEnabled)
        return std::nullopt;
    const TPoint Mouse(XA, YA);
    const TPoint A = ViewPoint(FRulerP1.x(), FRulerP1.y());
    const TPoint B = ViewPoint(FRulerP2.x(), FRulerP2.y());
    if (ka::SegmentDistance(A, B, Mouse) >= RulerPickDistance)
        return std::nullopt;
    FRulerPickMode = ka::Distance(A, Mouse) < RulerPickDistance   ? 1
                   : ka::Distance(B, Mouse) < RulerPickDistance ? 2
                                                                 : 0;
    return TDocumentCursor::dcRuler;
}

// A guide is picked only when the mouse is exactly on its view row or column. Horizontal guides
// are tried before vertical ones. Setting one index clears the other.
std::optional<TDocumentCursor> TImageDraw::GuideCursor(int XA, int YA)
{
    if (FLockGuides)
        return std::nullopt;
    for (int i = 0; i < int(FHorzGuides.size()); ++i)
        if (ViewPoint(0, FHorzGuides[size_t(i)]).y() == YA) {
            FHorzGuidesIndex = i;
            FVertGuidesIndex = -1;
            return TDocumentCursor::dcSplitUpDown;
        }
    for (int i = 0; i < int(FVertGuides.size()); ++i)
        if (ViewPoint(FVertGuides[size_t(i)], 0).x() == XA) {
            FVertGuidesIndex = i;
            FHorzGuidesIndex = -1;
            return TDocumentCursor::dcSplitLeftRight;
        }
    return std::nullopt;
}

// FCanvasCtrIndex counts handles from 1, so rectangle i is handle i + 1. Handles 1 and 3 get NW-SE
// arrows, 2 and 4 NE-SW, 5 and 6 vertical, and 7 and 8 horizontal.
std::optional<TDocumentCursor> TImageDraw::CanvasHandleCursor(int XA, int YA)
{
    const std::array<QRect, 8> Handles = CanvasHandleRects();
    for (int i = 0; i < int(Handles.size()); ++i) {
        if (!Handles[size_t(i)].contains(XA, YA))
            continue;
        const int Handle = i + 1;
        FCanvasCtrIndex = Handle;
        switch (Handle) {
        case 1:
        case 3:
            return TDocumentCursor::dcSizeNWSE;
        case 2:
        case 4:
            return TDocumentCursor::dcSizeNESW;
        case 5:
        case 6:
            return TDocumentCursor::dcSizeNS;
        default:
            return TDocumentCursor::dcSizeWE;
        }
    }
    return std::nullopt;
}

TDocumentCursor TImageDraw::GetShapeCursor(int XA, int YA, int X, int Y)
{
    // Only what lies under the mouse now is picked for the next press.
    FRulerPickMode = -1;
    FHorzGuidesIndex = -1;
    FVertGuidesIndex = -1;
    FCanvasCtrIndex = 0;
    // The order sets precedence: ruler, guide, canvas handle, object handle, object body, and then
    // the tool cursor.
    if (const auto Cursor = RulerCursor(XA, YA))
        return *Cursor;
    if (const auto Cursor = GuideCursor(XA, YA))
        return *Cursor;
    if (const auto Cursor = CanvasHandleCursor(XA, YA))
        return *Cursor;
    // Handles change the cursor only when exactly one object is selected.
    if (ObjectSelectedCount() == 1)
        for (int i = FDT.ItemCount() - 1; i >= 0; --i)
            if (TImgShape* S = ShapeAt(i); S && !S->Fixed()) {
                S->CalcControlPoints();
                if (S->PtInControl(XA, YA))
                    return ka::DocumentCursorOf(S->CurrentCursor());
            }
    for (int i = FDT.ItemCount() - 1; i >= 0; --i)
        if (TImgShape* S = ShapeAt(i); S && !S->Fixed() && S->PtInShape(X, Y))
            return ka::DocumentCursorOf(S->CurrentCursor());
    return TDocumentCursor::dcTool;
}
