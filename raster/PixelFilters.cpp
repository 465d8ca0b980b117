/*
 * The per-pixel filters. The level filters build a 256-entry table once through MapLevels and
 * apply it. Hue, saturation, grey, invert and alpha filters run a function on each pixel, and
 * noise runs one on each row.
 */
#include "raster/PixelFilters.h"

#include "raster/EffectMath.h"
#include "raster/EffectRandom.h"
#include "raster/EffectRows.h"
#include "raster/Hsl.h"
#include "raster/PixelMath.h"

#include <algorithm>

namespace ka {

namespace {

template <class LevelFn>
void MapLevels(TBitmap32& Work, bool OnlyVisible, LevelFn Fn)
{
    // The table is filled once per call and each entry clamped, so Fn may return values outside
    // 0..255.
    std::uint8_t levels[256];
    for (int v = 0; v < 256; ++v)
        levels[v] = std::uint8_t(ClampLevel(Fn(v)));
    ApplyLevels(Work, levels, OnlyVisible);
}

// The saturation step: each channel moved away from (or towards) the
// lightness L by K/255 of its distance.
inline int Saturate(int V, int L, int K)
{
    return ClampLevel(V + K * (V - L) / 255);
}

} // namespace

void BrightnessContrast(TBitmap32& Work, int Brightness, int Contrast)
{
    if (Brightness == 0 && Contrast == 0)
        return;
    MapLevels(Work, false, [Brightness, Contrast](int V) {
        V = ClampLevel(V + Brightness);
        // Example: contrast 100 with V 200 gives d = 7300 / 255 = 28, so 228. With V 50, d = 30,
        // so 20. At V 127, d is 0.
        const int d = Contrast * std::abs(127 - V) / 255;
        return V >= 128 ? V + d : V - d;
    });
}

void Brightness(TBitmap32& Work, int Amount)
{
    BrightnessContrast(Work, Amount, 0);
}

void Contrast(TBitmap32& Work, int Amount)
{
    BrightnessContrast(Work, 0, Amount);
}

void Lightness(TBitmap32& Work, int Amount)
{
    const int b = PercentToLevel(std::clamp(Amount, -100, 100));
    if (b == 0)
        return;
    // Example: b 51 with V 100 gives 100 + 51 * 155 / 255 = 131.
    MapLevels(Work, true, [b](int V) { return b < 0 ? V + b * V / 255 : V + b * (255 - V) / 255; });
}

void HueSaturation(TBitmap32& Work, int Hue, int Saturation)
{
    Hue %= 360;
    // 255 would divide by zero below; beyond it nothing more can change.
    Saturation = std::clamp(Saturation, -255, 254);
    if (Hue == 0 && Saturation == 0)
        return;
    ForEachPixel(Work, [Hue, Saturation](TColor32 C) {
        const int mx = std::max({RedOf(C), GreenOf(C), BlueOf(C)});
        const int mn = std::min({RedOf(C), GreenOf(C), BlueOf(C)});
        if (mx == mn)
            return C;
        const int sum = mx + mn, l = sum / 2;
        // d is the HSL saturation on a 0..255 scale. Greys, whose divisor could be 0, have already
        // returned.
        const int d = (mx - mn) * 255 / (sum > 255 ? 510 - sum : sum);
        if (Hue != 0) {
            // Turned through the exact HSL of the pixel rather than the
            // integer l and d, which would lose a level (pure red turned
            // by 120 degrees would give (0, 254, 0)).
            THsl hsl = RgbToHsl(C);
            hsl.H += Hue;
            C = HslToRgb(hsl, AlphaOf(C));
        }
        if (Saturation == 0)
            return C;
        // A positive Saturation sets k = 65025 / (255 - Saturation) - 255, or uses d in place of
        // 255 - Saturation once Saturation + d reaches 255. A negative Saturation is used as k
        // directly. Example: Saturation 127 with d 50 gives k = 508 - 255 = 253, so V 200 around l
        // 150 becomes 249.
        const int k = Saturation > 0 ? 65025 / (Saturation + d < 255 ? 255 - Saturation : d) - 255 : Saturation;
        return PackColor(C >> 24, Saturate(RedOf(C), l, k), Saturate(GreenOf(C), l, k), Saturate(BlueOf(C), l, k));
    });
}

void Grayscale(TBitmap32& Work)
{
    ForEachPixel(Work, [](TColor32 C) {
        // The weights sum to 256, so white stays 255.
        const TColor32 v = (RedOf(C) * 61 + GreenOf(C) * 174 + BlueOf(C) * 21) >> 8;
        return (C & 0xFF000000u) | (v << 16) | (v << 8) | v;
    });
}

void Invert(TBitmap32& Work)
{
    ForEachPixel(Work, [](TColor32 C) { return C ^ 0x00FFFFFFu; });
}

void AddNoise(TBitmap32& Work, int Range, bool Monochrome, std::uint32_t Seed)
{
    if (Range <= 0)
        return;
    const std::uint64_t seed = EffectSeed(Seed);
    const int half = Range / 2;
    ForEachRow(Work, [&](int Y, TColor32* Row, int Width) {
        // Each row draws from its own generator seeded by the row index, so the noise does not
        // depend on how the rows are split.
        TEffectRandom random(seed, std::uint64_t(Y));
        for (int x = 0; x < Width; ++x) {
            const TColor32 c = Row[x];
            if ((c >> 24) == 0)
                continue;
            const int r = random.Below(Range) - half;
            const int g = Monochrome ? r : random.Below(Range) - half;
            const int b = Monochrome ? r : random.Below(Range) - half;
            Row[x] = PackColor(c >> 24, ClampLevel(RedOf(c) + r), ClampLevel(GreenOf(c) + g),
                               ClampLevel(BlueOf(c) + b));
        }
    });
}

void ScaleAlpha(TBitmap32& Work, std::uint8_t Alpha)
{
    // Div255 rounds the product, so alpha 255 keeps each pixel's alpha unchanged.
    ForEachPixel(Work, [Alpha](TColor32 C) { return (C & 0x00FFFFFFu) | (Div255((C >> 24) * Alpha) << 24); });
}

} // namespace ka
