#pragma once
// The styles of polygons: clicked corner by corner (closed, or open as a
// polyline), the diamond in its box, and regular polygons and stars laid
// out about a centre. Angles are degrees clockwise on screen from the
// positive x axis.

#include "common/KaGeometry.h"

#include <vector>

namespace ka {

enum class TPolygonKind { pkClicked, pkOpen, pkDiamond, pkRegular, pkStar };

struct TPolygonStyle {
    TPolygonKind Kind = TPolygonKind::pkClicked;
    int Corners = 0;         // regular polygons and stars: outer and inner corners together
    double InnerRatio = 1;   // stars: the inner radius as a share of the outer one
    double StartAngle = 0;   // direction of corner 0
};

constexpr int PolygonStyleCount = 15;

// Style 0 for numbers outside 0..PolygonStyleCount - 1.
TPolygonStyle PolygonStyleOf(int Style);

// Clicked corner by corner while created (closed or open).
bool IsClickedPolygonStyle(int Style);

// Corner k of Count at angle Start + 360 k / Count, at distance Outer for
// even k and Inner for odd k (Inner = Outer for a regular polygon),
// rounded to whole pixels.
std::vector<TPoint> RingCorners(TFloatPoint Centre, int Count, double Outer, double Inner, double Start);

} // namespace ka
