/*
 * Integer and float plane geometry for the drawing objects: points, distances, angles, rectangles
 * and hit tests, all as free functions without state. Float routines compute in double and store
 * float, and integer results are rounded through RoundToInt. PointInPolygon avoids floating point
 * entirely through MulDiv, which multiplies in 128 bits so that extreme coordinates neither
 * overflow nor lose precision.
 */
#include "common/KaGeometry.h"

#include "common/KaMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace ka {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;

// a * b / c rounded to nearest, halves to even, without overflow or
// floating-point error for any int inputs. c must not be 0.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // The inputs are differences of ints, so their product always fits in 128 bits.
    __int128 n = __int128(a) * b;
    __int128 d = c;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Floor division, then the remainder decides the rounding.
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    // Example: 15 / 2 gives q 7 and r 1; 2r equals d and q is odd, so q becomes 8. For -15 / 2,
    // truncation gives q -7 and r -1, corrected to q -8 and r 1; q is even, so -8 stays.
    if (2 * r > d || (2 * r == d && (q & 1) != 0))
        ++q;
    return std::int64_t(q);
}

bool InBox(float v, float a, float b)
{
    // The bounds may come in either order.
    return std::min(a, b) <= v && v <= std::max(a, b);
}

} // namespace

TRect PointsBounds(std::span<const TPoint> Points)
{
    // Each point lowers Left and Top and raises Right and Bottom, so the first point replaces the
    // extremes. A single point (3, 4) gives {3, 4, 3, 4}.
    TRect r{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
    for (const TPoint& p : Points) {
        r.Left = std::min(r.Left, p.x());
        r.Top = std::min(r.Top, p.y());
        r.Right = std::max(r.Right, p.x());
        r.Bottom = std::max(r.Bottom, p.y());
    }
    return r;
}

bool PointInPolygon(const TPoint& P, std::span<const TPoint> Points)
{
    bool inside = false;
    // Starting from the last vertex closes the polygon: the first edge runs from the last point to
    // the first.
    TPoint q = Points.empty() ? TPoint() : Points.back();
    for (const TPoint& v : Points) {
        // Differences in 64 bits: coordinates from a damaged file may be extreme.
        const std::int64_t py = P.y(), vy = v.y(), qy = q.y();
        // The first condition makes qy != vy, so the division is safe.
        if ((py >= vy) != (py >= qy) &&
            std::int64_t(P.x()) - v.x() < MulDiv(std::int64_t(q.x()) - v.x(), py - vy, qy - vy))
            inside = !inside;
        q = v;
    }
    return inside;
}

TPoint OffsetPoint(const TPoint& P, int dx, int dy)
{
    return {P.x() + dx, P.y() + dy};
}

TFloatPoint OffsetPoint(const TFloatPoint& P, float dx, float dy)
{
    return {P.X + dx, P.Y + dy};
}

TPoint RoundPoint(const TFloatPoint& F)
{
    return {RoundToInt(F.X), RoundToInt(F.Y)};
}

float Distance(const TFloatPoint& A, const TFloatPoint& B)
{
    return float(std::hypot(double(A.X) - B.X, double(A.Y) - B.Y));
}

TFloatPoint PointBeyond(const TFloatPoint& A, const TFloatPoint& B, float D)
{
    const float length = Distance(A, B);
    if (length == 0)
        return A;
    const double f = double(D) / length;
    // Example: A (0, 0), B (3, 4) and D 5 give length 5, f 1 and the point (6, 8).
    return {float(B.X + (double(B.X) - A.X) * f), float(B.Y + (double(B.Y) - A.Y) * f)};
}

float Direction(const TFloatPoint& P, const TFloatPoint& C)
{
    if (P.X == C.X)
        return P.Y >= C.Y ? 90.0f : 270.0f;
    // atan gives values in (-90, 90). The left half adds 180, and a point on the right side above
    // C adds 360. Example: P (1, -1) seen from C (0, 0) gives -45, then 315.
    const double r = std::atan((double(P.Y) - C.Y) / (double(P.X) - C.X)) / DegToRad;
    if (P.X < C.X)
        return float(r + 180);
    return float(P.Y >= C.Y ? r : r + 360);
}

TPoint RotatePoint(const TPoint& C, const TPoint& P, float Angle)
{
    if (Angle == 0)
        return P;
    // Screen angles grow clockwise because y points down, so subtracting Angle turns P
    // counter-clockwise. The distance from C is kept.
    const double d = (double(Direction(P, C)) - Angle) * DegToRad;
    const double dist = Distance(C, P);
    return {RoundToInt(std::cos(d) * dist + C.x()), RoundToInt(std::sin(d) * dist + C.y())};
}

TPoint PolarPoint(const TPoint& C, float Angle, float Length)
{
    const double a = Angle * DegToRad;
    return {RoundToInt(std::cos(a) * Length + C.x()), RoundToInt(std::sin(a) * Length + C.y())};
}

TRect RectOfPoints(int x1, int y1, int x2, int y2)
{
    // Example: (5, 2) and (1, 7) give {1, 2, 6, 8}.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
}

TRect NormalizeRect(const TRect& R)
{
    return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
            std::max(R.Top, R.Bottom)};
}

