/*
 * Builds closed outline paths: a star whose corners alternate between the outer radius and Inner
 * times it, and a heart made of four cubic curves placed inside a box by fractions of its size.
 */
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace media {

QPainterPath StarPath(QPointF Centre, double Radius, int Points, double Inner)
{
    QPainterPath path;
    for (int i = 0; i < Points * 2; ++i) {
        // Angles start at -pi/2, straight up in Qt's y-down space, and step by pi/Points; Points 5
        // gives 10 corners 36 degrees apart.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / Points;
        const double r = i % 2 ? Radius * Inner : Radius;
        const QPointF pt = Centre + QPointF(std::cos(a) * r, std::sin(a) * r);
        i == 0 ? path.moveTo(pt) : path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QPainterPath HeartPath(const QRectF& Box)
{
    // at maps the fractions u and v of the box to points, so the heart scales and stretches with
    // Box.
    const auto at = [&Box](double u, double v) { return QPointF(Box.left() + u * Box.width(), Box.top() + v * Box.height()); };
    QPainterPath path;
    path.moveTo(at(0.5, 0.92));
    path.cubicTo(at(0.42, 0.84), at(0.02, 0.6), at(0.03, 0.33));
    path.cubicTo(at(0.04, 0.1), at(0.36, 0.02), at(0.5, 0.24));
    path.cubicTo(at(0.64, 0.02), at(0.96, 0.1), at(0.97, 0.33));
    path.cubicTo(at(0.98, 0.6), at(0.58, 0.84), at(0.5, 0.92));
    return path;
}

} // namespace media
