// Editing a finished free shape: dragging nodes and tangents, skew,
// closing, breaking, smoothing, deleting and inserting nodes, joining.

#include "objects/ImageFreeShape.h"

#include "common/KaMath.h"

#include <algorithm>

namespace {

// The gap BreakNode leaves between the two ends, in pixels.
constexpr int BreakGap = 2;
// PtInPath: a sample this close is a candidate; the first one this far
// after a candidate ends the search.
constexpr float NearSample = 4;
// The starting bound a candidate must beat; since a candidate must also lie under NearSample, this
// only sets the first comparison.
constexpr float FirstBest = 5;
// PtInPath looks this far outside the box.
constexpr int PathSearchMargin = 10;

} // namespace

// Prepares a drag. It snapshots the rows into FBeDT_B for Skew and DragNodes, which both work from
// that copy. It also records in FStartX/FStartY where a grabbed node or tangent started, so that
// AdjustShape can turn mouse travel into an absolute target.
void TImgFreeShape::Click()
{
    TImgShape::Click();
    if (ControlMode() & ka::cmSkew) {
        FBeDT_B = FBeDT;
        return;
    }
    if (ControlMode() != ka::cmPointEditing)
        return;
    const int s = FSelectPointIndex;
    const int Count = int(FBeDT.size());
    TPoint Anchor;
    // No tangent was grabbed, so a node hit by PtInControl becomes the selection, and the snapshot
    // and anchor are taken from it.
    if (FCurrentCtrTangIndex < 0) {
        if (FCurrentCtrIndex < 0 || FCurrentCtrIndex >= 2 * Count)
            return;
        SetSelectPointIndex(FCurrentCtrIndex);
        FBeDT_B = FBeDT;
        Anchor = NodeOf(FCurrentCtrIndex);
    } else {
        if (s < 0 || s / 2 >= Count)
            return;
        // Tangent handles 0 and 1 belong to the row before the selected node, and 2 and 3 to its
        // own row; an even handle is the row's P[1], an odd one its P[2].
        const int Row = FCurrentCtrTangIndex <= 1 ? PreviousRow(s / 2) : s / 2;
        Anchor = FBeDT[size_t(Row)].P[FCurrentCtrTangIndex % 2 == 0 ? 1 : 2];
    }
    FStartX = Anchor.x();
    FStartY = Anchor.y();
}

void TImgFreeShape::AdjustShape(int X1, int Y1, int X2, int Y2)
{
    if (ControlMode() & ka::cmBoxHandles) {
        TImgShape::AdjustShape(X1, Y1, X2, Y2);
    } else if (ControlMode() & ka::cmSkew) {
        Skew(X2 - X1, Y2 - Y1);
    } else if (FCurrentCtrTangIndex < 0) {
        DragNodes(X2 - X1, Y2 - Y1);
    } else {
        // The target is the grabbed point plus the mouse travel: a tangent at (100, 50) dragged
        // from (10, 10) to (15, 12) goes to (105, 52).
        DragTangent({X2 + FStartX - X1, Y2 + FStartY - Y1});
    }
}

// Offsets are applied to the snapshot rather than the live rows, so each call replaces the last
// move instead of adding to it. A snapshot of another size means the rows changed since Click, and
// then nothing moves.
void TImgFreeShape::DragNodes(int DX, int DY)
{
    if (FBeDT_B.size() != FBeDT.size())
        return;
    const TPoint D(DX, DY);
    // Each selected node moves from where it was with both its tangents.
    for (size_t i = 0; i < FBeDT.size(); ++i) {
        const TBezierSegment& B = FBeDT_B[i];
        TBezierSegment& R = FBeDT[i];
        if (R.StartSelected) {
            R.P[0] = B.P[0] + D;
            R.P[1] = B.P[1] + D;
            // The previous row ends at this node, so its end point and incoming tangent move with
            // it; in a closed path the row before row 0 is the last one.
            if (HasPreviousRow(int(i))) {
                const size_t k = size_t(PreviousRow(int(i)));
                FBeDT[k].P[2] = FBeDT_B[k].P[2] + D;
                FBeDT[k].P[3] = FBeDT_B[k].P[3] + D;
            }
        }
        // An end node's point and its incoming tangent live in the row's own P[3] and P[2].
        if (R.EndSelected) {
            R.P[2] = B.P[2] + D;
            R.P[3] = B.P[3] + D;
        }
    }
    PathChanged();
}

