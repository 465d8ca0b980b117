// The gradient tool's ramps over a picture.

#include "raster/GradientFill.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

namespace {

// Both opaque, so every painted pixel in the mode table is expected exactly.
constexpr TColor32 Black = 0xFF000000u, White = 0xFFFFFFFFu;

// Two stops, at 0 and 1, run from black to white.
TGradientStops BlackToWhite()
{
    return {{0.0f, 1.0f}, {Black, White}};
}

TEST(GradientFill, EachModeRunsFromStartToItsEnds)
{
    // S at (10, 10), E at (20, 10): G = 10.
    struct TCase {
        int Mode;
        QPoint Pixel;
        TColor32 Expected;
    };
    using namespace ka;
    // Linear clamps before the start and past the end. Reflected also turns white 10 pixels behind
    // the start, at (0, 10). Radial and diamond reach white at a distance of 10. For diamond, (15,
    // 15) is 5 + 5 = 10 away, which fits a distance that adds the two offsets.
    const TCase Cases[] = {
        {gfLinear, {10, 10}, Black},   {gfLinear, {20, 10}, White},    {gfLinear, {2, 10}, Black},
        {gfLinear, {29, 3}, White},    {gfReflected, {10, 10}, Black}, {gfReflected, {20, 10}, White},
        {gfReflected, {0, 10}, White}, {gfRadial, {10, 10}, Black},    {gfRadial, {10, 20}, White},
        {gfRadial, {29, 29}, White},   {gfDiamond, {10, 10}, Black},   {gfDiamond, {10, 20}, White},
        {gfDiamond, {15, 15}, White},  {gfDiamond, {0, 10}, White},
    };
    for (const TCase& C : Cases) {
        TBitmap32 Bmp(30, 30, ka::Color32(9, 99, 199));
        // The second argument is where the bitmap's top-left sits in ramp coordinates; here it is
        // the origin.
        ASSERT_TRUE(ka::PaintGradientFill(Bmp, {0, 0}, {10, 10}, {20, 10}, C.Mode, BlackToWhite()));
        EXPECT_EQ(Bmp.Pixel(C.Pixel.x(), C.Pixel.y()), C.Expected)
            << "mode " << C.Mode << " at " << C.Pixel.x() << "," << C.Pixel.y();
    }
    // Half way along the linear ramp: grey.
    TBitmap32 Bmp(30, 30);
    ka::PaintGradientFill(Bmp, {0, 0}, {10, 10}, {20, 10}, ka::gfLinear, BlackToWhite());
    // Linear depends only on the position along the direction, so (15, 0), half way in x, is grey
    // even off the line.
    EXPECT_NEAR(int(Bmp.Pixel(15, 0) & 0xFF), 128, 2);
}

TEST(GradientFill, NoDirectionOrNoRampPaintsNothing)
{
    TBitmap32 Bmp(8, 8, White);
    // A start equal to the end gives no direction: the call returns false.
    EXPECT_FALSE(ka::PaintGradientFill(Bmp, {0, 0}, {3, 3}, {3, 3}, ka::gfLinear, BlackToWhite()));
    // Mode 2 with a proper start and end is also refused, and (4, 4) shows that neither refused
    // call painted anything.
    EXPECT_FALSE(ka::PaintGradientFill(Bmp, {0, 0}, {0, 0}, {5, 5}, 2, BlackToWhite()));
    EXPECT_EQ(Bmp.Pixel(4, 4), White);
}

TEST(GradientFill, APartOfThePictureGetsThePartOfTheRamp)
{
    TBitmap32 Whole(40, 30, White), Part(10, 8, White);
    ka::PaintGradientFill(Whole, {0, 0}, {3, 4}, {31, 17}, ka::gfDiamond, BlackToWhite());
    // Part is placed at (12, 9), so its pixel (x, y) must equal Whole's pixel (x + 12, y + 9).
    ka::PaintGradientFill(Part, {12, 9}, {3, 4}, {31, 17}, ka::gfDiamond, BlackToWhite());
    for (int Y = 0; Y < Part.Height(); ++Y)
        for (int X = 0; X < Part.Width(); ++X)
            ASSERT_EQ(Part.Pixel(X, Y), Whole.Pixel(X + 12, Y + 9)) << X << "," << Y;
}

TEST(GradientFill, TranslucentStopsBlendOverThePicture)
{
    TBitmap32 Bmp(10, 1, White);
    // Both stops are red at alpha 0x80 over opaque white. Red stays 255, blue falls to about 255 x
    // (1 - 128/255) = 127, and alpha stays 255.
    const TGradientStops HalfRed{{0.0f, 1.0f}, {0x80FF0000u, 0x80FF0000u}};
    ka::PaintGradientFill(Bmp, {0, 0}, {0, 0}, {9, 0}, ka::gfLinear, HalfRed);
    const TColor32 P = Bmp.Pixel(4, 0);
    EXPECT_EQ(P >> 24, 255u);
    EXPECT_EQ((P >> 16) & 0xFF, 255u);
    EXPECT_NEAR(int(P & 0xFF), 127, 1);
}

} // namespace
