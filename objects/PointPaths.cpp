/*
 * Builds painter paths through point lists, either straight segments or a smooth cardinal spline
 * made of one cubic per span, and turns a path's fractional bounds into the whole-pixel rectangle
 * they cover. The three functions share no state.
 */
#include "objects/PointPaths.h"

#include <algorithm>
#include <cmath>

namespace ka {

QPainterPath PolylinePath(std::span<const TPoint> Points)
{
    QPainterPath Path;
    if (Points.empty())
        return Path;
    Path.moveTo(Points.front());
    for (size_t i = 1; i < Points.size(); ++i)
        Path.lineTo(Points[i]);
    return Path;
}

QPainterPath CardinalCurve(std::span<const TPoint> Points, double Tension)
{
    QPainterPath Path;
    if (Points.empty())
        return Path;
    // The index is clamped to 0..size - 1, so At(-1) gives the first point and At(size) the last;
    // each end span uses its own end point as the missing neighbour.
    const auto At = [&Points](std::ptrdiff_t i) {
        const std::ptrdiff_t Last = std::ptrdiff_t(Points.size()) - 1;
        return QPointF(Points[size_t(std::clamp<std::ptrdiff_t>(i, 0, Last))]);
    };
    // With tension 0.5, k is 1/6: for points (0,0), (6,0), (12,6) the first control point is (0,0)
    // + ((6,0) - (0,0)) / 6 = (1,0).
    const double k = Tension / 3;
    Path.moveTo(At(0));
    // A single point makes no cubic, so the path is just the moveTo.
    for (std::ptrdiff_t i = 0; i + 1 < std::ptrdiff_t(Points.size()); ++i) {
        const QPointF C1 = At(i) + (At(i + 1) - At(i - 1)) * k;
        const QPointF C2 = At(i + 1) - (At(i + 2) - At(i)) * k;
        Path.cubicTo(C1, C2, At(i + 1));
    }
    return Path;
}

QRect OutwardRect(const QRectF& Bounds)
{
    if (Bounds.isEmpty())
        return {};
    // Left and top round down and right and bottom round up, so the box only grows: 1.2..3.5
    // becomes corners 1 and 4.
    return {QPoint(int(std::floor(Bounds.left())), int(std::floor(Bounds.top()))),
            QPoint(int(std::ceil(Bounds.right())), int(std::ceil(Bounds.bottom())))};
}

} // namespace ka