void TImgFreeShape::DragTangent(TPoint Target)
{
    const int s = FSelectPointIndex;
    const int Count = int(FBeDT.size());
    if (s < 0 || s / 2 >= Count)
        return;
    const int j = s / 2;
    // Only a start node with a segment before it has an incoming tangent:
    // not the first node of an open path, nor its final node.
    const bool HasIncoming = s % 2 == 0 && HasPreviousRow(j);
    const int k = PreviousRow(j);
    TBezierSegment& Row = FBeDT[size_t(j)];
    TPoint* Other = nullptr;
    // Handle 0 is the previous node's outgoing tangent, 1 the selected node's incoming, 2 its
    // outgoing and 3 the next node's incoming. Only 1 and 2 have a partner across the selected
    // node to mirror.
    switch (FCurrentCtrTangIndex) {
    case 0:
        if (!HasIncoming)
            return;
        FBeDT[size_t(k)].P[1] = Target;
        // The neighbour's node becomes a sharp corner.
        FBeDT[size_t(k)].CommonTangent = false;
        break;
    case 1:
        if (!HasIncoming)
            return;
        FBeDT[size_t(k)].P[2] = Target;
        Other = &Row.P[1];
        break;
    case 2:
        Row.P[1] = Target;
        if (HasIncoming)
            Other = &FBeDT[size_t(k)].P[2];
        break;
    case 3:
        Row.P[2] = Target;
        // The next node's incoming tangent changed on its own, so that node turns sharp; for the
        // last row of a closed path the next node is row 0's start.
        if (j + 1 < Count)
            FBeDT[size_t(j + 1)].CommonTangent = false;
        else if (FClosed)
            FBeDT.front().CommonTangent = false;
        break;
    default:
        return;
    }
    // A smooth node, or Ctrl held down, turns the opposite tangent to stay in line through the
    // node, when OppositeTangent yields a point.
    const bool Mirror = Row.CommonTangent || (Parent() && Parent()->PressCtl());
    if (Other && Mirror)
        if (const auto Turned = ka::OppositeTangent(Row.P[0], Target, *Other))
            *Other = *Turned;
    PathChanged();
}

// Shears from the FBeDT_B snapshot. Handles 5 and 6 shift x in proportion to the distance from the
// horizontal centre line, and 7 and 8 shift y from the vertical one. With Top 0, Bottom 100 and DX
// 10, handle 5 moves a point at y 0 by +10, at y 50 by 0 and at y 100 by -10; handle 6 reverses
// the signs.
void TImgFreeShape::Skew(int DX, int DY)
{
    if (FBeDT_B.size() != FBeDT.size())
        return;
    const TRect& R = FRect;
    const double HalfW = (double(R.Right) - R.Left) / 2, HalfH = (double(R.Bottom) - R.Top) / 2;
    const double CX = R.Left + HalfW, CY = R.Top + HalfH;
    const int Handle = FCurrentCtrIndex;
    // A straight path has no height (or width) to shear against.
    const bool Horizontal = Handle == 5 || Handle == 6;
    if ((Horizontal && HalfH == 0) || (!Horizontal && HalfW == 0))
        return;
    for (size_t i = 0; i < FBeDT.size(); ++i)
        for (size_t p = 0; p < 4; ++p) {
            const TPoint B = FBeDT_B[i].P[p];
            TPoint& P = FBeDT[i].P[p];
            switch (Handle) {
            case 5:
                P = {B.x() + ka::RoundToInt((CY - B.y()) / HalfH * DX), B.y()};
                break;
            case 6:
                P = {B.x() + ka::RoundToInt((B.y() - CY) / HalfH * DX), B.y()};
                break;
            case 7:
                P = {B.x(), B.y() + ka::RoundToInt((CX - B.x()) / HalfW * DY)};
                break;
            case 8:
                P = {B.x(), B.y() + ka::RoundToInt((B.x() - CX) / HalfW * DY)};
                break;
            // Any other handle returns before any point is changed and skips the refresh below.
            default:
                return;
            }
        }
    // The fractions are taken again against FRect, so that the box handles later follow the
    // sheared points.
    CalcPointsRatio();
    PathChanged();
}

