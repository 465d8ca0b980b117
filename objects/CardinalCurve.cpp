/*
 * Each span between neighbouring points becomes one cubic, after a moveTo at the first point; a
 * single point gives a path holding only that move.
 */
#include "objects/CardinalCurve.h"

#include <algorithm>

namespace ka {

QPainterPath CardinalCurve(std::span<const TPoint> Points, double Tension)
{
    QPainterPath Path;
    if (Points.empty())
        return Path;
    // Indices past either end clamp to the end point, which is how the first and last spans get
    // their missing neighbour.
    const auto At = [&Points](std::ptrdiff_t i) {
        const std::ptrdiff_t Last = std::ptrdiff_t(Points.size()) - 1;
        return QPointF(Points[size_t(std::clamp<std::ptrdiff_t>(i, 0, Last))]);
    };
    // A Bezier control point lies a third of the node's tangent away from the node, and the
    // tangent here is Tension times the neighbours' chord.
    const double k = Tension / 3;
    Path.moveTo(At(0));
    for (std::ptrdiff_t i = 0; i + 1 < std::ptrdiff_t(Points.size()); ++i) {
        const QPointF C1 = At(i) + (At(i + 1) - At(i - 1)) * k;
        const QPointF C2 = At(i + 1) - (At(i + 2) - At(i)) * k;
        Path.cubicTo(C1, C2, At(i + 1));
    }
    return Path;
}

} // namespace ka