TRect KeepMinSize(const TRect& R, int Handle, int MinSize)
{
    // Corner handles grab two sides, and the edge handles 5 to 8 grab one each.
    const bool grabsLeft = Handle == 1 || Handle == 4 || Handle == 7;
    const bool grabsTop = Handle == 1 || Handle == 2 || Handle == 5;
    const bool grabsRight = Handle == 2 || Handle == 3 || Handle == 8;
    const bool grabsBottom = Handle == 3 || Handle == 4 || Handle == 6;
    TRect r = R;
    // Example: R {0, 0, 10, 10} with Handle 1 and MinSize 20 moves Left and Top to -10, so the box
    // is 20 wide and high. Handle 3 would move Right and Bottom to 20 instead.
    if (grabsLeft)
        r.Left = std::min(r.Left, r.Right - MinSize);
    if (grabsTop)
        r.Top = std::min(r.Top, r.Bottom - MinSize);
    if (grabsRight)
        r.Right = std::max(r.Right, r.Left + MinSize);
    if (grabsBottom)
        r.Bottom = std::max(r.Bottom, r.Top + MinSize);
    return r;
}

TFloatPoint ProjectPoint(const TFloatPoint& A, const TFloatPoint& B, const TFloatPoint& P)
{
    // A = B also takes this branch, so the division below never has a zero denominator. Exact
    // vertical and horizontal lines are also answered without rounding.
    if (A.X == B.X)
        return {A.X, P.Y};
    if (A.Y == B.Y)
        return {P.X, A.Y};
    const double dx = double(B.X) - A.X, dy = double(B.Y) - A.Y;
    const double t = ((double(P.X) - A.X) * dx + (double(P.Y) - A.Y) * dy) / (dx * dx + dy * dy);
    return {float(A.X + t * dx), float(A.Y + t * dy)};
}

float SegmentDistance(const TFloatPoint& A, const TFloatPoint& B, const TFloatPoint& P)
{
    const TFloatPoint foot = ProjectPoint(A, B, P);
    // The box test stands in for checking that the foot lies between A and B on the line.
    if (InBox(foot.X, A.X, B.X) && InBox(foot.Y, A.Y, B.Y))
        return Distance(P, foot);
    return std::min(Distance(P, A), Distance(P, B));
}

float EllipseHalfHeight(float x, float Width, float Height)
{
    const double halfWidth = Width / 2.0;
    // Outside the ellipse (or a flat one) the formula would take the root of
    // a negative number or divide by zero.
    if (std::abs(x) >= halfWidth)
        return 0;
    // Example: Width 10, Height 4 and x 3 give halfWidth 5 and sqrt(1 - 9 / 25) = 0.8; times 4 / 2
    // this is 1.6.
    return float(std::sqrt(1 - double(x) * x / (halfWidth * halfWidth)) * Height / 2);
}

} // namespace ka