void TImgFreeShape::CloseShape()
{
    if (FBeDT.empty() || FClosed)
        return;
    TBezierSegment& Last = FBeDT.back();
    // The final node snaps onto the first, and its incoming tangent moves by the same offset so it
    // keeps its direction: a last node at (3, 4) and a first at (0, 0) give a shift of (-3, -4).
    const TPoint Shift = FBeDT.front().P[0] - Last.P[3];
    Last.P[3] = FBeDT.front().P[0];
    Last.P[2] += Shift;
    FClosed = true;
    // Clearing the selection already notifies the parent; otherwise the parent is told of the
    // closed state here.
    if (FSelectPointIndex >= 0)
        SetSelectPointIndex(-1);
    else if (Parent())
        Parent()->ShapeStateChanged();
    PathChanged();
}

void TImgFreeShape::BreakNode()
{
    if (FBeDT.empty() || !FClosed)
        return;
    // The selected node's row becomes the first.
    if (const int j = FSelectPointIndex / 2; FSelectPointIndex > 0 && j < int(FBeDT.size()))
        std::rotate(FBeDT.begin(), FBeDT.begin() + j, FBeDT.end());
    // The last row now ends on the new first node; moving its end and incoming tangent diagonally
    // by BreakGap opens the gap.
    TBezierSegment& Last = FBeDT.back();
    Last.P[2] += TPoint(BreakGap, BreakGap);
    Last.P[3] += TPoint(BreakGap, BreakGap);
    FClosed = false;
    // An open path's first node has no incoming tangent to keep in line.
    FBeDT.front().CommonTangent = false;
    SetSelectPointIndex(-1);
    PathChanged();
}

bool TImgFreeShape::HideTangent()
{
    bool Changed = false;
    // Pulls a tangent onto its node, making that side straight; Changed records whether any point
    // actually moved.
    const auto Retract = [&Changed](TPoint& Tangent, TPoint Node) {
        Changed = Changed || Tangent != Node;
        Tangent = Node;
    };
    for (size_t i = 0; i < FBeDT.size(); ++i) {
        TBezierSegment& R = FBeDT[i];
        if (R.StartSelected) {
            Retract(R.P[1], R.P[0]);
            if (HasPreviousRow(int(i))) {
                TBezierSegment& Prev = FBeDT[size_t(PreviousRow(int(i)))];
                Retract(Prev.P[2], Prev.P[3]);
            }
        }
        if (R.EndSelected)
            Retract(R.P[2], R.P[3]);
    }
    if (Changed)
        PathChanged();
    return Changed;
}

// Only start nodes with a segment before them have two tangents to pair. The points are not
// touched, so no path refresh follows.
bool TImgFreeShape::SetCommonTangent(bool Value)
{
    bool Changed = false;
    for (size_t i = 0; i < FBeDT.size(); ++i) {
        TBezierSegment& R = FBeDT[i];
        if (R.StartSelected && HasPreviousRow(int(i)) && R.CommonTangent != Value) {
            R.CommonTangent = Value;
            Changed = true;
        }
    }
    return Changed;
}

void TImgFreeShape::DeleteSelectPoints()
{
    // From the last row to the first, so that the indexes ahead stay valid.
    for (int i = int(FBeDT.size()) - 1; i >= 0; --i) {
        if (i >= int(FBeDT.size()))
            continue;
        // A copy, because the erase below shifts the rows that a reference would point into.
        const TBezierSegment R = FBeDT[size_t(i)];
        const bool Final = i + 1 == int(FBeDT.size()) && !FClosed;
        if (Final && R.EndSelected) {
            // The final node goes with its segment; when the node before
            // it is selected too, that one is now final and goes next.
            if (R.StartSelected && i > 0)
                FBeDT[size_t(i - 1)].EndSelected = true;
            FBeDT.erase(FBeDT.begin() + i);
            continue;
        }
        if (!R.StartSelected)
            continue;
        if (HasPreviousRow(i) && FBeDT.size() > 1) {
            // The two segments at the node merge into one that skips it.
            TBezierSegment& Prev = FBeDT[size_t(PreviousRow(i))];
            Prev.P[2] = R.P[2];
            Prev.P[3] = R.P[3];
            FBeDT.erase(FBeDT.begin() + i);
        } else {
            FBeDT.erase(FBeDT.begin() + i);
            if (FBeDT.empty())
                FClosed = false;
        }
    }
    // Row 0's start keeps its smooth flag only when a closed path gives it an incoming tangent.
    if (!FBeDT.empty())
        FBeDT.front().CommonTangent = FClosed && FBeDT.front().CommonTangent;
    FSelectPointIndex = -1;
    ClearPointSelection();
    FBeIndex = int(FBeDT.size()) - 1;
    PathChanged();
}

