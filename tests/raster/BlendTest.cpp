/*
 * Tests straight-alpha compositing, rounding division by 255, and bitmap fill, copy and draw.
 * BlendPixel mixes colour but keeps the background's alpha, while MergePixel also combines the two
 * alphas. The case table checks both, and checks that CombineRow in cmMerge matches MergePixel.
 * The BitmapDraw tests check clipping to bounds and to the clip rect, copies that overlap within
 * one bitmap, and DrawBitmap choosing its behaviour from the source's draw mode, combine mode and
 * master alpha.
 */
#include "raster/Blend.h"
#include "raster/BitmapDraw.h"
#include "raster/PixelMath.h"

#include "common/KaMath.h"

#include <gtest/gtest.h>

namespace {

// Blended is the expected BlendPixel result, and Merged is the expected MergePixel and CombineRow
// result; Master scales F's alpha before either.
struct TBlendCase {
    const char* Name;
    TColor32 F, B;
    std::uint8_t Master;
    TColor32 Blended, Merged;
};

TEST(Blend, BlendAndMergeOnTransparentAndOpaqueBackgrounds)
{
    // A worked number from the half-blue case: merged alpha is 128 + 128 x 127 / 255 = 191.75,
    // rounding to 0xC0. Red is 255 x 128 / 192 = 170 (0xAA), and blue is 255 x 64 / 192 = 85
    // (0x55).
    const TBlendCase cases[] = {
        // Half-transparent red.
        {"onto opaque white", 0x80FF0000, 0xFFFFFFFF, 255, 0xFFFF7F7F, 0xFFFF7F7F},
        {"onto transparent black", 0x80FF0000, 0x00000000, 255, 0x00800000, 0x80FF0000},
        {"onto transparent white", 0x80FF0000, 0x00FFFFFF, 255, 0x00FF7F7F, 0x80FF0000},
        {"onto half-transparent blue", 0x80FF0000, 0x800000FF, 255, 0x8080007F, 0xC0AA0055},
        // Master alpha scales the foreground's alpha.
        {"opaque blue at master 51 onto transparent", 0xFF0000FF, 0x00000000, 51, 0x00000033, 0x330000FF},
        {"opaque red at master 128 onto opaque black", 0xFFFF0000, 0xFF000000, 128, 0xFF800000, 0xFF800000},
        {"master 0 changes nothing", 0xFFFF0000, 0x40123456, 0, 0x40123456, 0x40123456},
        {"transparent foreground changes nothing", 0x00FF0000, 0x00FFFFFF, 255, 0x00FFFFFF, 0x00FFFFFF},
        {"opaque foreground replaces", 0xFF102030, 0x80FFFFFF, 255, 0x80102030, 0xFF102030},
    };
    for (const TBlendCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ka::BlendPixel(c.F, c.B, c.Master), c.Blended);
        EXPECT_EQ(ka::MergePixel(c.F, c.B, c.Master), c.Merged);
        TColor32 row[3] = {c.B, c.B, c.B};
        const TColor32 src[3] = {c.F, c.F, c.F};
        // Three pixels are combined and the last one is checked, so the whole count must be
        // processed.
        ka::CombineRow(src, row, 3, c.Master, TCombineMode::cmMerge);
        EXPECT_EQ(row[2], c.Merged);
    }
}

// Over an opaque background the merged alpha stays 255, so merging and blending must agree for
// every sampled alpha a and value v.
TEST(Blend, MergeEqualsBlendOnOpaqueBackgrounds)
{
    for (std::uint32_t a = 0; a <= 255; a += 5)
        for (std::uint32_t v = 0; v <= 255; v += 15) {
            const TColor32 f = ka::Color32(std::uint8_t(v), std::uint8_t(255 - v), 77, std::uint8_t(a));
            const TColor32 b = ka::Color32(std::uint8_t(255 - v), 3, std::uint8_t(v), 255);
            // a and v are streamed so that a failure names its sample.
            ASSERT_EQ(ka::MergePixel(f, b, 200), ka::BlendPixel(f, b, 200)) << a << ' ' << v;
        }
}

