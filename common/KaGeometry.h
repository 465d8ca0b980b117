#pragma once
// Plane geometry shared by the drawing objects.
//
// Screen conventions: y grows downwards, angles are degrees with 0 to the
// right and 90 downwards. Wherever a result becomes an integer it is rounded
// to nearest with halves to even (ka::RoundToInt).

#include <QtCore/QPoint>

#include <span>

using TPoint = QPoint;

// A point with single-precision coordinates. The drawing code keeps such
// points in single precision, so results are stored as float even where they
// are computed in double.
struct TFloatPoint {
    float X = 0;
    float Y = 0;

    constexpr TFloatPoint() = default;
    constexpr TFloatPoint(float x, float y) : X(x), Y(y) {}
    // Integer points take part in every float routine (Distance, Direction...).
    constexpr TFloatPoint(const TPoint& p) : X(float(p.x())), Y(float(p.y())) {}

    friend constexpr bool operator==(const TFloatPoint&, const TFloatPoint&) = default;
};

// A rectangle by its four sides. Unlike QRect, Right and Bottom are plain
// side coordinates: the width is Right - Left. Which side is inclusive is up
// to the routine that makes the rectangle (RectOfPoints makes Right and
// Bottom exclusive, PointsBounds inclusive).
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

namespace ka {

// (min x, min y, max x, max y) of the points. With no points the sides are
// the "nothing yet" extremes: Left = Top = 2147483647, Right = Bottom = -2147483647.
TRect PointsBounds(std::span<const TPoint> Points);

// Even-odd test. An edge from the previous vertex Q to the vertex V counts
// when P.y lies on one side of V.y and not of Q.y (y >= is "below") and P
// lies left of the edge's x at P.y, that x computed as an integer product
// divided with rounding to nearest (halves to even). Which points on edges
// and vertices count as inside follows from exactly this rule.
bool PointInPolygon(const TPoint& P, std::span<const TPoint> Points);

TPoint OffsetPoint(const TPoint& P, int dx, int dy);
TFloatPoint OffsetPoint(const TFloatPoint& P, float dx, float dy);

TPoint RoundPoint(const TFloatPoint& F);

float Distance(const TFloatPoint& A, const TFloatPoint& B);

// The point at distance D beyond B on the ray from A through B; A itself
// when A = B.
TFloatPoint PointBeyond(const TFloatPoint& A, const TFloatPoint& B, float D);

// The direction of P seen from C, in [0, 360). A point straight above or
// below C (or C itself) gives 270 or 90 without any division.
float Direction(const TFloatPoint& P, const TFloatPoint& C);

// P rotated about C by Angle degrees counter-clockwise on screen; P itself
// when Angle is 0.
TPoint RotatePoint(const TPoint& C, const TPoint& P, float Angle);

// The point at Length from C in the direction Angle.
TPoint PolarPoint(const TPoint& C, float Angle, float Length);

// The pixels covered by two corners, both inclusive: (min x, min y,
// max x + 1, max y + 1).
TRect RectOfPoints(int x1, int y1, int x2, int y2);

// R with its sides swapped where needed so that Left <= Right and Top <= Bottom.
TRect NormalizeRect(const TRect& R);

// R after a drag of box handle Handle (1 top-left, 2 top-right, 3
// bottom-right, 4 bottom-left, 5 top, 6 bottom, 7 left, 8 right) limited
// so that the rectangle stays at least MinSize wide and high. Only the
// grabbed sides stop; the opposite sides never move. Other handles leave R
// unchanged.
TRect KeepMinSize(const TRect& R, int Handle, int MinSize);

// The foot of the perpendicular from P onto the line through A and B.
TFloatPoint ProjectPoint(const TFloatPoint& A, const TFloatPoint& B, const TFloatPoint& P);

// The distance from P to the segment AB: to the foot of the perpendicular
// when the foot lies within the bounding box of A and B (borders included),
// else to the nearer end.
float SegmentDistance(const TFloatPoint& A, const TFloatPoint& B, const TFloatPoint& P);

// Half the height of a Width x Height ellipse at the horizontal offset x
// from its centre; 0 at and beyond the left and right ends.
float EllipseHalfHeight(float x, float Width, float Height);

} // namespace ka
