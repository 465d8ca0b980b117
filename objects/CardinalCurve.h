#pragma once
// A smooth curve through points: a cardinal spline, each span turned into
// one cubic Bezier whose control points lie along the chord of the span's
// neighbours, scaled by the tension (0 straight, 0.5 the usual curve). The
// ends repeat their point as the missing neighbour.

#include "common/KaGeometry.h"

#include <QtGui/QPainterPath>

#include <span>

namespace ka {

QPainterPath CardinalCurve(std::span<const TPoint> Points, double Tension);

} // namespace ka
