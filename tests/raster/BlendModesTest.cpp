/*
 * Checks the blend-mode compositing in ka against fixed expected pixels, and checks the HSL
 * conversions. Each mode in ModeCases is run over three layer/work colour pairs at layer alpha 255
 * and 128 through OverlayPixel. OverlayBitmap and OverlayColor must give the same pixel on a 2 x 1
 * work bitmap. Further tests pin down several rules: coverage follows layer alpha and master, the
 * work's alpha is kept, bmCustom reads a caller's TBlendMap and acts as Normal without one, and a
 * layer of another size changes nothing. RgbToHsl and HslToRgb must round-trip.
 */
#include "raster/BlendModes.h"
#include "raster/Hsl.h"

#include <gtest/gtest.h>

#include <random>

using ka::TBlendMode;

namespace {

// Three layer/work pairs; per pair the result at layer alpha 255 and 128.
// Pair 1 has F > B, F < B and the extremes F = 0, B = 255 in one pixel; the
// step truncates towards zero, which pins, in "Normal", blue at 255 - 253 =
// 2 (alpha 255) and green at 180 - 128 = 52, where flooring would give 1
// and 51.
constexpr TColor32 Layers[3] = {0xC83200, 0xFF801E, 0x788CA0};
// Background colours without alpha; the tests OR in 0xFF000000, so every work pixel is opaque.
constexpr TColor32 Works[3] = {0x64B4FF, 0x007FDC, 0xC83C5A};

// Expected holds six RGB results, pair by pair, with alpha 255 before alpha 128. The index is 2 *
// pair + (alpha == 255 ? 0 : 1), so pair 1 at alpha 128 reads Expected[3].
struct TModeCase {
    TBlendMode Mode;
    TColor32 Expected[6];
};

// The bmCustom row equals the bmNormal row because no map is passed here, and without a map the
// custom mode draws as Normal.
constexpr TModeCase ModeCases[] = {
    {TBlendMode::bmNormal, {0xC73402, 0x957481, 0xFD7F20, 0x7E7F7E, 0x798B9F, 0xA1637C}},
    {TBlendMode::bmMultiply, {0x4F2502, 0x5A6D81, 0x00401B, 0x00607C, 0x5E2139, 0x932F4A}},
    {TBlendMode::bmScreen, {0xDDC2FF, 0xA0BBFF, 0xFDBFE0, 0x7E9FDE, 0xE1A7C1, 0xD4718D}},
    {TBlendMode::bmOverlay, {0x9B88FF, 0x7F9EFF, 0x007FC3, 0x007FD0, 0xC6406F, 0xC73E64}},
    {TBlendMode::bmReflect, {0xB49FFF, 0x8CAAFF, 0xFD7FD8, 0x7E7FDA, 0xFE2056, 0xE32E58}},
    {TBlendMode::bmSoftLight, {0x8594FF, 0x74A4FF, 0x007FC5, 0x007FD1, 0xC53E67, 0xC73D60}},
    {TBlendMode::bmBrightLight, {0x8C6002, 0x788A81, 0x007F53, 0x007F98, 0x9C5B77, 0xB24B68}},
    {TBlendMode::bmHardLight, {0xBC4702, 0x907E81, 0xFD7F35, 0x7E7F89, 0xBC4F84, 0xC2456F}},
    {TBlendMode::bmColorDodge, {0xFDDFFF, 0xB0C9FF, 0xFDFEF9, 0x7EBEEA, 0xFE84F0, 0xE360A5}},
    {TBlendMode::bmColorBurn, {0x3A0202, 0x4F5B81, 0x000102, 0x00406F, 0x8B0101, 0xAA1F2E}},
    {TBlendMode::bmLighten, {0xC7B4FF, 0x95B4FF, 0xFD7FDC, 0x7E7FDC, 0xC88B9F, 0xC8637C}},
    {TBlendMode::bmDarken, {0x643402, 0x647481, 0x007F20, 0x007F7E, 0x793C5A, 0xA13C5A}},
    {TBlendMode::bmAdditive, {0xFDE5FF, 0xB0CCFF, 0xFDFEF9, 0x7EBEEA, 0xFEC6F8, 0xE381A9}},
    {TBlendMode::bmSubtractive, {0x2D0202, 0x495B81, 0x000102, 0x00406F, 0x420101, 0x851F2E}},
    {TBlendMode::bmAverage, {0x957480, 0x7C94C0, 0x7E7F7E, 0x3F7FAD, 0xA1637C, 0xB54F6B}},
    {TBlendMode::bmDifference, {0x6483FF, 0x649CFF, 0xFD02BF, 0x7E41CE, 0x514F47, 0x8D4551}},
    {TBlendMode::bmExclusion, {0x8FA1FF, 0x79ABFF, 0xFD7FC8, 0x7E7FD2, 0x868689, 0xA76171}},
    {TBlendMode::bmNegation, {0xD1E5FF, 0x9ACCFF, 0xFDFEF9, 0x7EBEEA, 0xBFC6F8, 0xC481A9}},
    {TBlendMode::bmGlow, {0xFD23FF, 0xB06CFF, 0xFD7F1B, 0x7E7F7C, 0xFE639A, 0xE34F7A}},
    {TBlendMode::bmHeat, {0xE01802, 0xA26681, 0x007F1B, 0x007F7C, 0xA5249A, 0xB7307A}},
    {TBlendMode::bmFreeze, {0x869002, 0x75A281, 0x007FD8, 0x007FDA, 0xE50156, 0xD61F58}},
    {TBlendMode::bmRed, {0xC7B4FF, 0x95B4FF, 0xFD7FDC, 0x7E7FDC, 0x793C5A, 0xA13C5A}},
    {TBlendMode::bmGreen, {0x6434FF, 0x6474FF, 0x007FDC, 0x007FDC, 0xC88B5A, 0xC8635A}},
    {TBlendMode::bmBlue, {0x64B402, 0x64B481, 0x007F20, 0x007F7E, 0xC83C9F, 0xC83C7C}},
    {TBlendMode::bmHue, {0xFD8C66, 0xB0A0B3, 0xDA6102, 0x6D706F, 0x3E81C7, 0x835E90}},
    {TBlendMode::bmSaturation, {0x64B4FF, 0x64B4FF, 0x007FDC, 0x007FDC, 0x996B75, 0xB15367}},
    {TBlendMode::bmLightness, {0x0168C9, 0x338EE4, 0x1D9FFE, 0x0E8FED, 0xCB4B66, 0xC94360}},
    {TBlendMode::bmCustom, {0xC73402, 0x957481, 0xFD7F20, 0x7E7F7E, 0x798B9F, 0xA1637C}},
};

TEST(BlendModes, EveryModeBitExactAtFullAndHalfAlpha)
{
    for (const TModeCase& c : ModeCases) {
        // Tags every failure inside this mode's loop with the mode's name, so one failing pixel of
        // twenty-eight modes can be found.
        SCOPED_TRACE(ka::BlendModeName(c.Mode));
        for (int pair = 0; pair < 3; ++pair)
            for (const int alpha : {255, 128}) {
                // The layer alpha goes into the top byte; 128 tests the partial-coverage path and
                // 255 the full one.
                const TColor32 f = (TColor32(alpha) << 24) | Layers[pair];
                const TColor32 b = 0xFF000000u | Works[pair];
                // The expected alpha is always 0xFF because the work is opaque and its alpha is
                // kept, whatever the layer's alpha.
                const TColor32 expected = 0xFF000000u | c.Expected[2 * pair + (alpha == 255 ? 0 : 1)];
                EXPECT_EQ(ka::OverlayPixel(f, b, c.Mode), expected) << "pair " << pair << " alpha " << alpha;
                // The bitmap and colour paths give the same pixels.
                TBitmap32 viaLayer(2, 1, b), viaColor(2, 1, b);
                // The layer bitmap is the work's size and filled with f, so each work pixel is
                // blended with the same colour as in OverlayPixel; pixel (1, 0) checks beyond the
                // first.
                ka::OverlayBitmap(viaLayer, TBitmap32(2, 1, f), c.Mode);
                ka::OverlayColor(viaColor, f, c.Mode);
                EXPECT_EQ(viaLayer.Pixel(1, 0), expected);
                EXPECT_EQ(viaColor.Pixel(1, 0), expected);
            }
    }
}

TEST(BlendModes, WorkAlphaIsKeptAndCoverageFollowsLayerAndMaster)
{
    // c = master * alpha(F) / 256: a transparent layer or master 0 does nothing.
    const TColor32 work = 0x40123456;
    // Layer alpha 0 gives coverage 0, so the work comes back unchanged, including its alpha 0x40.
    EXPECT_EQ(ka::OverlayPixel(0x00FFFFFF, work, TBlendMode::bmNormal), work);
    // The fifth argument is the master; at 0 an opaque white layer still changes nothing.
    EXPECT_EQ(ka::OverlayPixel(0xFFFFFFFF, work, TBlendMode::bmNormal, 0), work);
    // Only the alpha byte is compared: even an opaque layer in Difference leaves the work's 0x40.
    EXPECT_EQ(ka::OverlayPixel(0xFF000000, work, TBlendMode::bmDifference) >> 24, 0x40u);
    // Master 128 over a full layer is the same as a half layer at master 255.
    EXPECT_EQ(ka::OverlayPixel(0xFFC83200, 0xFF64B4FF, TBlendMode::bmScreen, 128),
              ka::OverlayPixel(0x80C83200, 0xFF64B4FF, TBlendMode::bmScreen));
}

TEST(BlendModes, CustomMapIsLookedUpAndDefaultsToNormal)
{
    // A TBlendMap holds one output byte per (layer, work) channel pair at index f * 256 + b. This
    // one ignores f and inverts the work channel.
    ka::TBlendMap inverse;
    for (int f = 0; f < 256; ++f)
        for (int b = 0; b < 256; ++b)
            inverse[f * 256 + b] = std::uint8_t(255 - b);
    const TColor32 f = 0xFF102030, b = 0xFF405060;
    // BlendModeColor returns the mode's raw colour: 0x40, 0x50, 0x60 become 0xBF, 0xAF, 0x9F
    // through the map, and alpha stays 0xFF.
    EXPECT_EQ(ka::BlendModeColor(f, b, TBlendMode::bmCustom, &inverse), 0xFFBFAF9Fu);
    // Without a map, OverlayPixel treats bmCustom as bmNormal.
    EXPECT_EQ(ka::OverlayPixel(f, b, TBlendMode::bmCustom), ka::OverlayPixel(f, b, TBlendMode::bmNormal));
    TBitmap32 work(1, 1, b);
    ka::OverlayColor(work, f, TBlendMode::bmCustom, &inverse);
    // OverlayColor with the map must match OverlayPixel with the same map at master 255.
    EXPECT_EQ(work.Pixel(0, 0), ka::OverlayPixel(f, b, TBlendMode::bmCustom, 255, &inverse));
}

TEST(BlendModes, LayerOfAnotherSizeChangesNothing)
{
    TBitmap32 work(3, 2, 0xFF112233);
    // The layer is 2 x 3 over a 3 x 2 work; sizes differ, so the white layer must not be drawn at
    // all.
    ka::OverlayBitmap(work, TBitmap32(2, 3, 0xFFFFFFFF), TBlendMode::bmNormal);
    EXPECT_EQ(work.Pixel(2, 1), 0xFF112233u);
}

TEST(Hsl, CatalogueTintsAndRoundTrip)
{
    // HslColor takes a hue in degrees; 480 and -120 check that hues wrap into one turn.
    EXPECT_EQ(ka::HslColor(210), ka::Color32(0, 128, 255));
    EXPECT_EQ(ka::HslColor(50), ka::Color32(255, 212, 0));
    EXPECT_EQ(ka::HslColor(0), ka::Color32(255, 0, 0));
    EXPECT_EQ(ka::HslColor(360 + 120), ka::Color32(0, 255, 0));
    EXPECT_EQ(ka::HslColor(-120), ka::Color32(0, 0, 255));
    // Every colour comes back from HSL unchanged (a sample of them).
    std::minstd_rand random(3);
    // The seed is fixed, so the same 20000 colours are tried on every run.
    for (int i = 0; i < 20000; ++i) {
        // Alpha is forced to 255, so only opaque colours are round-tripped.
        const TColor32 c = TColor32(random()) | 0xFF000000u;
        // ASSERT stops at the first mismatch rather than reporting thousands.
        ASSERT_EQ(ka::HslToRgb(ka::RgbToHsl(c)), c);
    }
}

} // namespace
