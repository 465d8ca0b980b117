/*
 * Tests for the 8 by 8 hatch tiles, where each tile is eight bytes, one per row, and the top bit
 * of a byte is the row's leftmost pixel. HatchTile returns an empty result outside 0 to
 * HatchPatternCount - 1. HatchPatternOfMode maps a mode number to a pattern number. HatchSource
 * turns a tile and two colours into a row filler aligned to the picture's pixel grid.
 */
#include "raster/KaHatch.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

namespace {

// Counts the tile's set pixels, one bit each, so a result lies between 0 and 64.
int SetPixels(const THatchTile& Tile)
{
    int n = 0;
    for (const std::uint8_t row : Tile)
        n += std::popcount(row);
    return n;
}

TEST(Hatch, KnownPatternsHaveTheirRows)
{
    const struct {
        int Pattern;
        THatchTile Rows;
    } cases[] = {
        {0, {0xFF, 0, 0, 0, 0, 0, 0, 0}},                                   // horizontal
        {1, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},              // vertical
        {2, {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},              // forward diagonal
        {3, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},              // backward diagonal
        {4, {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},              // cross
        {5, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},              // diagonal cross
        {12, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},             // 50 %: checkerboard
        {9, {0xAA, 0, 0xAA, 0, 0xAA, 0, 0xAA, 0}},                          // 25 %
        {18, {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}},             // light downward diagonal
        {52, {0x08, 0x1C, 0x3E, 0x7F, 0x3E, 0x1C, 0x08, 0x00}},             // solid diamond
    };
    for (const auto& c : cases) {
        const auto tile = ka::HatchTile(c.Pattern);
        ASSERT_TRUE(tile) << c.Pattern;
        EXPECT_EQ(*tile, c.Rows) << c.Pattern;
    }
}

TEST(Hatch, EveryPatternExistsOnceAndDotsMatchTheirDensity)
{
    std::set<THatchTile> seen;
    for (int p = 0; p < ka::HatchPatternCount; ++p) {
        const auto tile = ka::HatchTile(p);
        ASSERT_TRUE(tile) << p;
        const int n = SetPixels(*tile);
        EXPECT_GT(n, 0) << p;
        EXPECT_LT(n, 64) << p;
        EXPECT_TRUE(seen.insert(*tile).second) << "pattern " << p << " repeats another";
    }
    const int percents[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    // Patterns 6 to 17 are the dot densities in the order of percents. The tolerance of half a
    // pixel means each count is the nearest whole number of the 64 pixels: 5 % is 3.2 pixels, so 3
    // set bits pass (3/64 is within 0.0078 of 0.05).
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(SetPixels(*ka::HatchTile(6 + i)) / 64.0, percents[i] / 100.0, 0.5 / 64) << percents[i];
    EXPECT_FALSE(ka::HatchTile(-1));
    EXPECT_FALSE(ka::HatchTile(ka::HatchPatternCount));
}

TEST(Hatch, ModesSkipTheDotDensities)
{
    // Modes up to 9 are pattern numbers as they are. From mode 10 on, 8 is added, so patterns 10
    // to 17 (the densities from 30 % up) are never reached: 10 gives 18 and 44 gives 52. Mode 45
    // lands on pattern 53, which has no tile.
    const std::pair<int, int> cases[] = {{0, 0}, {9, 9}, {10, 18}, {11, 19}, {44, 52}};
    for (const auto& [mode, pattern] : cases)
        EXPECT_EQ(ka::HatchPatternOfMode(mode), pattern) << mode;
    EXPECT_FALSE(ka::HatchTile(ka::HatchPatternOfMode(45)));
}

TEST(Hatch, SourceRepeatsTheTileOnThePixelGridOpaque)
{
    // Tile 4 is the cross. Both colours come out with alpha 255, even the half-transparent
    // background. The call takes x, y, a pixel count and the output row, and the tile row is y mod
    // 8.
    const TFillSource source = ka::HatchSource(*ka::HatchTile(4), 0x00FF0000, 0x800000FF);
    TColor32 row[20];
    source(5, 8, 20, row); // row 8 is the tile's first row: all line colour
    for (const TColor32 c : row)
        EXPECT_EQ(c, 0xFFFF0000u);
    source(5, 11, 20, row); // other rows: line only where x is a multiple of 8
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(row[i], (5 + i) % 8 == 0 ? 0xFFFF0000u : 0xFF0000FFu) << i;
}

} // namespace
