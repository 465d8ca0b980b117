#include "raster/KaPainterGradients.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Black to opaque white: the red channel reads the position x 255.
const TGradientStops BlackToWhite{{0.0f, 1.0f}, {0xFF000000, 0xFFFFFFFF}};

int RedAt(const TFillSource& Source, int X, int Y)
{
    TColor32 c = 0;
    Source(X, Y, 1, &c);
    return ka::RedOf(c);
}

TEST(PainterGradients, TableInterpolatesPlainOrInLinearLight)
{
    const TGradientTable plain(BlackToWhite, false);
    const TGradientTable gamma(BlackToWhite, true);
    EXPECT_EQ(plain.At(0), 0xFF000000u);
    EXPECT_EQ(plain.At(1), 0xFFFFFFFFu);
    EXPECT_NEAR(int(ka::RedOf(plain.At(0.5f))), 128, 1);
    // Half the light of white is sRGB 188.
    EXPECT_NEAR(int(ka::RedOf(gamma.At(0.5f))), 188, 1);
    EXPECT_EQ(ka::GreenOf(gamma.At(0.5f)), ka::RedOf(gamma.At(0.5f)));

    // Alpha mixes linearly either way; stops out of order are sorted; the
    // end colours continue beyond the first and last stop.
    const TGradientStops fading{{0.8f, 0.2f}, {0x00FF0000, 0xFFFF0000}};
    for (const bool corrected : {false, true}) {
        const TGradientTable t(fading, corrected);
        EXPECT_EQ(t.At(0.1f), 0xFFFF0000u);
        EXPECT_EQ(t.At(0.9f), 0x00FF0000u);
        EXPECT_NEAR(int(ka::AlphaOf(t.At(0.5f))), 128, 1);
        EXPECT_EQ(t.At(0.5f) & 0xFFFFFF, 0xFF0000u);
    }
    // A damaged stop list (fewer positions than colours) is read as far as
    // both go; no stops give nothing.
    EXPECT_EQ(TGradientTable(TGradientStops{{0.5f}, {0xFF00FF00, 0xFF0000FF}}, false).At(1), 0xFF00FF00u);
    EXPECT_EQ(TGradientTable(TGradientStops{}, true).At(0.5f), 0u);
}

TEST(PainterGradients, LinearSpansTheCornersAtAnUnstretchedAngleAndRepeats)
{
    const TGradientTable table(BlackToWhite, false);
    const QRectF bounds(0, 0, 10, 4);
    const TFillSource across = ka::LinearGradientSource(table, bounds, 0, QTransform());
    EXPECT_EQ(RedAt(across, 0, 2), 0);
    EXPECT_NEAR(RedAt(across, 5, 2), 128, 1);
    EXPECT_EQ(RedAt(across, 10, 2), 255); // the far side is the last colour
    EXPECT_NEAR(RedAt(across, 15, 2), 128, 1); // beyond it the gradient repeats
    EXPECT_NEAR(RedAt(across, -3, 0), RedAt(across, 7, 0), 1);

    const TFillSource down = ka::LinearGradientSource(table, bounds, 90, QTransform());
    EXPECT_NEAR(RedAt(down, 7, 1), 64, 1);
    EXPECT_EQ(RedAt(down, 0, 1), RedAt(down, 9, 1));

    // At 45 degrees on a wide rectangle the colour is constant along
    // x + y, from the top-left corner (0) to the bottom-right one (1).
    const TFillSource diagonal = ka::LinearGradientSource(table, bounds, 45, QTransform());
    EXPECT_EQ(RedAt(diagonal, 0, 0), 0);
    EXPECT_EQ(RedAt(diagonal, 10, 4), 255);
    EXPECT_EQ(RedAt(diagonal, 3, 1), RedAt(diagonal, 1, 3));
    EXPECT_NEAR(RedAt(diagonal, 5, 2), 128, 1);
}

TEST(PainterGradients, PathGradientRunsFromTheOutlineToTheCentroid)
{
    const TGradientTable table(BlackToWhite, false);
    QPainterPath square;
    square.addRect(QRectF(0, 0, 20, 20));
    EXPECT_EQ(ka::PathCentroid(square), QPointF(10, 10));
    const TFillSource source = ka::PathGradientSource(table, square, QTransform());
    const struct {
        int X, Y, Red;
    } points[] = {{10, 10, 255}, {15, 10, 128}, {10, 5, 128}, {15, 15, 128}, {20, 10, 0}, {0, 0, 0}, {10, 18, 51}};
    for (const auto& p : points)
        EXPECT_NEAR(RedAt(source, p.X, p.Y), p.Red, 2) << p.X << ", " << p.Y;

    // The centre is the mean of the points: a subpath's closing point
    // repeating its first is counted once; curve control points count.
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(9, 0);
    triangle.lineTo(0, 6);
    triangle.closeSubpath();
    EXPECT_EQ(ka::PathCentroid(triangle), QPointF(3, 2));
    QPainterPath curve;
    curve.moveTo(0, 0);
    curve.cubicTo(4, 8, 8, 8, 12, 0);
    EXPECT_EQ(ka::PathCentroid(curve), QPointF(6, 4));

    // On a triangle the position falls linearly along each ray from the
    // centroid: half way to a vertex is 0.5.
    const TFillSource tri = ka::PathGradientSource(table, triangle, QTransform());
    EXPECT_NEAR(RedAt(tri, 3, 2), 255, 2);
    EXPECT_NEAR(RedAt(tri, 6, 1), 128, 3);
}

TEST(PainterGradients, EllipseGrowsUntilItHoldsTheCorner)
{
    const struct {
        QRectF Bounds;
        QPointF Centre;
        qreal Grow;
    } cases[] = {
        {QRectF(0, 0, 10, 10), QPointF(5, 5), 10},      // grown once at least
        {QRectF(0, 0, 100, 50), QPointF(50, 25), 20},   // 120 x 70 misses the corner, 140 x 90 holds it
        {QRectF(30, 40, 200, 20), QPointF(130, 50), 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ka::EllipticGradientRect(c.Bounds, c.Centre), c.Bounds.adjusted(-c.Grow, -c.Grow, c.Grow, c.Grow))
            << c.Bounds.width() << " x " << c.Bounds.height();

    // A centre far away (a damaged row) ends too, with the least growth.
    const QRectF far = ka::EllipticGradientRect(QRectF(0, 0, 10, 10), QPointF(1e7, -3e6));
    const auto holds = [](qreal Grow) {
        const double w = 10 + 2 * Grow, h = 10 + 2 * Grow;
        return 1e14 / (w * w / 4) + 9e12 / (h * h / 4) <= 1;
    };
    const qreal grow = -far.left();
    EXPECT_TRUE(holds(grow));
    EXPECT_FALSE(holds(grow - 10));

    // The elliptic fill: 1 at the centre, 0 on the ellipse.
    const TGradientTable table(BlackToWhite, false);
    const TFillSource source = ka::EllipseGradientSource(table, QRectF(0, 0, 40, 20), QTransform());
    EXPECT_EQ(RedAt(source, 20, 10), 255);
    EXPECT_NEAR(RedAt(source, 30, 10), 128, 1);
    EXPECT_NEAR(RedAt(source, 20, 15), 128, 1);
    EXPECT_EQ(RedAt(source, 40, 10), 0);
    EXPECT_EQ(RedAt(source, 0, 0), 0);
}

} // namespace
