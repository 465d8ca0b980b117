/*
 * Exercises the rasterisers: polygons and paths filled under a fill rule, an anti-aliased polygon
 * and polyline, and a stippled line with a colour pattern. Each test draws into a fresh TBitmap32
 * and checks single pixels or counts of exactly matching colours. The stipple test also checks the
 * counter that StippledLine returns.
 */
#include "raster/Lines.h"
#include "raster/Polygons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

// Counts only exact matches, so a pixel of the same colour but a different alpha is not counted.
int CountPixels(const TBitmap32& B, TColor32 Color)
{
    int n = 0;
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x)
            n += B.Pixel(x, y) == Color;
    return n;
}

TEST(Polygons, RectangleCoversCentresInsideHalfOpen)
{
    TBitmap32 b(20, 12);
    const QPolygonF rect{QList<QPointF>{{2, 3}, {12, 3}, {12, 8}, {2, 8}}};
    ka::FillPolygon(b, rect, 0xFF00FF00, Qt::OddEvenFill, false);
    // Half-open coverage: pixel centres x + 0.5 in [2, 12) give columns 2..11 (10), and y + 0.5 in
    // [3, 8) gives rows 3..7 (5), so 50 pixels.
    EXPECT_EQ(CountPixels(b, 0xFF00FF00), 10 * 5);
    EXPECT_EQ(b.Pixel(2, 3), 0xFF00FF00u);
    EXPECT_EQ(b.Pixel(11, 7), 0xFF00FF00u);
    EXPECT_EQ(b.Pixel(12, 7), 0u);
    EXPECT_EQ(b.Pixel(11, 8), 0u);
}

TEST(Polygons, FillRulesDecideOverlaps)
{
    // Two 10 x 10 squares wound the same way, overlapping in 5 x 5: winding
    // fills the union, even-odd leaves the overlap out.
    QPainterPath path;
    path.addRect(QRectF(1, 1, 10, 10));
    path.addRect(QRectF(6, 6, 10, 10));
    // Each square has 100 pixels and the overlap 6..10 has 25, so the union is 100 + 100 - 25 =
    // 175, and even-odd gives 175 - 25 = 150.
    for (const auto& [rule, pixels] : {std::pair{Qt::WindingFill, 175}, std::pair{Qt::OddEvenFill, 150}}) {
        TBitmap32 b(20, 20);
        path.setFillRule(rule);
        ka::FillPath(b, path, 0xFFFFFFFF, false);
        EXPECT_EQ(CountPixels(b, 0xFFFFFFFF), pixels) << rule;
        // Pixel (8, 8) has its centre 8.5 inside the overlap [6, 11), the one place where the two
        // rules differ.
        EXPECT_EQ(b.Pixel(8, 8), rule == Qt::WindingFill ? 0xFFFFFFFFu : 0u);
    }
}

TEST(Polygons, AntialiasedEdgesKeepTheColourOnTransparency)
{
    // Coverage in alpha, colour exact, total coverage the area.
    TBitmap32 b(30, 20, 0x00FFFFFF);
    const TColor32 colour = 0xFF0A78C8;
    const QPolygonF quad{QList<QPointF>{{2.3, 2.6}, {25.2, 4.1}, {21.7, 15.4}, {4.1, 13.2}}};
    ka::FillPolygon(b, quad, colour, Qt::WindingFill);
    double coverage = 0;
    int partial = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const TColor32 c = b.Pixel(x, y);
            // Pixels left untouched must keep the transparent white background bit for bit.
            if (c >> 24 == 0) {
                EXPECT_EQ(c, 0x00FFFFFFu);
                continue;
            }
            EXPECT_EQ(c & 0xFFFFFF, colour & 0xFFFFFF) << x << ", " << y;
            // Each pixel adds its alpha as a fraction of full cover, so the sum estimates the
            // filled area in pixels.
            coverage += (c >> 24) / 255.0;
            partial += c >> 24 < 255;
        }
    // Shoelace area of the quad.
    double area = 0;
    // Shoelace sum of x_i * y_{i+1} - x_{i+1} * y_i around the quad; half its absolute value is
    // the area, matched to within 1%.
    for (int i = 0; i < 4; ++i)
        area += quad[i].x() * quad[(i + 1) % 4].y() - quad[(i + 1) % 4].x() * quad[i].y();
    EXPECT_NEAR(coverage, std::abs(area) / 2, std::abs(area) / 2 * 0.01);
    // Many pixels with partial alpha show that the edges were anti-aliased rather than filled
    // whole.
    EXPECT_GT(partial, 40);

    // A translucent anti-aliased line keeps its colour too, and its joins
    // are laid once.
    TBitmap32 line(20, 20);
    ka::PolylineAA(line, QPolygonF{QList<QPointF>{{2, 2}, {15.5, 6.3}, {4, 17}}}, 0x80C86432, 2.5);
    int drawn = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const TColor32 c = line.Pixel(x, y);
            if (c >> 24 == 0)
                continue;
            ++drawn;
            EXPECT_EQ(c & 0xFFFFFF, 0xC86432u) << x << ", " << y;
            // No pixel is above the line's own alpha 0x80, so where the segments meet, coverage
            // was not laid twice.
            EXPECT_LE(c >> 24, 0x80u) << x << ", " << y;
        }
    EXPECT_GT(drawn, 40);
}

TEST(Lines, StippledLineRepeatsItsPatternAndContinues)
{
    TBitmap32 b(8, 3);
    b.SetClipRect(QRect(0, 0, 7, 3));
    const std::vector<TColor32> pattern{0xFFFF0000, 0xFF0000FF, 0x00000000};
    // Both ends included; the pixel at x = 7 is outside the clip.
    const double counter = ka::StippledLine(b, QPoint(0, 1), QPoint(7, 1), pattern);
    // The returned counter is the start (0) plus one step for each of the 8 pixels, including the
    // clipped one at x = 7.
    EXPECT_EQ(counter, 8);
    // The pattern cycles red, blue, clear by counter; x = 7 would be blue but lies outside the
    // clip, so it stays 0.
    const TColor32 expected[8] = {0xFFFF0000, 0xFF0000FF, 0, 0xFFFF0000, 0xFF0000FF, 0, 0xFFFF0000, 0};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(b.Pixel(x, 1), expected[x]) << x;

    // Half steps show each colour twice; the counter carries on.
    b.Clear();
    // Counter starts at 1 with step 0.5: the pixels get 1, 1.5, 2 and 2.5, whose whole parts pick
    // blue, blue, clear, clear; the result is 1 + 4 * 0.5 = 3.
    EXPECT_EQ(ka::StippledLine(b, QPoint(0, 0), QPoint(3, 0), pattern, 1, 0.5), 3);
    EXPECT_EQ(b.Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(b.Pixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(b.Pixel(2, 0), 0u);
    // With an empty pattern the counter stays at its start of 0, even though the line covers one
    // pixel.
    EXPECT_EQ(ka::StippledLine(b, QPoint(0, 0), QPoint(0, 0), {}), 0);
}

} // namespace
