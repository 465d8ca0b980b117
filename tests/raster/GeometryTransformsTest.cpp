/*
 * Checks the picture transforms: quarter turns and flips, free rotation, skew, perspective, resize
 * and canvas. Each transform returns a bitmap with a refusal, and every refused case must come
 * back with an empty bitmap. Free turns, skews and perspective take their own pixel limit, while
 * CheckPictureSize with no limit holds sizes to the opening limit. GeometryPixelLimit derives the
 * turn limit from the free memory given. Pixel-exact comparisons rely on Numbered, whose three
 * channels follow x, y and x XOR y.
 */
#include "raster/GeometryTransforms.h"

#include "raster/KaImageFiles.h"

#include <gtest/gtest.h>

#include <cmath>

using ka::TGeometryRefusal;

namespace {

// The limit of pictures the program opens; turns may be given more.
constexpr qint64 Limit = ka::MaxImagePixels;

// Every pixel different, all opaque.
TBitmap32 Numbered(int Width, int Height)
{
    TBitmap32 B(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            B.SetPixel(X, Y, ka::Color32(std::uint8_t(X * 7), std::uint8_t(Y * 5), std::uint8_t(X ^ Y)));
    return B;
}

std::uint8_t AlphaAt(const TBitmap32& B, int X, int Y)
{
    return std::uint8_t(B.Pixel(X, Y) >> 24);
}

bool SamePixels(const TBitmap32& A, const TBitmap32& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return false;
    // The pixel count is multiplied in qsizetype, so width times height is never formed in int.
    return std::equal(A.Bits(), A.Bits() + qsizetype(A.Width()) * A.Height(), B.Bits());
}

TEST(QuarterTurns, PixelsLandWhereTheTurnTakesThem)
{
    // Wider than a tile, so the tiles' edges are crossed.
    const TBitmap32 Src = Numbered(200, 100);
    // Direction 1 turns clockwise, so 200 x 100 becomes 100 x 200.
    const TBitmap32 Cw = ka::QuarterTurned(Src, 1);
    ASSERT_EQ(Cw.Width(), 100);
    ASSERT_EQ(Cw.Height(), 200);
    // The old top row is the new right column, read downwards.
    for (int X = 0; X < 200; ++X)
        ASSERT_EQ(Cw.Pixel(99, X), Src.Pixel(X, 0)) << X;
    // Direction 0 turns counter-clockwise, moving (x, y) to (y, 199 - x).
    const TBitmap32 Ccw = ka::QuarterTurned(Src, 0);
    for (int Y = 0; Y < 100; ++Y)
        for (int X = 0; X < 200; ++X)
            ASSERT_EQ(Ccw.Pixel(Y, 199 - X), Src.Pixel(X, Y));
    // Direction 7 is checked as a half turn, moving (x, y) to (199 - x, 99 - y). For example (150,
    // 20) comes from (49, 79).
    const TBitmap32 Half = ka::QuarterTurned(Src, 7);
    ASSERT_EQ(Half.Width(), 200);
    EXPECT_EQ(Half.Pixel(0, 0), Src.Pixel(199, 99));
    EXPECT_EQ(Half.Pixel(150, 20), Src.Pixel(49, 79));
    // Four turns either way give the picture back.
    EXPECT_TRUE(SamePixels(ka::QuarterTurned(Cw, 1), Half));
    EXPECT_TRUE(SamePixels(ka::QuarterTurned(Ccw, 1), Src));
}

TEST(QuarterTurns, FlipsMirrorInPlaceWithoutTouchingACopy)
{
    TBitmap32 B = Numbered(5, 3);
    const TBitmap32 Before = B;
    // Mode 0 mirrors left to right. In a 5-wide picture x = 0 takes x = 4, and the middle column x
    // = 2 stays.
    ka::FlipBitmap(B, 0);
    EXPECT_EQ(B.Pixel(0, 1), Before.Pixel(4, 1));
    EXPECT_EQ(B.Pixel(2, 2), Before.Pixel(2, 2));
    ka::FlipBitmap(B, 0);
    EXPECT_TRUE(SamePixels(B, Before));
    // Mode 1 mirrors top to bottom, so row 0 takes row 2 and the middle row 1 stays.
    ka::FlipBitmap(B, 1);
    EXPECT_EQ(B.Pixel(3, 0), Before.Pixel(3, 2));
    EXPECT_EQ(B.Pixel(3, 1), Before.Pixel(3, 1));
    // The copy kept its own pixels.
    EXPECT_EQ(Before.Pixel(3, 0), Numbered(5, 3).Pixel(3, 0));
}

TEST(FreeRotation, WholeTurnsMoveWholePixels)
{
    const TBitmap32 Src = Numbered(30, 20);
    // Whole turns, positive or negative, must give back the exact pixels with no resampling.
    for (const double Degrees : {0.0, 360.0, -720.0}) {
        const ka::TGeometryResult R = ka::RotatedBitmap(Src, Degrees, Limit);
        ASSERT_TRUE(R.Ok());
        EXPECT_TRUE(SamePixels(R.Bitmap, Src)) << Degrees;
    }
    // A positive 90 degrees matches the counter-clockwise quarter turn, and a negative 90 the
    // clockwise one.
    EXPECT_TRUE(SamePixels(ka::RotatedBitmap(Src, 90, Limit).Bitmap, ka::QuarterTurned(Src, 0)));
    EXPECT_TRUE(SamePixels(ka::RotatedBitmap(Src, -90, Limit).Bitmap, ka::QuarterTurned(Src, 1)));
}

TEST(FreeRotation, FortyFiveDegreesGrowsTheBoxWithTransparentCorners)
{
    const TBitmap32 Src(100, 100, 0xFF2040C0);
    const ka::TGeometryResult R = ka::RotatedBitmap(Src, 45, Limit);
    ASSERT_TRUE(R.Ok());
    // The box grows to 100 times the square root of 2, about 141.4, cut to 141.
    EXPECT_EQ(R.Bitmap.Width(), 141);
    EXPECT_EQ(R.Bitmap.Height(), 141);
    EXPECT_EQ(AlphaAt(R.Bitmap, 0, 0), 0);
    EXPECT_EQ(AlphaAt(R.Bitmap, 140, 140), 0);
    EXPECT_EQ(R.Bitmap.Pixel(70, 70), 0xFF2040C0u);
    // The turned square's corners touch the middle of each side.
    EXPECT_GT(AlphaAt(R.Bitmap, 70, 1), 0);
    EXPECT_GT(AlphaAt(R.Bitmap, 1, 70), 0);
}

TEST(FreeRotation, PositiveAnglesTurnCounterClockwise)
{
    // The red right end of a wide picture rises in a counter-clockwise turn.
    TBitmap32 Src(80, 20, 0xFF000000);
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 70; X < 80; ++X)
            Src.SetPixel(X, Y, 0xFFFF0000);
    const TBitmap32 Out = ka::RotatedBitmap(Src, 10, Limit).Bitmap;
    double SumY = 0;
    int Count = 0;
    for (int Y = 0; Y < Out.Height(); ++Y)
        for (int X = 0; X < Out.Width(); ++X)
            if (Out.Pixel(X, Y) == 0xFFFF0000u) {
                // The y of each pixel's centre is taken, so the average is not biased by half a
                // pixel.
                SumY += Y + 0.5;
                ++Count;
            }
    ASSERT_GT(Count, 0);
    // Its centre, 35 pixels right of the middle, rises by 35 sin 10 degrees.
    EXPECT_NEAR(SumY / Count, Out.Height() / 2.0 - 35 * std::sin(10 * M_PI / 180), 1.0);
}

TEST(Skew, NegativeSkewShiftsTheTopRowRight)
{
    const TBitmap32 Src(100, 100, 0xFF00FF00);
    // A skew of -50 widens 100 to 150. The top row moves 50 to the right, so (48, 0) is still
    // almost clear and (52, 0) is full, while the bottom row starts at x = 0.
    const ka::TGeometryResult R = ka::SkewedBitmap(Src, -50, 0, Limit);
    ASSERT_TRUE(R.Ok());
    EXPECT_EQ(R.Bitmap.Width(), 150);
    EXPECT_EQ(R.Bitmap.Height(), 100);
    EXPECT_LT(AlphaAt(R.Bitmap, 48, 0), 64);
    EXPECT_EQ(R.Bitmap.Pixel(52, 0), 0xFF00FF00u);
    EXPECT_EQ(R.Bitmap.Pixel(2, 99), 0xFF00FF00u);
    EXPECT_EQ(AlphaAt(R.Bitmap, 149, 99), 0);
    // Skewed up as well as sideways: shifted down, never cut at the top.
    const ka::TGeometryResult Up = ka::SkewedBitmap(Src, 0, -20, Limit);
    ASSERT_TRUE(Up.Ok());
    EXPECT_EQ(Up.Bitmap.Height(), 120);
    EXPECT_EQ(Up.Bitmap.Pixel(99, 22), 0xFF00FF00u);
}

TEST(Perspective, ATrapezoidKeepsItsSizeAndNarrowsItsRightEdge)
{
    // The right edge spans the middle half of the height.
    const TBitmap32 Src(40, 40, 0xFF0000FF);
    // Corners are fractions of the picture, going clockwise from the top left. The right edge
    // covers rows 10 to 30 of 40, so its top and bottom are clear and its middle is full.
    const ka::TGeometryResult R =
        ka::PerspectiveBitmap(Src, {QPointF(0, 0), QPointF(1, 0.25), QPointF(1, 0.75), QPointF(0, 1)}, 100, 100, Limit);
    ASSERT_TRUE(R.Ok());
    EXPECT_EQ(R.Bitmap.Width(), 40);
    EXPECT_EQ(R.Bitmap.Height(), 40);
    EXPECT_EQ(R.Bitmap.Pixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(AlphaAt(R.Bitmap, 38, 2), 0);
    EXPECT_EQ(R.Bitmap.Pixel(38, 20), 0xFF0000FFu);
    EXPECT_EQ(AlphaAt(R.Bitmap, 38, 37), 0);
}

TEST(Perspective, SpaceBeforeTheShapeIsKeptAndScalesApply)
{
    const TBitmap32 Src(40, 20, 0xFF0000FF);
    // A quarter of the width empty on the left.
    const std::array<QPointF, 4> Right{QPointF(0.25, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0.25, 1)};
    // The shape's left edge at 0.25 leaves x = 0 to 9 clear, and the output keeps the full 40
    // width.
    const ka::TGeometryResult R = ka::PerspectiveBitmap(Src, Right, 100, 100, Limit);
    ASSERT_TRUE(R.Ok());
    EXPECT_EQ(R.Bitmap.Width(), 40);
    EXPECT_EQ(AlphaAt(R.Bitmap, 5, 10), 0);
    EXPECT_EQ(R.Bitmap.Pixel(20, 10), 0xFF0000FFu);
    // Scales of 50 and 200 turn 40 x 20 into 20 x 40, so the first scale applies to the width and
    // the second to the height, both in per cent.
    const ka::TGeometryResult Scaled = ka::PerspectiveBitmap(Src, Right, 50, 200, Limit);
    ASSERT_TRUE(Scaled.Ok());
    EXPECT_EQ(Scaled.Bitmap.Width(), 20);
    EXPECT_EQ(Scaled.Bitmap.Height(), 40);
    EXPECT_EQ(Scaled.Bitmap.Pixel(12, 20), 0xFF0000FFu);
}

TEST(GeometryRefusals, BadInputMakesNoPicture)
{
    const TBitmap32 Src(40, 20, 0xFF0000FF);
    const std::array<QPointF, 4> Square{QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)};
    // Every call runs while the table is built; the loop afterwards only checks the refusal and
    // that the bitmap is empty.
    const struct {
        const char* Case;
        ka::TGeometryResult Result;
        TGeometryRefusal Expected;
    } Cases[] = {
        {"scale 0", ka::PerspectiveBitmap(Src, Square, 0, 100, Limit), TGeometryRefusal::grEmpty},
        {"bow tie", ka::PerspectiveBitmap(Src, {QPointF(0, 0), QPointF(1, 1), QPointF(1, 0), QPointF(0, 1)}, 100, 100, Limit),
         TGeometryRefusal::grDegenerate},
        {"concave", ka::PerspectiveBitmap(Src, {QPointF(0, 0), QPointF(1, 0), QPointF(0.2, 0.2), QPointF(0, 1)}, 100, 100, Limit),
         TGeometryRefusal::grDegenerate},
        {"corners in a line", ka::PerspectiveBitmap(Src, {QPointF(0, 0), QPointF(0.5, 0), QPointF(1, 0), QPointF(0, 1)}, 100, 100, Limit),
         TGeometryRefusal::grDegenerate},
        {"all in one point", ka::PerspectiveBitmap(Src, {QPointF(0.5, 0.5), QPointF(0.5, 0.5), QPointF(0.5, 0.5), QPointF(0.5, 0.5)}, 100, 100, Limit),
         TGeometryRefusal::grDegenerate},
        {"not a number", ka::PerspectiveBitmap(Src, {QPointF(qQNaN(), 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)}, 100, 100, Limit),
         TGeometryRefusal::grDegenerate},
        {"far corner", ka::PerspectiveBitmap(Src, {QPointF(0, 0), QPointF(1e6, 0), QPointF(1e6, 1e6), QPointF(0, 1)}, 100, 100, Limit),
         TGeometryRefusal::grTooLarge},
        {"huge scale", ka::PerspectiveBitmap(Src, Square, 100000, 100000, Limit), TGeometryRefusal::grTooLarge},
        {"flattening shear", ka::SkewedBitmap(Src, 100, 100, Limit), TGeometryRefusal::grDegenerate},
        {"angle not a number", ka::RotatedBitmap(Src, qQNaN(), Limit), TGeometryRefusal::grDegenerate},
        {"resize to 0", ka::ResizedBitmap(Src, 0, 10), TGeometryRefusal::grEmpty},
        {"resize past the limit", ka::ResizedBitmap(Src, 30000, 30000), TGeometryRefusal::grTooLarge},
        {"canvas past the limit", ka::CanvasBitmap(Src, 6000, 6000, QPoint(), 0), TGeometryRefusal::grTooLarge},
        {"empty source", ka::RotatedBitmap(TBitmap32(), 30, Limit), TGeometryRefusal::grEmpty},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(C.Result.Refusal, C.Expected) << C.Case;
        EXPECT_TRUE(C.Result.Bitmap.Empty()) << C.Case;
    }
    // Exactly at the limit is allowed.
    EXPECT_EQ(ka::CheckPictureSize(6000, 5000), TGeometryRefusal::grNone);
    EXPECT_EQ(ka::CheckPictureSize(6000, 5001), TGeometryRefusal::grTooLarge);
}

TEST(GeometryRefusals, TurnsAreHeldToTheirOwnLimit)
{
    // 100 x 100 turned by 45 degrees: 141 x 141 = 19881 pixels.
    const TBitmap32 Src(100, 100, 0xFF0000FF);
    // 141 x 141 = 19881, so the limit is inclusive: 19880 refuses and 19881 passes.
    EXPECT_EQ(ka::RotatedBitmap(Src, 45, 19880).Refusal, TGeometryRefusal::grTooLarge);
    EXPECT_EQ(ka::RotatedBitmap(Src, 45, 19881).Bitmap.Width(), 141);
    // A skew of 50 gives 150 x 100 = 15000 pixels, with the same inclusive edge.
    EXPECT_EQ(ka::SkewedBitmap(Src, 50, 0, 14999).Refusal, TGeometryRefusal::grTooLarge);
    EXPECT_EQ(ka::SkewedBitmap(Src, 50, 0, 15000).Bitmap.Width(), 150);
}

TEST(GeometryRefusals, TurnLimitFollowsFreeMemoryBetweenTheOpeningLimitAndTheCap)
{
    constexpr std::uint64_t GiB = std::uint64_t(1) << 30;
    // No free memory, or only a quarter GiB, never drops the limit below the opening limit.
    EXPECT_EQ(ka::GeometryPixelLimit(0), ka::MaxImagePixels);
    EXPECT_EQ(ka::GeometryPixelLimit(GiB / 4), ka::MaxImagePixels);
    // Four copies of 4 bytes per pixel.
    EXPECT_EQ(ka::GeometryPixelLimit(2 * GiB), qint64(2 * GiB / 16));
    // 64 GiB would allow more than the cap, so the limit stops at MaxGeometryPixels.
    EXPECT_EQ(ka::GeometryPixelLimit(64 * GiB), ka::MaxGeometryPixels);
    // A 6000 x 4000 photo turned by 10 degrees (6603 x 4981) fits with 2 GiB free.
    EXPECT_EQ(ka::CheckPictureSize(6603, 4981, ka::GeometryPixelLimit(2 * GiB)), TGeometryRefusal::grNone);
}

TEST(Resize, HalvingAveragesPixelsInsteadOfPickingThem)
{
    // Columns alternate black and white, so any single picked pixel would be 0 or 255 and only an
    // average gives about 128.
    TBitmap32 Stripes(4, 2);
    for (int X = 0; X < 4; ++X)
        for (int Y = 0; Y < 2; ++Y)
            Stripes.SetPixel(X, Y, X % 2 ? 0xFFFFFFFF : 0xFF000000);
    const ka::TGeometryResult R = ka::ResizedBitmap(Stripes, 2, 1);
    ASSERT_TRUE(R.Ok());
    const TColor32 P = R.Bitmap.Pixel(0, 0);
    EXPECT_NEAR(int((P >> 16) & 0xFF), 128, 1);
}

TEST(Canvas, TheOldPictureLandsAtItsPlaceOnTheFill)
{
    const TBitmap32 Src = Numbered(4, 3);
    // An offset of (-1, 1) puts source (x, y) at (x - 1, y + 1). Source row 0 lands on row 1, (3,
    // 1) is past the source's right end, and row 0 is fill.
    const ka::TGeometryResult R = ka::CanvasBitmap(Src, 6, 2, QPoint(-1, 1), 0x00FFFFFF);
    ASSERT_TRUE(R.Ok());
    EXPECT_EQ(R.Bitmap.Pixel(0, 1), Src.Pixel(1, 0));
    EXPECT_EQ(R.Bitmap.Pixel(2, 1), Src.Pixel(3, 0));
    EXPECT_EQ(R.Bitmap.Pixel(3, 1), 0x00FFFFFFu);
    EXPECT_EQ(R.Bitmap.Pixel(0, 0), 0x00FFFFFFu);
}

} // namespace
