/*
 * Builds one 256-entry lookup table per channel from the midtone push and maps each pixel's R, G
 * and B through it. When luminosity is preserved, each changed pixel then gets back its original
 * HSL lightness.
 */
#include "raster/ColorBalance.h"

#include "common/KaMath.h"
#include "raster/EffectMath.h"
#include "raster/EffectRows.h"
#include "raster/Hsl.h"
#include "raster/PixelMath.h"

#include <algorithm>

namespace ka {

namespace {

// Level v after a midtone push by Amount.
int Push(int V, int Amount)
{
    // t is -1 at level 0 and 1 at 254, so the weight is 0 there. Level 255 gives a weight just
    // below 0, which std::max clamps to 0. At v = 127 and Amount 100 the level becomes 127 + 66.7,
    // rounded to 194.
    const double t = (V - 127.0) / 127.0;
    const double weight = std::max(0.0, 0.667 * (1.0 - t * t));
    return ClampLevel(RoundToInt(V + std::clamp(Amount, -100, 100) * weight));
}

} // namespace

void ApplyColorBalance(TBitmap32& Work, const TColorBalance& Balance)
{
    if (Balance.IsIdentity())
        return;
    std::uint8_t levels[3][256];
    const int amounts[3] = {Balance.CyanRed, Balance.MagentaGreen, Balance.YellowBlue};
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
            levels[c][v] = std::uint8_t(Push(v, amounts[c]));
    ForEachPixel(Work, [&](TColor32 C) {
        const TColor32 pushed =
            PackColor(C >> 24, levels[0][RedOf(C)], levels[1][GreenOf(C)], levels[2][BlueOf(C)]);
        if (!Balance.PreserveLuminosity || pushed == C)
            return pushed;
        THsl hsl = RgbToHsl(pushed);
        hsl.L = RgbToHsl(C).L;
        return HslToRgb(hsl, AlphaOf(C));
    });
}

} // namespace ka
