#include "raster/Resample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr TColor32 Clear = 0x00000000;
constexpr TColor32 Red = 0xFFFF0000;

TBitmap32 MakeBitmap(int Width, int Height, const std::vector<TColor32>& Pixels)
{
    TBitmap32 b(Width, Height);
    for (int i = 0; i < Width * Height; ++i)
        b.SetPixel(i % Width, i / Width, Pixels[size_t(i)]);
    return b;
}

// Channels within one level: sums of float weights may land either side
// of a rounding boundary.
::testing::AssertionResult Near(TColor32 Actual, TColor32 Expected)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((Actual >> shift) & 0xFF) - int((Expected >> shift) & 0xFF)) > 1)
            return ::testing::AssertionFailure() << std::hex << Actual << " is not " << Expected;
    return ::testing::AssertionSuccess();
}

void ExpectPixels(const TBitmap32& B, const std::vector<TColor32>& Expected)
{
    ASSERT_EQ(size_t(B.Width() * B.Height()), Expected.size());
    for (int i = 0; i < B.Width() * B.Height(); ++i)
        EXPECT_TRUE(Near(B.Pixel(i % B.Width(), i / B.Width()), Expected[size_t(i)])) << "pixel " << i;
}

TEST(Resample, EnlargeTwoByTwo)
{
    // Opaque grey levels 0 and 200 over transparent and opaque red.
    const TBitmap32 src = MakeBitmap(2, 2, {0xFF000000, 0xFFC8C8C8, Red, Clear});
    TBitmap32 dst;
    StretchBitmap(src, dst, 4, 4, TResampler::Nearest);
    ExpectPixels(dst, {0xFF000000, 0xFF000000, 0xFFC8C8C8, 0xFFC8C8C8, 0xFF000000, 0xFF000000, 0xFFC8C8C8,
                       0xFFC8C8C8, Red, Red, Clear, Clear, Red, Red, Clear, Clear});

    // Linear and draft weigh 3:1 between the two nearest centres, edges
    // repeat; red fading into transparency keeps its colour.
    for (TResampler r : {TResampler::Linear, TResampler::Draft}) {
        StretchBitmap(src, dst, 4, 4, r);
        EXPECT_EQ(dst.Pixel(0, 0), 0xFF000000u);
        EXPECT_TRUE(Near(dst.Pixel(1, 0), 0xFF323232));
        EXPECT_TRUE(Near(dst.Pixel(2, 0), 0xFF969696));
        EXPECT_EQ(dst.Pixel(3, 0), 0xFFC8C8C8u);
        EXPECT_TRUE(Near(dst.Pixel(1, 3), 0xBFFF0000));
        EXPECT_TRUE(Near(dst.Pixel(2, 3), 0x40FF0000));
        EXPECT_EQ(dst.Pixel(3, 3), Clear);
    }
}

TEST(Resample, ShrinkFourByFour)
{
    // Columns 0..3 in each row: transparent, opaque 40, opaque 80, opaque 120
    // in the blue channel; row 3 is fully transparent.
    std::vector<TColor32> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.push_back(y == 3 || x == 0 ? Clear : 0xFF000000 | TColor32(40 * x));
    const TBitmap32 src = MakeBitmap(4, 4, pixels);
    TBitmap32 dst;

    StretchBitmap(src, dst, 2, 2, TResampler::Nearest); // centres of pixels 1 and 3
    ExpectPixels(dst, {0xFF000028, 0xFF000078, Clear, Clear});

    // Draft averages each 2 x 2 block weighted by alpha: the transparent
    // pixels lower the alpha, never the colour.
    StretchBitmap(src, dst, 2, 2, TResampler::Draft);
    ExpectPixels(dst, {0x80000028, 0xFF000064, 0x40000028, 0x80000064});

    // Linear: a tent twice as wide, weights 1/8, 3/8, 3/8, 1/8 around the
    // centre, the one past the edge going to the edge pixel: 1/2, 3/8, 1/8.
    StretchBitmap(src, dst, 2, 2, TResampler::Linear);
    EXPECT_TRUE(Near(dst.Pixel(0, 0), 0x80000032)); // (3/8 * 40 + 1/8 * 80) / (1/2)
}

TEST(Resample, ShrinkThreeToOne)
{
    const TBitmap32 src = MakeBitmap(3, 1, {0xFFC80064, Clear, 0xFF640000});
    TBitmap32 dst;
    StretchBitmap(src, dst, 1, 1, TResampler::Nearest);
    EXPECT_EQ(dst.Pixel(0, 0), Clear);
    for (TResampler r : {TResampler::Draft, TResampler::Linear}) {
        StretchBitmap(src, dst, 1, 1, r);
        EXPECT_TRUE(Near(dst.Pixel(0, 0), 0xAA960032));
    }
}

TEST(Resample, EmptyInputsGiveEmptyOutput)
{
    TBitmap32 dst(3, 3);
    StretchBitmap(TBitmap32(), dst, 4, 4, TResampler::Draft);
    EXPECT_TRUE(dst.Empty());
    StretchBitmap(TBitmap32(2, 2), dst, 0, 4, TResampler::Linear);
    EXPECT_TRUE(dst.Empty());
}

TEST(Resample, BilinearSamplingFadesAtTheEdges)
{
    const TBitmap32 src = MakeBitmap(2, 1, {Red, 0xFF0000FF});
    struct {
        float X, Y;
        TColor32 Expected;
    } const cases[] = {
        {0, 0, Red},
        {1, 0, 0xFF0000FF},
        {0.25f, 0, 0xFFBF0040},
        {-0.5f, 0, 0x80FF0000},  // half outside: half alpha, same colour
        {0, 0.75f, 0x40FF0000},
        {1.5f, -0.5f, 0x400000FF},
        {-1, 0, Clear},
        {2, 0, Clear},
        {-1e9f, 5, Clear},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(SampleBilinear(src, c.X, c.Y), c.Expected)) << c.X << ", " << c.Y;
}

} // namespace
