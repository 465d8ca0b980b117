#include "raster/BitmapDraw.h"
#include "raster/ExponentialBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

TBitmap32 RandomBitmap(int Width, int Height, unsigned Seed, bool Opaque)
{
    TBitmap32 b(Width, Height);
    std::minstd_rand random(Seed);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            b.SetPixel(x, y, TColor32(random()) | (Opaque ? 0xFF000000u : 0u));
    return b;
}

bool SamePixels(const TBitmap32& A, const TBitmap32& B)
{
    return A.Width() == B.Width() && A.Height() == B.Height()
           && std::equal(A.Bits(), A.Bits() + A.Width() * A.Height(), B.Bits());
}

TEST(ExponentialBlur, NoRadiusChangesNothing)
{
    const TBitmap32 original = RandomBitmap(9, 7, 1, false);
    for (float radius : {0.0f, -3.0f}) {
        TBitmap32 b = original;
        ka::ExponentialBlur(b, radius);
        EXPECT_TRUE(SamePixels(b, original)) << radius;
    }
    TBitmap32 empty;
    ka::ExponentialBlur(empty, 5); // nothing to do, no crash
}

TEST(ExponentialBlur, ConstantPictureStaysConstant)
{
    // Sizes below and above one strip of columns and rows, and one big
    // enough to be split over threads; radii for the direct convolution and
    // for the recursion.
    for (const float radius : {3.0f, 12.0f})
        for (const QSize size : {QSize(1, 1), QSize(3, 40), QSize(70, 2), QSize(700, 500)}) {
            for (const TColor32 colour : {0xFF336699u, 0x01FF8000u, 0x80FFFFFFu}) {
                TBitmap32 b(size.width(), size.height(), colour);
                ka::ExponentialBlur(b, radius);
                EXPECT_TRUE(SamePixels(b, TBitmap32(size.width(), size.height(), colour)))
                    << radius << ' ' << size.width() << 'x' << size.height() << ' ' << std::hex << colour;
            }
        }
}

TEST(ExponentialBlur, KeepsMassAndSymmetry)
{
    // An opaque square in the middle of a transparent picture, far enough
    // from the edges that nothing reaches them. (The 8-bit result drops
    // the faintest tails, a fraction of a per cent here.)
    const int size = 121, centre = 60;
    for (const float radius : {8.0f, 12.0f}) { // direct convolution, recursion
        TBitmap32 b(size, size, 0x00FFFFFF);
        for (int y = centre - 10; y <= centre + 10; ++y)
            for (int x = centre - 10; x <= centre + 10; ++x)
                b.SetPixel(x, y, 0xFF4080C0);
        ka::ExponentialBlur(b, radius);

        double alphaSum = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const TColor32 c = b.Pixel(x, y);
                alphaSum += c >> 24;
                // Mirrored and transposed positions agree.
                for (const TColor32 other : {b.Pixel(size - 1 - x, y), b.Pixel(x, size - 1 - y), b.Pixel(y, x)})
                    ASSERT_NEAR(int(c >> 24), int(other >> 24), 1) << radius << ": " << x << ", " << y;
            }
        EXPECT_NEAR(alphaSum, 21 * 21 * 255.0, 21 * 21 * 255.0 * 0.005) << radius;
        EXPECT_LT(b.Pixel(centre, centre) >> 24, 255u) << radius; // it did blur
    }
}

TEST(ExponentialBlur, ColourNextToTransparencyIsNotDarkened)
{
    // Left half opaque, right half transparent black; the fading edge keeps
    // the colour exactly. Pixels left with no alpha keep their own colour.
    for (const float radius : {6.0f, 10.0f}) { // direct convolution, recursion
        TBitmap32 b(40, 8, 0x00000000);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 20; ++x)
                b.SetPixel(x, y, 0xFFC86432);
        b.SetPixel(39, 0, 0x00FFFFFF);
        ka::ExponentialBlur(b, radius);
        int fading = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 40; ++x) {
                const TColor32 c = b.Pixel(x, y);
                if (c >> 24 == 0)
                    continue;
                EXPECT_EQ(c & 0xFFFFFF, 0xC86432u) << radius << ": " << x << ", " << y;
                fading += c >> 24 < 255;
            }
        EXPECT_GT(fading, 8 * 6) << radius;
        EXPECT_EQ(b.Pixel(39, 0), 0x00FFFFFFu) << radius;
    }
}

