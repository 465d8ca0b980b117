/*
 * Checks Denoise, Soften and SharpenPass pixel by pixel against slow reference versions on seeded
 * random pictures. The sizes range from one pixel to 640 x 420. ExpectMatches runs a filter on a
 * copy of each picture. It then compares every output pixel exactly with a reference, which reads
 * the untouched source. The window references share WindowMean, which averages the visible pixels
 * of a window cut to the picture. Hand-picked cases then pin down a worked soften and a fully
 * transparent picture.
 */
#include "raster/Sharpen.h"
#include "raster/WindowFilters.h"

#include "common/KaMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Noise with about one pixel in five fully transparent.
TBitmap32 RandomPicture(int Width, int Height, unsigned Seed)
{
    TBitmap32 b(Width, Height);
    std::minstd_rand random(Seed);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // minstd_rand gives values below 2^31, so two draws with one shifted 16 bits are XORed
            // to fill all 32 bits.
            const TColor32 c = TColor32(random()) ^ (TColor32(random()) << 16);
            // Transparent pixels keep their colour bits with alpha zero; the rest have bit 24 set,
            // so their alpha is never 0.
            b.SetPixel(x, y, random() % 5 == 0 ? c & 0x00FFFFFF : c | 0x01000000);
        }
    return b;
}

// The window mean by brute force: visible pixels of the clipped window.
struct TMean {
    // Channel sums and a count of visible pixels; after WindowMean they hold the means.
    int R = 0, G = 0, B = 0, N = 0;
};
TMean WindowMean(const TBitmap32& Src, int X, int Y, int Radius)
{
    TMean m;
    // The window is cut to the picture, so radius 1 at corner (0, 0) covers only the 2 x 2 block.
    for (int y = std::max(0, Y - Radius); y <= std::min(Src.Height() - 1, Y + Radius); ++y)
        for (int x = std::max(0, X - Radius); x <= std::min(Src.Width() - 1, X + Radius); ++x)
            if (const TColor32 p = Src.Pixel(x, y); (p >> 24) != 0)
                m.R += ka::RedOf(p), m.G += ka::GreenOf(p), m.B += ka::BlueOf(p), ++m.N;
    if (m.N > 0)
        m.R /= m.N, m.G /= m.N, m.B /= m.N;
    return m;
}

TColor32 SoftenReference(const TBitmap32& Src, int X, int Y, int Radius)
{
    const TColor32 c = Src.Pixel(X, Y);
    // Fully transparent pixels are returned unchanged.
    if ((c >> 24) == 0)
        return c;
    const TMean m = WindowMean(Src, X, Y, Radius);
    // Moves a channel a third of the way to the mean, truncating toward zero: V = 0 and Mean = 80
    // give 0 + 80 / 3 = 26.
    const auto soften = [](int V, int Mean) { return TColor32(V + (Mean - V) / 3); };
    return (c & 0xFF000000) | soften(ka::RedOf(c), m.R) << 16 | soften(ka::GreenOf(c), m.G) << 8 |
           soften(ka::BlueOf(c), m.B);
}

TColor32 DenoiseReference(const TBitmap32& Src, int X, int Y, int Radius, int Threshold)
{
    const TColor32 c = Src.Pixel(X, Y);
    const TMean m = WindowMean(Src, X, Y, Radius);
    // A single channel within Threshold of its mean is enough; the pixel's alpha is not looked at
    // here.
    const bool near = std::abs(ka::RedOf(c) - m.R) <= Threshold || std::abs(ka::GreenOf(c) - m.G) <= Threshold ||
                      std::abs(ka::BlueOf(c) - m.B) <= Threshold;
    // Takes the mean colour with the pixel's own alpha, or keeps the pixel when the window had
    // nothing visible.
    return m.N > 0 && near ? ka::Color32(m.R, m.G, m.B, ka::AlphaOf(c)) : c;
}

