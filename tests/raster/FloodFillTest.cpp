#include "raster/FloodFill.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

namespace {

TEST(FloodFill, ColourTestWeighsHueAboveBrightness)
{
    const TColor32 Seed = ka::Color32(100, 100, 100);
    struct TCase {
        TColor32 C;
        int Tolerance;
        bool Matches;
    };
    const TCase Cases[] = {
        {ka::Color32(110, 110, 110), 10, true},      // brighter by 10 everywhere
        {ka::Color32(110, 99, 100), 10, false},      // |dR - dG| = 11
        {ka::Color32(90, 95, 100), 10, true},
        {ka::Color32(100, 100, 100, 7), 10, true},   // alpha is not looked at
        {ka::Color32(100, 100, 100, 7), 0, false},   // except at tolerance 0
        {ka::Color32(100, 100, 100), 0, true},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ka::ColorWithinTolerance(C.C, Seed, C.Tolerance), C.Matches) << std::hex << C.C << " t " << C.Tolerance;
}

TEST(FloodFill, ContinuousReachesOnlyTheConnectedPixels)
{
    // Two red squares apart on white; the seed in the left one.
    TBitmap32 Bmp(10, 4);
    Bmp.Clear(ka::Color32(255, 255, 255));
    for (int Y = 1; Y < 3; ++Y)
        for (int X : {1, 2, 7, 8})
            Bmp.SetPixel(X, Y, ka::Color32(255, 0, 0));
    const std::vector<QPoint> Connected = ka::MatchingPixels(Bmp, {1, 1}, 0, true);
    EXPECT_EQ(Connected, (std::vector<QPoint>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(ka::MatchingPixels(Bmp, {1, 1}, 0, false).size(), 8u);
    EXPECT_TRUE(ka::MatchingPixels(Bmp, {10, 1}, 0, true).empty());
}

} // namespace
