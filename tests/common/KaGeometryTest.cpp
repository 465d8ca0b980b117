/*
 * Checks the geometry helpers against hand-worked cases. Angles run clockwise from the right on a
 * y-down screen, and rotated or polar points round to nearest with halves to even. The
 * point-in-polygon rule counts top and left borders in and holds up at the ends of the int range.
 * Bounds, corner rectangles, normalisation and handle-driven minimum sizes keep their edge
 * conventions, and segment projections and distances clamp only where the tests say. Most tests
 * walk a table of cases so that a failure prints the point, handle or label that broke, and
 * PrintTo lets a failing TRect show its four edges.
 */
#include "common/KaGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using namespace ka;

// Found by GoogleTest through the argument's (global) namespace.
static void PrintTo(const TRect& r, std::ostream* os)
{
    *os << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}

// The direction is atan2 of the offset in degrees, moved into 0 to 360: for (-10,-1) atan2 gives
// about -174.289, plus 360 is 185.71059. Coincident points are pinned at 90, not 0.
TEST(KaGeometry, DirectionIsClockwiseFromTheRightWithYDown)
{
    const struct {
        TPoint p;
        float degrees;
    } cases[] = {
        {{10, 0}, 0},     {{0, 10}, 90},    {{-10, 0}, 180},  {{0, -10}, 270}, {{10, 10}, 45},
        {{-10, 10}, 135}, {{-10, -10}, 225}, {{10, -10}, 315}, {{0, 0}, 90},    {{-10, -1}, 185.71059f},
    };
    for (const auto& c : cases) {
        // Checked once about the origin and once with point and centre both moved by (7,-3), which
        // must give the same angle.
        EXPECT_NEAR(Direction(c.p, TPoint(0, 0)), c.degrees, 1e-4) << c.p.x() << ',' << c.p.y();
        // Only the offset from the centre counts.
        EXPECT_NEAR(Direction(c.p + TPoint(7, -3), TPoint(7, -3)), c.degrees, 1e-4);
    }
}

// Offset (10,0) turned by 90 becomes (0,-10), which is upward on a y-down screen, so positive
// angles look counter-clockwise.
TEST(KaGeometry, RotatePointTurnsCounterClockwiseOnScreenAndRoundsToNearest)
{
    const TPoint c(100, 50);
    EXPECT_EQ(RotatePoint(c, TPoint(110, 50), 90), TPoint(100, 40)); // right -> up
    EXPECT_EQ(RotatePoint(c, TPoint(110, 50), 180), TPoint(90, 50));
    // 10 at 30 degrees: (8.66, -5): nearest, not truncated.
    EXPECT_EQ(RotatePoint(c, TPoint(110, 50), 30), TPoint(109, 45));
    // A negative angle turns the other way: the offset (7.07,7.07) rounds to (107,57).
    EXPECT_EQ(RotatePoint(c, TPoint(110, 50), -45), TPoint(107, 57));
    // Angle 0 returns the point untouched, even the centre itself.
    EXPECT_EQ(RotatePoint(c, TPoint(123, -4), 0), TPoint(123, -4));
    // The centre maps to itself at any angle.
    EXPECT_EQ(RotatePoint(c, c, 33), c);

    // The points include one a single pixel off the centre and one far outside, so the exactness
    // of quarter turns is tested near and far.
    for (const TPoint p : {TPoint(110, 50), TPoint(93, 71), TPoint(-20, 400), TPoint(100, 49)}) {
        // Quarter turns are exact and come back to the start.
        TPoint q = p;
        for (int i = 0; i < 4; ++i)
            q = RotatePoint(c, q, 90);
        EXPECT_EQ(q, p);
        // Any angle there and back lands on the start or a neighbouring pixel.
        for (float angle : {17.0f, 45.0f, 123.5f, -300.0f}) {
            // Each rotation rounds once, so a round trip may drift by one pixel on each axis but
            // never more.
            const TPoint back = RotatePoint(c, RotatePoint(c, p, angle), -angle);
            EXPECT_LE(std::abs(back.x() - p.x()), 1) << angle;
            EXPECT_LE(std::abs(back.y() - p.y()), 1) << angle;
        }
    }
}

