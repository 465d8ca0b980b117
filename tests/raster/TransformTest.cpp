#include "raster/Transform.h"

#include <gtest/gtest.h>

namespace {

TBitmap32 NumberedBitmap(int Width, int Height)
{
    TBitmap32 b(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            b.SetPixel(x, y, x == 1 && y == 0 ? 0 : ka::Color32(std::uint8_t(40 * x), std::uint8_t(40 * y), 200));
    return b;
}

TEST(Transform, QuarterTurnMovesWholePixels)
{
    const TBitmap32 src = NumberedBitmap(3, 2);
    TBitmap32 dst(2, 3, 0x12345678);
    // Turned clockwise on screen about the origin, then moved back into view.
    ka::TransformBitmap(src, dst, QTransform().translate(2, 0).rotate(90));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dst.Pixel(1 - y, x), src.Pixel(x, y)) << x << ", " << y;
}

TEST(Transform, CornersOntoThemselvesIsTheIdentity)
{
    const TBitmap32 src = NumberedBitmap(5, 4);
    TBitmap32 dst(5, 4);
    ASSERT_TRUE(ka::ProjectiveTransform(src, dst, {QPointF(0, 0), QPointF(5, 0), QPointF(5, 4), QPointF(0, 4)}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x, y)) << x << ", " << y;

    // Corners in a line make no transform.
    EXPECT_FALSE(ka::ProjectiveTransform(src, dst, {QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(3, 0)}));
}

TEST(Transform, EdgesFadeAndDrawingFollowsTheSource)
{
    // Half a pixel to the right: the outer half-pixels fade to half alpha,
    // colour kept; nothing is drawn beyond them.
    TBitmap32 src(2, 1, 0xFFFF0000);
    TBitmap32 dst(4, 1, 0x00FFFFFF);
    ka::TransformBitmap(src, dst, QTransform::fromTranslate(0.5, 0));
    EXPECT_EQ(dst.Pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(dst.Pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(dst.Pixel(2, 0), 0x80FF0000u);
    EXPECT_EQ(dst.Pixel(3, 0), 0x00FFFFFFu);

    // Blended at master alpha 128 over white, and kept inside the clip.
    src.SetDrawMode(TDrawMode::dmBlend);
    src.SetMasterAlpha(128);
    dst.Clear(0xFFFFFFFF);
    dst.SetClipRect(QRect(0, 0, 1, 1));
    ka::TransformBitmap(src, dst, QTransform());
    EXPECT_EQ(dst.Pixel(0, 0), 0xFFFF7F7Fu);
    EXPECT_EQ(dst.Pixel(1, 0), 0xFFFFFFFFu);
}

} // namespace
