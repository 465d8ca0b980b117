// Block mosaic and redaction.

#include "raster/BlockMosaic.h"
#include "raster/PixelRegion.h"
#include "raster/Redaction.h"

#include <gtest/gtest.h>

using ka::Color32;

namespace {

// Opaque grey used as the canvas that translucent pixels are seen over and that empty blocks fall
// back to.
constexpr TColor32 Canvas = 0xFF808080u;

} // namespace

TEST(BlockMosaic, MeansCountOnlyVisiblePixelsAndKeepAlpha)
{
    // 3 x 2 with block 2: one full block, one partial column at the right.
    TBitmap32 Bmp(3, 2);
    Bmp.SetPixel(0, 0, Color32(100, 0, 0));
    Bmp.SetPixel(1, 0, Color32(200, 0, 0));
    // With alpha 0 this pixel is left out of the mean: the block's red is (100 + 200 + 0) / 3 =
    // 100.
    Bmp.SetPixel(0, 1, Color32(9, 9, 9, 0)); // invisible: does not count
    Bmp.SetPixel(1, 1, Color32(0, 0, 0));
    // The partial right column forms its own block. Half blue over the grey canvas gives about 255
    // / 2 + 128 / 2 = 192 blue and 64 red, while alpha stays 0x80.
    Bmp.SetPixel(2, 0, Color32(0, 0, 255, 128)); // half over the canvas
    Bmp.SetPixel(2, 1, Color32(0, 0, 255, 128));
    ka::MosaicBlocks(Bmp, {2, Canvas, false});
    EXPECT_EQ(Bmp.Pixel(0, 0), Color32(100, 0, 0));
    // The invisible pixel takes the block colour but keeps its own alpha 0.
    EXPECT_EQ(Bmp.Pixel(0, 1), Color32(100, 0, 0, 0));
    EXPECT_EQ(Bmp.Pixel(2, 0) & 0xFF000000u, 0x80000000u);
    EXPECT_NEAR(ka::BlueOf(Bmp.Pixel(2, 0)), 192, 1);
    EXPECT_NEAR(ka::RedOf(Bmp.Pixel(2, 0)), 64, 1);
}

TEST(BlockMosaic, ABlockWithoutVisiblePixelsTakesTheCanvasColour)
{
    TBitmap32 Bmp(4, 4, Color32(10, 20, 30, 0));
    ka::MosaicBlocks(Bmp, {4, Canvas, false});
    // With no visible pixel the block takes the canvas RGB, and every pixel keeps alpha 0.
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4; ++X)
            ASSERT_EQ(Bmp.Pixel(X, Y), Canvas & 0x00FFFFFFu);
}

TEST(BlockMosaic, OnlyTheAreaChangesAndOnlyItCounts)
{
    TBitmap32 Bmp(8, 8, Color32(0, 0, 0));
    Bmp.SetPixel(5, 5, Color32(255, 255, 255)); // outside the area, same block
    const TPixelRegion Area = TPixelRegion::FromRect(QRect(0, 0, 5, 5));
    // (5, 5) shares the 8-pixel block but lies outside the area, so its white neither enters the
    // mean nor changes.
    ka::MosaicBlocks(Bmp, {8, Canvas, false}, &Area);
    EXPECT_EQ(Bmp.Pixel(0, 0), Color32(0, 0, 0));
    EXPECT_EQ(Bmp.Pixel(5, 5), Color32(255, 255, 255));
}

TEST(Redaction, SolidIsOpaqueEvenForATranslucentColour)
{
    TBitmap32 Bmp(6, 6, Color32(1, 2, 3));
    // The redaction colour has alpha 10, but the Solid style must still write it fully opaque. (3,
    // 3) lies outside the 2 x 2 region.
    ka::RedactPixels(Bmp, TPixelRegion::FromRect(QRect(1, 1, 2, 2)), {ka::TRedactStyle::Solid, Color32(9, 9, 9, 10), 16});
    EXPECT_EQ(Bmp.Pixel(1, 1), Color32(9, 9, 9));
    EXPECT_EQ(Bmp.Pixel(3, 3), Color32(1, 2, 3));
}

TEST(Redaction, MosaicBlocksAreCoarseAndAverageAlpha)
{
    // A pattern drawn only in alpha would survive a mosaic that kept alpha.
    TBitmap32 Bmp(16, 16, Color32(0, 0, 0, 0));
    // Only alpha differs: every second pixel of row 3 is opaque black on transparent black.
    for (int X = 0; X < 16; X += 2)
        Bmp.SetPixel(X, 3, Color32(0, 0, 0, 255));
    ka::RedactPixels(Bmp, TPixelRegion::FromRect(Bmp.BoundsRect()), {ka::TRedactStyle::Mosaic, 0, 2});
    // The test requires all 256 pixels to equal pixel (0, 0), so alpha must be averaged and no
    // trace of row 3 may remain.
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X)
            ASSERT_EQ(Bmp.Pixel(X, Y), Bmp.Pixel(0, 0)) << X << ',' << Y;
}