// The same half-to-even rule as RoundToInt, applied after the polar offset: 2.5 gives 2, 3.5 gives
// 4, and -2.5 gives -2.
TEST(KaGeometry, PolarPointRoundsHalvesToEven)
{
    EXPECT_EQ(PolarPoint(TPoint(0, 0), 0, 2.5f), TPoint(2, 0));
    EXPECT_EQ(PolarPoint(TPoint(0, 0), 0, 3.5f), TPoint(4, 0));
    EXPECT_EQ(PolarPoint(TPoint(0, 0), 180, 2.5f), TPoint(-2, 0));
    // Angle 90 points down the screen, so the 2.5 goes onto y: 10 plus 2.5 rounds to 12.
    EXPECT_EQ(PolarPoint(TPoint(10, 10), 90, 2.5f), TPoint(10, 12));
    EXPECT_EQ(RoundPoint({2.5f, -2.5f}), TPoint(2, -2));
    // 0.49 is below the half and rounds to 0.
    EXPECT_EQ(RoundPoint({3.5f, 0.49f}), TPoint(4, 0));
}

TEST(KaGeometry, PointInPolygonOnAConcaveShape)
{
    // An L: the square (0,0)-(10,10) without its bottom-right quarter.
    const std::vector<TPoint> l{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    const struct {
        TPoint p;
        bool inside;
    } cases[] = {
        {{2, 2}, true},   {{8, 2}, true},    {{2, 8}, true},   {{8, 8}, false}, // the notch
        {{12, 2}, false}, {{-1, 5}, false},  {{5, -1}, false}, {{5, 11}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointInPolygon(c.p, l), c.inside) << c.p.x() << ',' << c.p.y();

    // Fewer than three vertices enclose nothing, even when the point is the only vertex or lies on
    // the two-vertex segment.
    EXPECT_FALSE(PointInPolygon(TPoint(0, 0), std::vector<TPoint>{}));
    EXPECT_FALSE(PointInPolygon(TPoint(0, 0), std::vector<TPoint>{{0, 0}}));
    EXPECT_FALSE(PointInPolygon(TPoint(1, 0), std::vector<TPoint>{{0, 0}, {2, 0}}));
}

TEST(KaGeometry, PointInPolygonOnEdgesAndVertices)
{
    // The rule counts the top and left borders in and the bottom and right
    // borders out, so that tiles side by side never share a pixel.
    const std::vector<TPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const struct {
        TPoint p;
        bool inside;
    } squareCases[] = {
        {{0, 5}, true},  {{5, 0}, true},   {{10, 5}, false}, {{5, 10}, false},
        {{0, 0}, true},  {{10, 0}, false}, {{10, 10}, false}, {{0, 10}, false},
    };
    // Each border pixel is checked on its own and so is each corner: only (0,0) lies on both
    // included borders and counts as inside.
    for (const auto& c : squareCases)
        EXPECT_EQ(PointInPolygon(c.p, square), c.inside) << c.p.x() << ',' << c.p.y();

    // On a slanted edge the edge's x at P.y is a product divided with
    // rounding to nearest, halves to even: 2.5 -> 2 keeps (2,1) in, 3.5 -> 4
    // leaves (3,1) out although it lies left of the exact edge.
    EXPECT_TRUE(PointInPolygon(TPoint(2, 1), std::vector<TPoint>{{0, 0}, {5, 2}, {0, 2}}));
    EXPECT_FALSE(PointInPolygon(TPoint(3, 1), std::vector<TPoint>{{0, 0}, {7, 2}, {0, 2}}));
    // The same triangle still keeps (2,1), left of the rounded edge x of 4.
    EXPECT_TRUE(PointInPolygon(TPoint(2, 1), std::vector<TPoint>{{0, 0}, {7, 2}, {0, 2}}));
}

// Edge differences here reach 4294967295, more than an int holds, so these cases pass only if the
// crossing test does not wrap in int arithmetic.
TEST(KaGeometry, PointInPolygonSurvivesExtremeCoordinates)
{
    const std::vector<TPoint> huge{{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    EXPECT_TRUE(PointInPolygon(TPoint(0, 0), huge));
    // A point on the right border stays outside even at INT_MAX.
    EXPECT_FALSE(PointInPolygon(TPoint(INT_MAX, 0), huge));
    // The triangle is the half where y is at least x, so (-1000,1000) is in and (1000,-1000) is
    // out.
    const std::vector<TPoint> slanted{{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    EXPECT_TRUE(PointInPolygon(TPoint(-1000, 1000), slanted));
    EXPECT_FALSE(PointInPolygon(TPoint(1000, -1000), slanted));
}

TEST(KaGeometry, PointsBounds)
{
    // With no points the result is inverted: left and top at 2147483647, right and bottom at
    // -2147483647, not INT_MIN.
    EXPECT_EQ(PointsBounds({}), (TRect{2147483647, 2147483647, -2147483647, -2147483647}));
    const std::vector<TPoint> points{{3, -2}, {-5, 7}, {4, 1}};
    EXPECT_EQ(PointsBounds(points), (TRect{-5, -2, 4, 7}));
    // These bounds are inclusive: one point gives right equal to left and bottom equal to top.
    EXPECT_EQ(PointsBounds(std::vector<TPoint>{{3, 4}}), (TRect{3, 4, 3, 4}));
}

TEST(KaGeometry, RectOfPointsCoversBothCornerPixels)
{
    // Unlike PointsBounds, right and bottom lie one past the larger coordinate: x in 5 and 2 gives
    // 2 to 6, and y in 7 and 3 gives 3 to 8.
    EXPECT_EQ(RectOfPoints(5, 7, 2, 3), (TRect{2, 3, 6, 8}));
    EXPECT_EQ(RectOfPoints(2, 8, 5, 3), (TRect{2, 3, 6, 9}));
    // A single point becomes a one-pixel rectangle.
    EXPECT_EQ(RectOfPoints(4, 4, 4, 4), (TRect{4, 4, 5, 5}));
}

TEST(KaGeometry, NormalizeRect)
{
    // Each axis is ordered on its own, so swapping only x or only y is repaired too, and an
    // ordered rectangle is left as it is.
    EXPECT_EQ(NormalizeRect({10, 20, 1, 2}), (TRect{1, 2, 10, 20}));
    EXPECT_EQ(NormalizeRect({1, 20, 10, 2}), (TRect{1, 2, 10, 20}));
    EXPECT_EQ(NormalizeRect({10, 2, 1, 20}), (TRect{1, 2, 10, 20}));
    EXPECT_EQ(NormalizeRect({1, 2, 10, 20}), (TRect{1, 2, 10, 20}));
}

// Handles 1 to 4 are the corners from top-left clockwise, 5 to 8 are top, bottom, left and right,
// and 0 or 9 change nothing. Only the grabbed sides move to reach the minimum: in the first case
// the 2 by 1 rectangle keeps right 10 and bottom 10 and gets left and top of 10 minus 4.
TEST(KaGeometry, KeepMinSizeStopsOnlyTheGrabbedSides)
{
    const struct {
        int handle;
        TRect dragged;
        TRect kept;
    } cases[] = {
        {1, {8, 9, 10, 10}, {6, 6, 10, 10}}, // top-left
        {2, {0, 9, 2, 10}, {0, 6, 4, 10}},   // top-right
        {3, {0, 0, 1, 2}, {0, 0, 4, 4}},     // bottom-right
        {4, {9, 0, 10, 1}, {6, 0, 10, 4}},   // bottom-left
        {5, {0, 9, 1, 10}, {0, 6, 1, 10}},   // top: the width is not its business
        {6, {0, 0, 1, 1}, {0, 0, 1, 4}},     // bottom
        {7, {9, 0, 10, 1}, {6, 0, 10, 1}},   // left
        {8, {0, 0, 1, 1}, {0, 0, 4, 1}},     // right
        {8, {5, 0, 2, 10}, {5, 0, 9, 10}},   // dragged across the opposite side
        {0, {0, 0, 1, 1}, {0, 0, 1, 1}},     // rotation handle: no box drag
        {9, {0, 0, 1, 1}, {0, 0, 1, 1}},
    };
    // In the crossed case the right side lies left of the left side, and it is put at left plus 4,
    // giving 9, without swapping.
    for (const auto& c : cases)
        EXPECT_EQ(KeepMinSize(c.dragged, c.handle, 4), c.kept) << "handle " << c.handle;
    // A rectangle already above the minimum is returned unchanged for every handle.
    for (int handle = 1; handle <= 8; ++handle)
        EXPECT_EQ(KeepMinSize({0, 0, 10, 10}, handle, 4), (TRect{0, 0, 10, 10})) << "handle " << handle;
}

TEST(KaGeometry, ProjectPointAndSegmentDistance)
{
    // The foot is the projection onto the infinite line through a and b, while the distance is
    // measured to the segment. For (3,14) the foot is (0,14) beyond B, but the distance 5 is to
    // the end (0,10). For (3,-1) against (2,1) to (6,3), the dot product of (1,-2) and (4,2) is 0,
    // so the foot is A and the distance is the square root of 5. A one-point segment yields the
    // foot (3,7) and the distance 5 to (3,3).
    const struct {
        const char* what;
        TFloatPoint a, b, p;
        TFloatPoint foot;
        float distance;
    } cases[] = {
        {"vertical, foot inside", {0, 0}, {0, 10}, {5, 5}, {0, 5}, 5},
        {"vertical, foot beyond B", {0, 0}, {0, 10}, {3, 14}, {0, 14}, 5},
        {"horizontal, foot inside", {0, 0}, {10, 0}, {4, -3}, {4, 0}, 3},
        {"horizontal, foot before A", {10, 0}, {0, 0}, {-3, 4}, {-3, 0}, 5},
        {"slanted, foot inside", {0, 0}, {10, 10}, {10, 0}, {5, 5}, std::sqrt(50.0f)},
        {"slanted, foot beyond B", {0, 0}, {10, 10}, {12, 14}, {13, 13}, std::sqrt(20.0f)},
        {"slanted, foot on an end", {2, 1}, {6, 3}, {3, -1}, {2, 1}, std::sqrt(5.0f)},
        {"on the segment", {0, 0}, {10, 5}, {4, 2}, {4, 2}, 0},
        {"a segment of one point", {3, 3}, {3, 3}, {6, 7}, {3, 7}, 5},
    };
    for (const auto& c : cases) {
        const TFloatPoint foot = ProjectPoint(c.a, c.b, c.p);
        EXPECT_NEAR(foot.X, c.foot.X, 1e-4) << c.what;
        EXPECT_NEAR(foot.Y, c.foot.Y, 1e-4) << c.what;
        EXPECT_NEAR(SegmentDistance(c.a, c.b, c.p), c.distance, 1e-4) << c.what;
    }
}

TEST(KaGeometry, DistanceAndPointBeyond)
{
    EXPECT_FLOAT_EQ(Distance(TPoint(1, 2), TPoint(4, 6)), 5);
    EXPECT_FLOAT_EQ(Distance(TPoint(1, 2), TFloatPoint(1.5f, 2)), 0.5f);
    // The result lies the given distance past the second point along the line from the first: the
    // unit (0.6,0.8) times 5 added to (3,4) gives (6,8).
    EXPECT_EQ(PointBeyond(TPoint(0, 0), TPoint(3, 4), 5), TFloatPoint(6, 8));
    EXPECT_EQ(PointBeyond(TPoint(3, 4), TPoint(0, 0), 10), TFloatPoint(-6, -8));
    // Coincident points give back the second point and no direction.
    EXPECT_EQ(PointBeyond(TPoint(2, 2), TPoint(2, 2), 5), TFloatPoint(2, 2));
}

TEST(KaGeometry, EllipseHalfHeight)
{
    EXPECT_FLOAT_EQ(EllipseHalfHeight(0, 20, 10), 5);
    // Half-axes are 10 and 5: 5 times the square root of 1 minus 25 over 100.
    EXPECT_FLOAT_EQ(EllipseHalfHeight(5, 20, 10), 5 * std::sqrt(0.75f));
    EXPECT_FLOAT_EQ(EllipseHalfHeight(-5, 20, 10), 5 * std::sqrt(0.75f));
    // At and beyond the ends there is no height, never a NaN.
    for (float x : {10.0f, -10.0f, 10.5f, -30.0f})
        EXPECT_EQ(EllipseHalfHeight(x, 20, 10), 0) << x;
    // A zero width gives no height either.
    EXPECT_EQ(EllipseHalfHeight(0, 0, 10), 0);
}