// The direct 3 x 3 sum, outside samples replaced by the centre.
TColor32 SharpenReference(const TBitmap32& Src, int X, int Y)
{
    // The weights sum to 28 - 8 - 4 = 16, so a flat area divided by 16 comes back unchanged; alpha
    // is filtered like the colours.
    static constexpr int Kernel[3][3] = {{-1, -2, -1}, {-2, 28, -2}, {-1, -2, -1}};
    TColor32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = X + dx, y = Y + dy;
                const bool inside = x >= 0 && y >= 0 && x < Src.Width() && y < Src.Height();
                // A neighbour outside the picture contributes the centre pixel's value instead.
                sum += Kernel[dy + 1][dx + 1] * int(((inside ? Src.Pixel(x, y) : Src.Pixel(X, Y)) >> shift) & 0xFF);
            }
        // Divides by the weight total 16 with ka::FloorDiv and clamps to 0..255, so negative sums
        // give 0.
        out |= TColor32(std::clamp(ka::FloorDiv(sum, 16), 0, 255)) << shift;
    }
    return out;
}

struct TSize {
    int Width, Height;
};
// Small, odd and one-pixel pictures, and one large enough to be split over threads.
constexpr TSize Sizes[] = {{1, 1}, {2, 5}, {5, 2}, {3, 3}, {37, 23}, {640, 420}};

template <class Filter, class Reference>
void ExpectMatches(Filter Run, Reference Expected, const char* Name)
{
    for (const TSize& size : Sizes) {
        // The seed comes from the size, so each size has its own repeatable picture; 37 x 23 uses
        // seed 1170.
        const TBitmap32 source = RandomPicture(size.Width, size.Height, unsigned(size.Width * 31 + size.Height));
        TBitmap32 work = source;
        Run(work);
        for (int y = 0; y < size.Height; ++y)
            for (int x = 0; x < size.Width; ++x)
                ASSERT_EQ(work.Pixel(x, y), Expected(source, x, y))
                    << Name << " on " << size.Width << "x" << size.Height << " at " << x << "," << y;
    }
}

TEST(WindowFilters, RunningSumsMatchTheWindowByBruteForce)
{
    // Radius 4 is larger than the small pictures, so there every window is cut by the edges.
    for (const int radius : {1, 4}) {
        ExpectMatches([radius](TBitmap32& b) { ka::Denoise(b, radius, 20); },
                      [radius](const TBitmap32& s, int x, int y) { return DenoiseReference(s, x, y, radius, 20); },
                      "denoise");
        ExpectMatches(
            [radius](TBitmap32& b) { ka::Soften(b, radius); },
            [radius](const TBitmap32& s, int x, int y) {
                // Soften is expected to leave pictures narrower or shorter than 3 pixels as they
                // are.
                return s.Width() < 3 || s.Height() < 3 ? s.Pixel(x, y) : SoftenReference(s, x, y, radius);
            },
            "soften");
    }
}

TEST(WindowFilters, HandPickedSoftenAndTransparentWindows)
{
    // Radius 1 at the centre of grey 90 with one odd pixel: the means are
    // 80, 100 and 108, and the pixel moves a third of the way.
    TBitmap32 b(3, 3, 0xFF5A5A5A);
    b.SetPixel(1, 1, 0xFF00B4FF);
    ka::Soften(b, 1);
    // Means over the 9 pixels: red (8 * 90 + 0) / 9 = 80, green (720 + 180) / 9 = 100, blue (720 +
    // 255) / 9 = 108. A third of the way: 0 + 26 = 0x1A, 180 - 26 = 0x9A, 255 - 49 = 0xCE.
    EXPECT_EQ(b.Pixel(1, 1), 0xFF1A9ACEu);
    // A fully transparent picture has no mean anywhere: nothing changes.
    TBitmap32 clear(9, 9, 0x00FF0000);
    // Every window here has N = 0, so neither filter has a mean to apply.
    ka::Denoise(clear, 3, 50);
    ka::Soften(clear, 3);
    EXPECT_EQ(clear.Pixel(4, 4), 0x00FF0000u);
}

TEST(Sharpen, SeparableFormIsBitExactToTheDirectSum)
{
    ExpectMatches([](TBitmap32& b) { ka::SharpenPass(b); }, SharpenReference, "sharpen");
    TBitmap32 flat(50, 50, 0x80A0B0C0);
    // A flat picture gives 16 * v / 16 = v in every channel, at the corner and in the middle
    // alike, alpha 0x80 included.
    ka::SharpenPass(flat);
    EXPECT_EQ(flat.Pixel(0, 0), 0x80A0B0C0u);
    EXPECT_EQ(flat.Pixel(25, 25), 0x80A0B0C0u);
}

} // namespace
