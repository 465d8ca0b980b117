// PNG files in the smallest form that holds the picture, read back with
// Qt's decoder (libpng) to the same pixels.

#include "raster/PngEncode.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using ka::TPngColorType;

// A repeatable stream of numbers, so that pictures are noise yet the same
// in every run.
struct TNoise {
    std::uint32_t State = 12345;
    std::uint32_t Next()
    {
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
};

TBitmap32 Picture(int Width, int Height, const std::function<TColor32(int X, int Y, TNoise&)>& Pixel)
{
    TBitmap32 b(Width, Height);
    TNoise noise;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            b.SetPixel(x, y, Pixel(x, y, noise));
    return b;
}

TColor32 Photo(int, int, TNoise& N) { return 0xFF000000 | (N.Next() & 0xFFFFFF); }
TColor32 PhotoWithAlpha(int, int, TNoise& N) { return N.Next() | (N.Next() << 24); }
TColor32 Grey(int X, int Y, TNoise&) { return 0xFF000000 | 0x010101u * std::uint32_t((X * 7 + Y * 3) % 256); }
TColor32 GreyWithAlpha(int X, int Y, TNoise& N) { return (N.Next() << 24) | 0x010101u * std::uint32_t((X + Y) % 256); }
// 200 colours, some half or fully transparent with a colour of their own.
TColor32 FewColours(int X, int Y, TNoise&)
{
    const std::uint32_t i = std::uint32_t(X * 13 + Y * 7) % 200;
    const std::uint32_t alpha = i % 10 == 0 ? 0 : i % 10 == 1 ? 0x80 : 0xFF;
    return (alpha << 24) | (i * 0x010305u & 0xFFFFFF);
}
TColor32 TwoColours(int X, int Y, TNoise&) { return (X + Y) % 3 ? 0xFF102030 : 0xFFF8E0C8; }

struct TIhdr {
    int BitDepth;
    TPngColorType ColorType;
};

TIhdr HeaderOf(const QByteArray& Png)
{
    return {Png[24], TPngColorType(Png[25])};
}

TEST(PngEncode, SmallestFormReadsBackAsTheSamePixels)
{
    const struct {
        const char* Name;
        TBitmap32 Bitmap;
        bool WithAlpha;
        TPngColorType Type;
        int BitDepth;
    } cases[] = {
        {"opaque photo", Picture(61, 40, Photo), true, TPngColorType::pcRgb, 8},
        {"photo with alpha", Picture(61, 40, PhotoWithAlpha), true, TPngColorType::pcRgba, 8},
        {"alpha dropped", Picture(61, 40, PhotoWithAlpha), false, TPngColorType::pcRgb, 8},
        {"grey", Picture(300, 20, Grey), true, TPngColorType::pcGrey, 8},
        {"grey with alpha", Picture(300, 20, GreyWithAlpha), true, TPngColorType::pcGreyAlpha, 8},
        {"palette-sized", Picture(97, 31, FewColours), true, TPngColorType::pcPalette, 8},
        {"two colours", Picture(13, 3, TwoColours), true, TPngColorType::pcPalette, 1},
        {"1 x 1", TBitmap32(1, 1, 0x80ABCDEF), true, TPngColorType::pcPalette, 1},
        {"wide", Picture(5001, 2, Photo), true, TPngColorType::pcRgb, 8},
        // Over a quarter megapixel: the rows are filtered in bands on
        // several threads, each band starting from the row above it.
        {"large", Picture(700, 500, PhotoWithAlpha), true, TPngColorType::pcRgba, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray png = ka::EncodePng(c.Bitmap, c.WithAlpha);
        ASSERT_GT(png.size(), 33);
        const TIhdr header = HeaderOf(png);
        EXPECT_EQ(header.ColorType, c.Type);
        EXPECT_EQ(header.BitDepth, c.BitDepth);
        const QImage back = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(back.size(), QSize(c.Bitmap.Width(), c.Bitmap.Height()));
        int wrong = 0;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                const TColor32 want = c.Bitmap.Pixel(x, y) | (c.WithAlpha ? 0 : 0xFF000000);
                if (back.pixel(x, y) != want && ++wrong < 5)
                    ADD_FAILURE() << x << ',' << y << ": " << std::hex << back.pixel(x, y) << " for " << want;
            }
    }
}

TEST(PngEncode, PaletteListsTransparencyOnlyForItsTransparentColours)
{
    const QByteArray opaque = ka::EncodePng(Picture(13, 3, TwoColours), true);
    EXPECT_TRUE(opaque.contains("PLTE"));
    EXPECT_FALSE(opaque.contains("tRNS"));
    const QByteArray transparent = ka::EncodePng(Picture(97, 31, FewColours), true);
    const qsizetype at = transparent.indexOf("tRNS");
    ASSERT_GT(at, 4);
    // 40 of the 200 colours are half or fully transparent and come first.
    EXPECT_EQ(std::uint8_t(transparent[at - 1]), 40);
}

} // namespace
