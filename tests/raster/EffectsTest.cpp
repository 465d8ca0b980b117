/*
 * Tests the effect catalogue through RunEffect, and AdjustImage. Defaults builds each effect's
 * parameters from its catalogue entry, so every listed effect can run on tiny or empty pictures.
 * Only catalogue modes run: others return false and leave the picture alone. Other tests pin down
 * cases that change nothing, percentage-to-level rounding, clamping of out-of-range values,
 * stretching of a style picture, and repeatable seeded noise. AdjustImage must skip zero amounts
 * and move colour balance as shown.
 */
#include "raster/EffectCatalogue.h"
#include "raster/Effects.h"
#include "raster/PixelFilters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>


namespace {

// The seed is fixed, so two calls of the same size give identical pictures; alpha is forced to
// 255.
TBitmap32 Photo(int Width, int Height)
{
    TBitmap32 b(Width, Height);
    std::minstd_rand random(11);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            b.SetPixel(x, y, TColor32(random()) | 0xFF000000u);
    return b;
}

// Same compares sizes, then the first Width x Height x 4 bytes of each bitmap.
bool Same(const TBitmap32& A, const TBitmap32& B)
{
    return A.Width() == B.Width() && A.Height() == B.Height() &&
           std::memcmp(A.Bits(), B.Bits(), size_t(A.Width()) * A.Height() * 4) == 0;
}

ka::TEffectParams Defaults(const ka::TEffectInfo& Info)
{
    ka::TEffectParams p;
    // Each parameter the catalogue lists for the effect is set to its default through the field it
    // names.
    for (const ka::TEffectParam& param : Info.Params)
        ka::SetFieldValue(p, param.Field, param.Default);
    // Seed is fixed so that random effects repeat.
    p.Seed = 1;
    return p;
}

TEST(Effects, EveryEffectRunsOnTinyAndEmptyPictures)
{
    // Sizes where bands, windows and means have nothing or one pixel to
    // work with; none may divide by zero or loop forever.
    const TBitmap32 mask(4, 4, 0xFF808080);
    for (const ka::TEffectInfo& info : ka::EffectCatalogue())
        for (const auto& [w, h] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{1, 6}, std::pair{6, 1}, std::pair{3, 3}}) {
            TBitmap32 work = Photo(w, h);
            // The 4 x 4 mask differs in size from every work picture passed with it.
            EXPECT_TRUE(ka::RunEffect(work, info.Mode, Defaults(info), &mask)) << info.Name;
            EXPECT_EQ(work.Width(), w);
        }
}

TEST(Effects, OnlyCatalogueEffectsRun)
{
    const TBitmap32 before = Photo(8, 8);
    for (const TEffectMode mode : {TEffectMode::emNone, TEffectMode::emColorAdjust, TEffectMode::emRotate,
                                   TEffectMode::emRedEye}) {
        TBitmap32 work = before;
        // Modes outside the catalogue return false and must leave the picture untouched.
        EXPECT_FALSE(ka::RunEffect(work, mode, {}));
        EXPECT_TRUE(Same(work, before));
    }
}

TEST(Effects, EffectsThatLeaveThePictureAlone)
{
    const TBitmap32 before = Photo(20, 10);
    struct TCase {
        const char* Name;
        TEffectMode Mode;
        ka::TEffectParams Params;
    };
    // {} leaves every parameter at zero; the named fields set only what each case needs.
    const TCase cases[] = {
        {"attemper at 0 overlays blue at alpha 0", TEffectMode::emAttemper, {}},
        {"increase light at 0", TEffectMode::emIncreaseLight, {}},
        {"fade without edges", TEffectMode::emFade, {.Value = 40}},
        {"style without its picture", TEffectMode::emStyleSnow, {.Value = 100}},
    };
    for (const TCase& c : cases) {
        TBitmap32 work = before;
        EXPECT_TRUE(ka::RunEffect(work, c.Mode, c.Params));
        EXPECT_TRUE(Same(work, before)) << c.Name;
    }
}

TEST(Effects, PercentagesBecomeLevelsExactly)
{
    // 50 % is alpha 128 (round(127.5)), not 127.
    const TBitmap32 before = Photo(6, 6);
    TBitmap32 effect = before, direct = before;
    ka::RunEffect(effect, TEffectMode::emIncreaseLight, {.Value = 50});
    // The value-50 effect must equal a soft-light overlay of white at alpha 0x80.
    ka::OverlayColor(direct, 0x80FFFFFF, ka::TBlendMode::bmSoftLight);
    EXPECT_TRUE(Same(effect, direct));
}