TEST(ExponentialBlur, RadiusIsTwiceTheStandardDeviation)
{
    // A one-pixel line blurred into a Gaussian profile across it.
    // Radii for the direct convolution and for the recursion (at larger
    // ones the faint tails round away in 8 bits and the width measures low).
    const int width = 101, height = 4;
    for (const double radius : {3.0, 8.0, 9.0}) {
        std::vector<std::uint8_t> mask(size_t(width * height), 0);
        for (int y = 0; y < height; ++y)
            mask[size_t(y * width + 50)] = 255;
        ka::ExponentialBlur(mask.data(), width, height, width, float(radius));
        double sum = 0, spread = 0;
        for (int x = 0; x < width; ++x) {
            sum += mask[size_t(width + x)];
            spread += mask[size_t(width + x)] * double(x - 50) * (x - 50);
        }
        const double variance = radius * radius / 4;
        EXPECT_NEAR(sum, 255, 255 * 0.03) << radius;
        EXPECT_NEAR(spread / sum, variance, variance * 0.1) << radius;
    }
}

TEST(ExponentialBlur, LargeRadiiStayAccurate)
{
    // A step from white to black across a wide picture, at the largest
    // radius in use (feathering 200 pixels): the blurred edge falls steadily
    // and is the same seen from either side.
    const int width = 2400;
    TBitmap32 b(width, 2, 0xFF000000);
    ka::FillRect(b, QRect(0, 0, width / 2, 2), 0xFFFFFFFF);
    ka::ExponentialBlur(b, 300);
    for (int x = 0; x < width; ++x) {
        const int v = ka::RedOf(b.Pixel(x, 0));
        if (x > 0) {
            ASSERT_LE(v, int(ka::RedOf(b.Pixel(x - 1, 0))) + 1) << x;
        }
        ASSERT_NEAR(v + int(ka::RedOf(b.Pixel(width - 1 - x, 0))), 255, 1) << x;
    }
    EXPECT_EQ(ka::RedOf(b.Pixel(0, 0)), 255);
    EXPECT_NEAR(int(ka::RedOf(b.Pixel(width / 2, 0))), 128, 1);
}

TEST(ExponentialBlur, MaskAndOpaqueColourAgree)
{
    // Opaque grey blurred as colour equals the same values blurred as a mask
    // with a row stride wider than the picture, up to float rounding (the
    // colour path premultiplies); big enough for threads.
    const int width = 700, height = 450, stride = 704;
    const TBitmap32 random = RandomBitmap(width, height, 3, true);
    TBitmap32 grey(width, height);
    std::vector<std::uint8_t> mask(size_t(stride * height), 7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = std::uint8_t(random.Pixel(x, y));
            grey.SetPixel(x, y, ka::Color32(v, v, v));
            mask[size_t(y * stride + x)] = v;
        }
    ka::ExponentialBlur(grey, 5);
    ka::ExponentialBlur(mask.data(), width, height, stride, 5);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TColor32 c = grey.Pixel(x, y);
            ASSERT_EQ(c >> 24, 255u);
            ASSERT_TRUE(ka::RedOf(c) == ka::GreenOf(c) && ka::GreenOf(c) == ka::BlueOf(c)) << x << ", " << y;
            ASSERT_NEAR(int(ka::RedOf(c)), int(mask[size_t(y * stride + x)]), 1) << x << ", " << y;
        }
        ASSERT_EQ(mask[size_t(y * stride + width)], 7); // past the row: untouched
    }
}

} // namespace

TEST(ExponentialBlur, DirectAndRecursiveAgreeAtTheSwitch)
{
    // Small radii take a direct convolution, larger ones the recursion: a
    // radius sliding across the switch must not make the picture jump.
    // Noise has the most detail for the two to differ on; the picture is
    // big enough for the direct convolution to split it over threads, whose
    // seams the recursion does not have.
    const int width = 700, height = 450;
    const float direct = ka::MaxDirectBlurRadius;
    const float recursive = std::nextafter(direct, 2 * direct);
    for (const bool opaque : {true, false}) {
        TBitmap32 a = RandomBitmap(width, height, 5, opaque);
        TBitmap32 b = a;
        ka::ExponentialBlur(a, direct);
        ka::ExponentialBlur(b, recursive);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (const int shift : {0, 8, 16, 24})
                    ASSERT_NEAR(int(a.Pixel(x, y) >> shift & 0xFF), int(b.Pixel(x, y) >> shift & 0xFF), 1)
                        << opaque << ' ' << x << ", " << y << " bits " << shift;
    }
}