// Walks the segments in order and returns at the end of the first stretch of samples within
// NearSample, keeping that stretch's nearest sample rather than the nearest over the whole path.
// It records the sample, its row and its parameter for AddNodePoint.
bool TImgFreeShape::PtInPath(int X, int Y)
{
    const TRect& R = FRect;
    if (X < R.Left - PathSearchMargin || X > R.Right + PathSearchMargin || Y < R.Top - PathSearchMargin ||
        Y > R.Bottom + PathSearchMargin)
        return false;
    CalcBezierPoints();
    const TFloatPoint P(TPoint(X, Y));
    float Best = FirstBest;
    bool Found = false;
    for (size_t k = 0; k < FPathPoints.size(); ++k) {
        const std::vector<TPoint>& Samples = FPathPoints[k];
        for (size_t i = 0; i < Samples.size(); ++i) {
            const float D = ka::Distance(Samples[i], P);
            if (D < NearSample && D < Best) {
                Best = D;
                Found = true;
                FPointAdded = Samples[i];
                FPointAddToBeIndex = int(k);
                // The sample's parameter along its segment is i over the last sample index, so
                // sample 50 of 101 gives 0.5.
                FT = FPathTs[k][i];
            } else if (Found && D >= NearSample) {
                return true;
            }
        }
        if (Found)
            return true;
    }
    return Found;
}

void TImgFreeShape::AddNodePoint()
{
    const int k = FPointAddToBeIndex;
    if (k < 0 || k >= int(FBeDT.size()))
        return;
    // Splits row k at the found parameter through the found point, and the first half stays in row
    // k.
    const auto [Before, After] = ka::SplitBezier(FBeDT[size_t(k)].P, FT, FPointAdded);
    // The new row takes the last row's other fields, then is made smooth and unselected.
    TBezierSegment New = FBeDT.back();
    New.CommonTangent = true;
    New.StartSelected = New.EndSelected = false;
    New.P = After;
    FBeDT[size_t(k)].P = Before;
    FBeDT.insert(FBeDT.begin() + k + 1, New);
    FBeIndex = int(FBeDT.size()) - 1;
    // Clearing the index makes a repeat call do nothing until PtInPath finds a point again.
    FPointAddToBeIndex = -1;
    // Selects the inserted node, which is the start of the new row k + 1.
    SetSelectPointIndex(2 * (k + 1));
    PathChanged();
}

// Nothing joins onto a closed or empty path. With neither append flag set, the rows stay as they
// were, but the flags and FBeIndex are still reset.
void TImgFreeShape::AppendShape(const TImgFreeShape& Other)
{
    std::vector<TBezierSegment> Rows = Other.FBeDT;
    if (Rows.empty() || FBeDT.empty() || FClosed)
        return;
    for (TBezierSegment& R : Rows)
        R.StartSelected = R.EndSelected = false;
    if (FAppendFromEndPoint) {
        // Other's first node snaps onto this shape's final node, which becomes a smooth joint.
        Rows.front().P[0] = FBeDT.back().P[3];
        Rows.front().CommonTangent = true;
        FBeDT.insert(FBeDT.end(), Rows.begin(), Rows.end());
    } else if (FAppendFromStartPoint) {
        // Run backwards, the new path ends at this shape's first node.
        Rows.front().P[0] = FBeDT.front().P[0];
        FBeDT.front().CommonTangent = true;
        // Each row is reversed and pushed to the front in turn, so the row order flips as well.
        // Other's rows A, B, C end up as reversed C, B, A, and reversed A ends on this shape's old
        // first node.
        for (TBezierSegment& R : Rows) {
            std::swap(R.P[0], R.P[3]);
            std::swap(R.P[1], R.P[2]);
            FBeDT.insert(FBeDT.begin(), R);
        }
        // The new first node, which was Other's final node, begins an open path and has no
        // incoming tangent.
        FBeDT.front().CommonTangent = false;
    }
    FAppendFromStartPoint = false;
    FAppendFromEndPoint = false;
    FBeIndex = int(FBeDT.size()) - 1;
    PathChanged();
}
