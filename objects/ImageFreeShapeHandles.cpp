// The free shape's handles in node editing and while it is drawn: the
// nodes, the tangents of the selected node and of its neighbours, and the
// marks that show where a click closes or continues the path. In the
// transform and skew modes the base's box handles serve.

#include "objects/ImageFreeShape.h"

#include <QtGui/QPainter>

namespace {

bool IsHandle(const TRect& R)
{
    return R != TRect{};
}

bool Contains(const TRect& R, int X, int Y)
{
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

TRect HandleRect(TPoint V)
{
    constexpr int r = TImgFreeShape::HandleRadius;
    return {V.x() - r, V.y() - r, V.x() + r, V.y() + r};
}

// A line that stays visible on every background: black on a white halo.
void DrawGuideLine(QPainter& Overlay, TPoint From, TPoint To)
{
    Overlay.setPen(QPen(Qt::white, 3));
    Overlay.drawLine(From, To);
    Overlay.setPen(QPen(Qt::black, 1));
    Overlay.drawLine(From, To);
}

void DrawSquare(QPainter& Overlay, const TRect& R, const QColor& Fill, const QColor& Border)
{
    const QRect Box(R.Left, R.Top, R.Right - R.Left + 1, R.Bottom - R.Top + 1);
    if (Fill.isValid())
        Overlay.fillRect(Box, Fill);
    Overlay.setPen(QPen(Border, 1));
    Overlay.setBrush(Qt::NoBrush);
    Overlay.drawRect(Box.adjusted(0, 0, -1, -1));
}

} // namespace

bool TImgFreeShape::BoxHandlesServe() const
{
    return !Creating() && (ControlMode() & (ka::cmBoxHandles | ka::cmSkew));
}

void TImgFreeShape::CalcControlPoints()
{
    if (BoxHandlesServe()) {
        TImgShape::CalcControlPoints();
        return;
    }
    const int Count = int(FBeDT.size());
    FNodePoints.assign(size_t(2 * Count), TPoint());
    FNodeRects.assign(size_t(2 * Count), TRect());
    for (int i = 0; i < Count; ++i) {
        FNodePoints[size_t(2 * i)] = ImageToView(FBeDT[size_t(i)].P[0]);
        FNodePoints[size_t(2 * i + 1)] = ImageToView(FBeDT[size_t(i)].P[3]);
    }
    if (Selected())
        for (int p = 0; p < 2 * Count; ++p) {
            // End nodes repeat the next start node, except the final node of an open path.
            const bool FinalNode = p == 2 * Count - 1 && !FClosed;
            if (p % 2 == 0 || FinalNode)
                FNodeRects[size_t(p)] = HandleRect(FNodePoints[size_t(p)]);
        }

    FCtrTangPoints.fill({});
    FCtrTangRects.fill({});
    const int s = FSelectPointIndex;
    if (s < 0 || s / 2 >= Count || !(Creating() || Selected()))
        return;
    const int j = s / 2;
    if (s % 2 == 0 && HasPreviousRow(j)) {
        const TBezierSegment& Prev = FBeDT[size_t(PreviousRow(j))];
        FCtrTangPoints[0] = ImageToView(Prev.P[1]);
        FCtrTangPoints[1] = ImageToView(Prev.P[2]);
        FCtrTangRects[0] = HandleRect(FCtrTangPoints[0]);
        FCtrTangRects[1] = HandleRect(FCtrTangPoints[1]);
    }
    FCtrTangPoints[2] = ImageToView(FBeDT[size_t(j)].P[1]);
    FCtrTangPoints[3] = ImageToView(FBeDT[size_t(j)].P[2]);
    FCtrTangRects[2] = HandleRect(FCtrTangPoints[2]);
    // While drawing the new node's own incoming tangent is not there yet.
    if (!Creating())
        FCtrTangRects[3] = HandleRect(FCtrTangPoints[3]);
}

void TImgFreeShape::DrawTangentHandles(QPainter& Overlay) const
{
    const int s = FSelectPointIndex;
    const int Count = int(FBeDT.size());
    if (s < 0 || s / 2 >= Count)
        return;
    const int j = s / 2;
    const int k = PreviousRow(j);
    // The node each tangent belongs to, in view coordinates.
    const std::array<TPoint, 4> Nodes = {ImageToView(FBeDT[size_t(k)].P[0]), ImageToView(FBeDT[size_t(k)].P[3]),
                                         ImageToView(FBeDT[size_t(j)].P[0]), ImageToView(FBeDT[size_t(j)].P[3])};
    const QImage Glyph = Parent()->CtrBmpW2().ConstView();
    for (size_t t = 0; t < 4; ++t) {
        if (!IsHandle(FCtrTangRects[t]) || FCtrTangPoints[t] == Nodes[t])
            continue;
        DrawGuideLine(Overlay, FCtrTangPoints[t], Nodes[t]);
        Overlay.drawImage(QPoint(FCtrTangRects[t].Left, FCtrTangRects[t].Top), Glyph);
    }
}

void TImgFreeShape::DrawNodeHandles(QPainter& Overlay) const
{
    const int Count = int(FBeDT.size());
    for (int p = 0; p < 2 * Count && p < int(FNodeRects.size()); ++p) {
        const TRect& R = FNodeRects[size_t(p)];
        if (!IsHandle(R))
            continue;
        const TBezierSegment& Row = FBeDT[size_t(p / 2)];
        const bool Chosen = p % 2 == 0 ? Row.StartSelected : Row.EndSelected;
        if (Chosen && p % 2 == 0 && Row.CommonTangent)
            DrawSquare(Overlay, R, QColor(0, 160, 0), Qt::black);
        else if (Chosen)
            DrawSquare(Overlay, R, QColor(0, 64, 255), Qt::black);
        else {
            DrawSquare(Overlay, R, QColor(), Qt::white);
            DrawSquare(Overlay, {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, QColor(), Qt::black);
        }
    }
}

void TImgFreeShape::DrawControlPoint(QPainter& Overlay)
{
    if (!Parent())
        return;
    if (BoxHandlesServe()) {
        TImgShape::DrawControlPoint(Overlay);
        return;
    }
    CalcControlPoints();
    Overlay.save();
    Overlay.setRenderHint(QPainter::Antialiasing, false);
    if (Creating() || (Selected() && FSelectPointIndex >= 0))
        DrawTangentHandles(Overlay);
    if (Selected())
        DrawNodeHandles(Overlay);
    if (!FBeDT.empty()) {
        // Where a click closes the path, or where the next one continues it.
        const auto Mark = [&](TPoint Node) {
            DrawSquare(Overlay, HandleRect(ImageToView(Node)), QColor(255, 255, 0), QColor(255, 0, 0));
        };
        if (Creating() && FBeDT.size() > 1 && !FButtonDown && !FAppending && PtInFirstPoint(FPointMoved))
            Mark(FBeDT.front().P[0]);
        if (!Creating() && FAppendFromStartPoint)
            Mark(FBeDT.front().P[0]);
        if (!Creating() && FAppendFromEndPoint)
            Mark(FBeDT.back().P[3]);
    }
    Overlay.restore();
}

bool TImgFreeShape::PtInControl(int X, int Y)
{
    FCurrentCtrTangIndex = -1;
    if (BoxHandlesServe())
        return TImgShape::PtInControl(X, Y);
    FCurrentCtrIndex = -1;
    if (!Selected())
        return false;
    CalcControlPoints();
    // With Shift a tangent lying on its node can be grabbed.
    if (!(Parent() && Parent()->PressSht()))
        for (size_t p = 0; p < FNodeRects.size(); ++p)
            if (IsHandle(FNodeRects[p]) && Contains(FNodeRects[p], X, Y)) {
                FCurrentCursor = TShapeCursor::crHand;
                FCurrentCtrIndex = int(p);
                return true;
            }
    for (size_t t = 0; t < FCtrTangRects.size(); ++t)
        if (IsHandle(FCtrTangRects[t]) && Contains(FCtrTangRects[t], X, Y)) {
            FCurrentCursor = TShapeCursor::crHand;
            FCurrentCtrTangIndex = int(t);
            FCurrentCtrIndex = FSelectPointIndex;
            return true;
        }
    return false;
}
