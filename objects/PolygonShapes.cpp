/*
 * Maps a stored polygon style number to its kind and corner layout, and places the corners of
 * regular polygons and stars on a ring about a centre. PolygonStyleOf is the one table;
 * IsClickedPolygonStyle reads only its kind, and RingCorners lays out corners from a count, two
 * radii and a start angle such as a style supplies.
 */
#include "objects/PolygonShapes.h"

#include "common/KaMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ka {

TPolygonStyle PolygonStyleOf(int Style)
{
    using enum TPolygonKind;
    // Numbers not listed here, including 0 and negatives, give the clicked kind.
    switch (Style) {
    case 1:
        return {pkDiamond, 4};
    case 2:
        return {pkRegular, 5, 1, -18};
    case 3:
        return {pkRegular, 6, 1, 0};
    case 4:
        return {pkStar, 10, 0.4, 18};
    case 5:
        return {pkOpen};
    case 6:
        return {pkStar, 8, 0.4, 0};
    case 7:
        return {pkStar, 12, 0.4, 0};
    case 8:
        return {pkRegular, 3, 1, 30};
    case 9:
        return {pkRegular, 4, 1, 45};
    case 10:
        return {pkRegular, 7, 1, 36};
    case 11:
        return {pkRegular, 8, 1, 45};
    case 12:
        return {pkStar, 6, 0.25, 30};
    case 13:
        return {pkStar, 14, 0.4, 0};
    case 14:
        return {pkStar, 16, 0.4, 0};
    default:
        return {pkClicked};
    }
}

bool IsClickedPolygonStyle(int Style)
{
    const TPolygonKind Kind = PolygonStyleOf(Style).Kind;
    return Kind == TPolygonKind::pkClicked || Kind == TPolygonKind::pkOpen;
}

std::vector<TPoint> RingCorners(TFloatPoint Centre, int Count, double Outer, double Inner, double Start)
{
    std::vector<TPoint> Corners;
    // A negative count reserves nothing and skips the loop, giving no corners.
    Corners.reserve(size_t(std::max(Count, 0)));
    for (int k = 0; k < Count; ++k) {
        const double a = (Start + 360.0 * k / Count) * std::numbers::pi / 180;
        // Alternating radii make a star: with 10 corners, outer 50 and inner 20, even corners sit
        // at 50 and odd ones at 20, each 36 degrees from the last.
        const double r = k % 2 == 0 ? Outer : Inner;
        Corners.emplace_back(RoundToInt(Centre.X + r * std::cos(a)), RoundToInt(Centre.Y + r * std::sin(a)));
    }
    return Corners;
}

} // namespace ka
