#pragma once
// Paths through a list of points, and the pixels a path's bounds reach.

#include "common/KaGeometry.h"

#include <QtCore/QRect>
#include <QtGui/QPainterPath>

#include <span>

namespace ka {

// Straight segments from point to point (open).
QPainterPath PolylinePath(std::span<const TPoint> Points);

// A smooth curve through the points: a cardinal spline, each span turned
// into one cubic Bezier whose control points lie along the chord of the
// span's neighbours, scaled by the tension (0 straight, 0.5 the usual
// curve). The ends repeat their point as the missing neighbour.
QPainterPath CardinalCurve(std::span<const TPoint> Points, double Tension);

// The whole pixels that Bounds touches (null for empty bounds).
QRect OutwardRect(const QRectF& Bounds);

} // namespace ka
