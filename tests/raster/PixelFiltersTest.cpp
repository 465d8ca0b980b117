/*
 * Tests the per-pixel filters on TBitmap32 and ka::PercentToLevel. Most cases pass a single pixel
 * through the Filtered helper and compare the exact 0xAARRGGBB result, with the arithmetic for the
 * less obvious ones worked out beside them. Further tests check that saturation at its upper limit
 * matches the value just below it. AddNoise is checked to stay within range, to leave transparent
 * pixels alone, to repeat for a fixed seed and to vary under seed 0.
 */
#include "raster/EffectMath.h"
#include "raster/PixelFilters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace {

// Runs a filter on a 1 x 1 bitmap of the given colour and returns the single resulting pixel.
TColor32 Filtered(TColor32 C, const std::function<void(TBitmap32&)>& Filter)
{
    TBitmap32 b(1, 1, C);
    Filter(b);
    return b.Pixel(0, 0);
}

TEST(EffectMath, PercentToLevelIsExactAndRoundsHalvesToEven)
{
    // 50 x 2.55 is 127.4999... in floating point; exactly it is 127.5 -> 128.
    const int cases[][2] = {{0, 0}, {1, 3}, {10, 26}, {30, 76}, {50, 128}, {100, 255}, {-50, -128}, {-100, -255}};
    for (const auto& c : cases)
        EXPECT_EQ(ka::PercentToLevel(c[0]), c[1]) << c[0];
}

TEST(PixelFilters, LevelFilters)
{
    struct TCase {
        const char* Name;
        std::function<void(TBitmap32&)> Filter;
        TColor32 In, Out;
    };
    // Alpha passes through unchanged except under ScaleAlpha, where 128 brings 0xC8 = 200 down to
    // 0x64 = 100. Brightness moves each channel by the raw amount: 100 - 20 = 80 and 20 - 20 = 0,
    // while 10 - 20 is held at 0. Invert takes each colour channel from 255, so 100 becomes 155.
    const TCase cases[] = {
        // d = 60 |127 - v| / 255: 200 + 17, 50 - 18, 128 and 127 stay.
        {"contrast up", [](TBitmap32& b) { ka::Contrast(b, 60); }, 0xFFC83280, 0xFFD92080},
        {"contrast 127 stays", [](TBitmap32& b) { ka::Contrast(b, 60); }, 0xFF7F7F7F, 0xFF7F7F7F},
        // A negative amount pulls towards the middle: 255 - 128, 0 + 127.
        {"contrast down", [](TBitmap32& b) { ka::Contrast(b, -255); }, 0x80FF0000, 0x807F7F7F},
        {"brightness clamps", [](TBitmap32& b) { ka::Brightness(b, -20); }, 0xFF0A6414, 0xFF005000},
        // b = round(-127.5) = -128: 200 - trunc(128 x 200 / 255) = 200 - 100.
        {"lightness down", [](TBitmap32& b) { ka::Lightness(b, -50); }, 0xFFC8C8C8, 0xFF646464},
        // b = 128: 100 + trunc(128 x 155 / 255) = 177.
        {"lightness up", [](TBitmap32& b) { ka::Lightness(b, 50); }, 0xFF646464, 0xFFB1B1B1},
        {"lightness skips transparent", [](TBitmap32& b) { ka::Lightness(b, 50); }, 0x00646464, 0x00646464},
        // l = 125, d = 153, k = -100: channels move 100/255 towards l.
        {"desaturate", [](TBitmap32& b) { ka::HueSaturation(b, 0, -100); }, 0xFFC86432, 0xFFAB6D4F},
        // s + d = 253 < 255, so d := 155 and k = 65025 / 155 - 255 = 164.
        {"saturate", [](TBitmap32& b) { ka::HueSaturation(b, 0, 100); }, 0xFFC86432, 0xFFF85402},
        {"saturation leaves grey", [](TBitmap32& b) { ka::HueSaturation(b, 90, 180); }, 0xFF808080, 0xFF808080},
        {"hue turn", [](TBitmap32& b) { ka::HueSaturation(b, 120, 0); }, 0x80FF0000, 0x8000FF00},
        {"hue turn back", [](TBitmap32& b) { ka::HueSaturation(b, -120, 0); }, 0x80FF0000, 0x800000FF},
        // (100 x 61 + 150 x 174 + 200 x 21) >> 8 = 142.
        {"grayscale", [](TBitmap32& b) { ka::Grayscale(b); }, 0x806496C8, 0x808E8E8E},
        {"invert", [](TBitmap32& b) { ka::Invert(b); }, 0x806496C8, 0x809B6937},
        {"scale alpha", [](TBitmap32& b) { ka::ScaleAlpha(b, 128); }, 0xC8010203, 0x64010203},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Filtered(c.In, c.Filter), c.Out) << c.Name;
}

TEST(PixelFilters, SaturationAtItsLimitDoesNotDivideByZero)
{
    // 254 is the reference; at 255 the filter must produce the same colour rather than fail.
    EXPECT_EQ(Filtered(0xFFC86432, [](TBitmap32& b) { ka::HueSaturation(b, 0, 255); }),
              Filtered(0xFFC86432, [](TBitmap32& b) { ka::HueSaturation(b, 0, 254); }));
}

TEST(PixelFilters, NoiseStaysInRangeAndFollowsTheSeed)
{
    // Large enough to be split over threads.
    TBitmap32 base(700, 400, 0xFF808080);
    // One fully transparent pixel, checked below to come through without noise.
    base.SetPixel(5, 5, 0x00808080);
    TBitmap32 colour = base, mono = base, again = base;
    ka::AddNoise(colour, 30, false, 42);
    ka::AddNoise(again, 30, false, 42);
    // The same seed on copies of the same picture, once per channel and once monochrome.
    ka::AddNoise(mono, 30, true, 42);
    EXPECT_EQ(colour.Pixel(5, 5), 0x00808080u) << "transparent pixels get no noise";
    bool channelsDiffer = false;
    for (int y = 0; y < base.Height(); ++y)
        for (int x = 0; x < base.Width(); ++x) {
            const TColor32 c = colour.Pixel(x, y), m = mono.Pixel(x, y);
            ASSERT_EQ(c, again.Pixel(x, y)) << "one seed, one picture";
            // An amount of 30 must keep every channel within 15 below and 14 above the grey level
            // 128, so values run from 113 to 142.
            for (const int v : {int(ka::RedOf(c)), int(ka::GreenOf(c)), int(ka::BlueOf(c)), int(ka::RedOf(m))})
                ASSERT_TRUE(v >= 128 - 15 && v < 128 + 15) << v;
            ASSERT_TRUE(ka::RedOf(m) == ka::GreenOf(m) && ka::GreenOf(m) == ka::BlueOf(m));
            // Colour noise must make red and green differ somewhere, so the channels are not all
            // drawn alike.
            channelsDiffer |= ka::RedOf(c) != ka::GreenOf(c);
        }
    EXPECT_TRUE(channelsDiffer);
    // Seed 0: a fresh picture every run.
    TBitmap32 first = base, second = base;
    ka::AddNoise(first, 30, false, 0);
    ka::AddNoise(second, 30, false, 0);
    // Compares the whole pixel buffers at four bytes per pixel; two runs with seed 0 must not
    // match.
    EXPECT_NE(std::memcmp(first.Bits(), second.Bits(), size_t(700) * 400 * 4), 0);
}

} // namespace
