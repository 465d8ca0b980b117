#include "raster/EdgeFilters.h"
#include "raster/TornEdges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

int AlphaAt(const TBitmap32& B, int X, int Y) { return ka::AlphaOf(B.Pixel(X, Y)); }

TEST(EdgeFilters, FadeIsClampedToTheSmallerSide)
{
    // Size 100 on a 10 x 4 picture fades over 4 pixels: 255 (k+1) / 5.
    TBitmap32 b(10, 4, 0xFF336699);
    ka::Fade(b, 100, ka::EdgeLeft);
    const int expected[] = {51, 102, 153, 204, 255};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(AlphaAt(b, k, 2), expected[k]) << k;
    EXPECT_EQ(b.Pixel(9, 3), 0xFF336699u);
    TBitmap32 corner(10, 4, 0xFF336699);
    ka::Fade(corner, 100, ka::EdgeLeft | ka::EdgeTop);
    EXPECT_EQ(AlphaAt(corner, 0, 0), 10) << "a corner fades once per edge: 51 x 51 / 255";
    EXPECT_EQ(AlphaAt(corner, 9, 0), 51);
    TBitmap32 untouched(10, 4, 0xFF336699);
    ka::Fade(untouched, 0, ka::AllEdges);
    EXPECT_EQ(AlphaAt(untouched, 0, 0), 255);
}

TEST(EdgeFilters, BevelLightensTopLeftAndDarkensBottomRight)
{
    TBitmap32 b(10, 10, 0xFF646464);
    ka::Bevel(b, 2, ka::AllEdges);
    // k = 0: 155; k = 1: 155 - round(77.5) = 77.
    EXPECT_EQ(b.Pixel(0, 5), 0xFFFFFFFFu);
    EXPECT_EQ(b.Pixel(1, 5), 0xFFB1B1B1u);
    EXPECT_EQ(b.Pixel(5, 1), 0xFFB1B1B1u);
    EXPECT_EQ(b.Pixel(9, 5), 0xFF000000u);
    EXPECT_EQ(b.Pixel(8, 5), 0xFF171717u);
    EXPECT_EQ(b.Pixel(5, 5), 0xFF646464u);
    // On a diagonal the first of left, top, right, bottom wins.
    EXPECT_EQ(b.Pixel(9, 0), 0xFFFFFFFFu) << "top before right";
    EXPECT_EQ(b.Pixel(9, 9), 0xFF000000u);
    // Only the chosen edges.
    TBitmap32 right(10, 10, 0xFF646464);
    ka::Bevel(right, 2, ka::EdgeRight);
    EXPECT_EQ(right.Pixel(0, 5), 0xFF646464u);
    EXPECT_EQ(right.Pixel(9, 0), 0xFF000000u);
}

TEST(EdgeFilters, ZeroSizesAndOnePixelPicturesChangeNothing)
{
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{1, 9}, std::pair{9, 1}}) {
        TBitmap32 b(w, h, 0xFF646464);
        ka::Bevel(b, 50, ka::AllEdges);
        ka::Bevel(b, 0, ka::AllEdges);
        EXPECT_EQ(b.Pixel(0, 0), 0xFF646464u);
        if (w * h == 1) {
            ka::VignetteAlpha(b, 80); // the centre is never the corner: no 0 / 0
            EXPECT_EQ(AlphaAt(b, 0, 0), 0);
        }
        TBitmap32 glow(w, h, 0xFFFFFFFF);
        ka::GlowFrameAlpha(glow, 100, 100);
        EXPECT_EQ(AlphaAt(glow, 0, 0), 0) << "too small for a glow: transparent";
    }
}

TEST(EdgeFilters, VignetteAndGlowFrameAlphas)
{
    TBitmap32 v(5, 5, 0xFF000000);
    ka::VignetteAlpha(v, 100);
    EXPECT_EQ(AlphaAt(v, 2, 2), 0);
    EXPECT_EQ(AlphaAt(v, 0, 0), 204) << "255 x 2.83 / 3.54";
    // g = round(127.5) = 128 at the edge, t = round(14.25) = 14 pixels.
    TBitmap32 g(100, 60, 0xFFFFFFFF);
    ka::GlowFrameAlpha(g, 50, 100);
    EXPECT_EQ(AlphaAt(g, 0, 30), 128);
    EXPECT_EQ(AlphaAt(g, 5, 30), 82) << "255 - (127 + round(5 x 128 / 14))";
    EXPECT_EQ(AlphaAt(g, 50, 30), 0);
}

// Rows where the left band was cut: every pixel from the edge up to the
// cut is transparent white, the next visible one has half its alpha, and
// nothing deeper than the band changed.
void ExpectTornLeftEdge(const TBitmap32& B, int Depth)
{
    for (int y = 0; y < B.Height(); ++y) {
        int x = 0;
        while (x < B.Width() && B.Pixel(x, y) == 0x00FFFFFFu)
            ++x;
        ASSERT_LT(x, Depth) << "row " << y;
        if (x < B.Width()) {
            EXPECT_EQ(B.Pixel(x, y), 0x7F808080u) << "row " << y;
        }
        for (++x; x < B.Width(); ++x)
            ASSERT_EQ(B.Pixel(x, y), 0xFF808080u) << x << "," << y;
    }
}

TEST(TornEdges, CutsWithinTheBandAndDiffersBetweenRuns)
{
    TBitmap32 first(60, 400, 0xFF808080), second = first, seeded = first, again = first;
    ka::TornEdges(first, 15, ka::EdgeLeft, false, 0);
    ka::TornEdges(second, 15, ka::EdgeLeft, false, 0);
    ExpectTornLeftEdge(first, 15);
    EXPECT_NE(std::memcmp(first.Bits(), second.Bits(), size_t(60) * 400 * 4), 0);
    ka::TornEdges(seeded, 10, ka::EdgeLeft, true, 9);
    ka::TornEdges(again, 10, ka::EdgeLeft, true, 9);
    ExpectTornLeftEdge(seeded, 10);
    EXPECT_EQ(std::memcmp(seeded.Bits(), again.Bits(), size_t(60) * 400 * 4), 0);
}

TEST(TornEdges, ShallowBandsAndOneColumnPicturesEnd)
{
    // Depths the step rules can never satisfy (a single depth, or a change
    // limit of 0) must still finish, and still only cut within the band:
    // a pixel is cut away (transparent white) or keeps its colour, and
    // nothing farther than the band from every edge changes.
    for (const bool jagged : {false, true})
        for (const auto& [w, h, depth] : {std::tuple{1, 50, 15}, std::tuple{50, 1, 15}, std::tuple{40, 40, 1},
                                          std::tuple{40, 40, 3}, std::tuple{1, 1, 5}}) {
            TBitmap32 b(w, h, 0xFF808080);
            ka::TornEdges(b, depth, ka::AllEdges, jagged, 5);
            ASSERT_EQ(b.Width(), w);
            ASSERT_EQ(b.Height(), h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t p = b.Pixel(x, y);
                    const bool inBand = std::min({x, y, w - 1 - x, h - 1 - y}) < depth;
                    if (inBand)
                        ASSERT_TRUE(p == 0x00FFFFFFu || (p & 0x00FFFFFFu) == 0x808080u)
                            << std::hex << p << " at " << x << "," << y << " of " << w << "x" << h;
                    else
                        ASSERT_EQ(p, 0xFF808080u) << x << "," << y << " of " << w << "x" << h;
                }
        }
}

} // namespace