TEST(Blend, Div255RoundsToNearest)
{
    // The range ends at 255 x 255, the largest product of two bytes; for example v = 128 must give
    // round(0.502) = 1.
    for (std::uint32_t v = 0; v <= 255 * 255; ++v)
        ASSERT_EQ(ka::Div255(v), std::uint32_t(ka::RoundToInt(v / 255.0))) << v;
}

TEST(BitmapDraw, FillAndCopyClipToBoundsAndClipRect)
{
    TBitmap32 b(6, 4, 0xFF000000);
    // The clip rect is 4 x 2, so the oversized fill can whiten only 8 pixels, starting at (1, 1).
    b.SetClipRect(QRect(1, 1, 4, 2));
    ka::FillRect(b, QRect(-10, -10, 100, 100), 0xFFFFFFFF);
    int white = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            white += b.Pixel(x, y) == 0xFFFFFFFF;
    EXPECT_EQ(white, 8);
    EXPECT_EQ(b.Pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(b.Pixel(0, 1), 0xFF000000u);

    // Overlapping copies inside one bitmap, both directions.
    TBitmap32 strip(5, 5);
    for (int y = 0; y < 5; ++y)
        strip.SetPixel(0, y, TColor32(y));
    // Source rows 0 to 3 overlap their destination rows 1 to 4. Each pixel must move down one
    // unchanged, so no row may be read after it has been overwritten.
    ka::CopyRect(strip, QRect(0, 0, 1, 4), strip, QPoint(0, 1));
    for (int y = 1; y < 5; ++y)
        EXPECT_EQ(strip.Pixel(0, y), TColor32(y - 1));
    // This is the same overlap in the upward direction, which restores the original values 0 to 3.
    ka::CopyRect(strip, QRect(0, 1, 1, 4), strip, QPoint(0, 0));
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(strip.Pixel(0, y), TColor32(y));

    // A source partly outside on the left and top.
    TBitmap32 dst(3, 3);
    const TBitmap32 src(2, 2, 0xFF112233);
    // At offset (-1, -1) only source pixel (1, 1) lands, at (0, 0); the rest of dst keeps the zero
    // it started with.
    ka::CopyRect(src, src.BoundsRect(), dst, QPoint(-1, -1));
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(dst.Pixel(1, 0), 0u);
    EXPECT_EQ(dst.Pixel(0, 1), 0u);
}

TEST(BitmapDraw, DrawBitmapFollowsTheSourcesModes)
{
    TBitmap32 src(2, 1, 0x80FF0000);
    TBitmap32 dst(3, 1, 0x00FFFFFF);

    // With the default mode the source's alpha 0x80 is copied as it is, and column 0 is outside
    // the drawn area.
    ka::DrawBitmap(src, dst, QPoint(1, 0)); // dmOpaque copies, alpha included
    EXPECT_EQ(dst.Pixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(dst.Pixel(1, 0), 0x80FF0000u);

    dst.Clear(0x00FFFFFF);
    src.SetDrawMode(TDrawMode::dmBlend);
    // Blending keeps dst's alpha 0, giving the same 0x00FF7F7F as BlendPixel of half red over
    // transparent white.
    ka::DrawBitmap(src, dst, QPoint(1, 0)); // cmBlend: the transparent stays transparent
    EXPECT_EQ(dst.Pixel(2, 0), 0x00FF7F7Fu);

    src.SetCombineMode(TCombineMode::cmMerge);
    src.SetMasterAlpha(128);
    dst.Clear(0x00FFFFFF);
    // Only source pixel (1, 0) is drawn, at (0, 0). Master 128 scales alpha 0x80 to 0x40, and
    // merging over a transparent pixel gives pure red.
    ka::DrawBitmap(src, QRect(1, 0, 1, 1), dst, QPoint(0, 0));
    EXPECT_EQ(dst.Pixel(0, 0), 0x40FF0000u);
    // Pixel (1, 0) lies outside the one-pixel source rect and stays as cleared.
    EXPECT_EQ(dst.Pixel(1, 0), 0x00FFFFFFu);
}

} // namespace