TEST(Effects, ValuesOutsideTheRangeActAsItsEnds)
{
    const TBitmap32 before = Photo(12, 12);
    TBitmap32 high = before, five = before;
    ka::RunEffect(high, TEffectMode::emSharpen, {.Value = 1000000});
    ka::RunEffect(five, TEffectMode::emSharpen, {.Value = 5});
    // The value is clamped to its range, so 1000000 must act exactly as 5.
    EXPECT_TRUE(Same(high, five));
    TBitmap32 mode = before, normal = before;
    ka::RunEffect(mode, TEffectMode::emBlendMode, {.Value = 100, .Color = 0xFF102030, .BlendMode = 99});
    // BlendMode 99 is clamped to 27, the custom map, which draws as Normal without a map.
    ka::RunEffect(normal, TEffectMode::emBlendMode, {.Value = 100, .Color = 0xFF102030, .BlendMode = 27});
    EXPECT_TRUE(Same(mode, normal)) << "the last mode, the custom map, draws as Normal without a map";
}

TEST(Effects, StylePictureIsStretchedOverTheWork)
{
    TBitmap32 work(8, 6, 0xFF404040);
    const TBitmap32 white(2, 2, 0xFFFFFFFF);
    // The 2 x 2 white style picture must cover the 8 x 6 work, so corner (7, 5) is blended as
    // well: 64 + trunc(191 x 254 / 256) = 64 + 189 = 253.
    ka::RunEffect(work, TEffectMode::emStyleSunny, {.Value = 100}, &white);
    // Screen with white at alpha 255 (c = 254): 64 + trunc(191 x 254 / 256).
    EXPECT_EQ(work.Pixel(7, 5), 0xFFFDFDFDu);
}

TEST(Effects, SeededRunsRepeatOnLargePictures)
{
    // Split over threads, the noise still follows the seed alone.
    const TBitmap32 before = Photo(800, 400);
    TBitmap32 a = before, b = before;
    // Both runs use seed 7 on the same 800 x 400 picture and must match byte for byte.
    ka::RunEffect(a, TEffectMode::emLomo, {.Value = 80, .Value2 = 15, .Value3 = 50, .Value4 = 25, .Seed = 7});
    ka::RunEffect(b, TEffectMode::emLomo, {.Value = 80, .Value2 = 15, .Value3 = 50, .Value4 = 25, .Seed = 7});
    EXPECT_TRUE(Same(a, b));
}

TEST(AdjustImage, StepsRunOnlyForAmountsThatAreNotZero)
{
    const TBitmap32 before = Photo(16, 16);
    TBitmap32 work = before;
    // All amounts are zero, so no step may run and the picture stays identical.
    ka::AdjustImage(work, {});
    EXPECT_TRUE(Same(work, before));
    // Contrast 50 % is the contrast filter at level 128.
    TBitmap32 adjusted = before, direct = before;
    // 50 % becomes level round(127.5) = 128, matching the direct Contrast call.
    ka::AdjustImage(adjusted, {.Contrast = 50});
    ka::Contrast(direct, 128);
    EXPECT_TRUE(Same(adjusted, direct));
}

TEST(AdjustImage, ColorBalanceMovesMidtonesAndKeepsLightness)
{
    TBitmap32 b(3, 1);
    b.SetPixel(0, 0, 0xFF000000);
    b.SetPixel(1, 0, 0xFFFFFFFF);
    b.SetPixel(2, 0, 0xFF808080);
    TBitmap32 kept = b;
    // Only red balance moves, without keeping lightness: black and white stay fixed, and mid
    // grey's red rises to 0xC3.
    ka::AdjustImage(b, {.BalanceRed = 100, .PreserveLuminosity = false});
    EXPECT_EQ(b.Pixel(0, 0), 0xFF000000u) << "black has no midtones";
    EXPECT_EQ(b.Pixel(1, 0), 0xFFFFFFFFu);
    // 128 + 100 x 0.667 x (1 - (1/127)^2) = 194.7.
    EXPECT_EQ(b.Pixel(2, 0), 0xFFC38080u);
    ka::AdjustImage(kept, {.BalanceRed = 100, .PreserveLuminosity = true});
    const TColor32 c = kept.Pixel(2, 0);
    EXPECT_GT(ka::RedOf(c), ka::GreenOf(c));
    // With lightness kept, (max + min) / 2 of the grey must stay within 1 of 128 while red rises
    // above green.
    EXPECT_NEAR((std::max({ka::RedOf(c), ka::GreenOf(c), ka::BlueOf(c)}) +
                 std::min({ka::RedOf(c), ka::GreenOf(c), ka::BlueOf(c)})) / 2.0, 128.0, 1.0);
}

} // namespace
