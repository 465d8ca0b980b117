/*
 * Converts between 8-bit RGB and hue/saturation/lightness. RGB to HSL works from the largest and
 * smallest channel. HSL to RGB builds the colour from chroma, a secondary component and a
 * lightness offset, chosen by the 60-degree sector of the hue.
 */
#include "raster/Hsl.h"

#include "common/KaMath.h"

#include <algorithm>
#include <cmath>

namespace ka {

THsl RgbToHsl(TColor32 C)
{
    const int r = RedOf(C), g = GreenOf(C), b = BlueOf(C);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const int sum = mx + mn, d = mx - mn;
    THsl hsl;
    // Lightness is the mean of the extremes over 255. For (255, 128, 0), sum = 255, so L = 0.5 and
    // d = 255.
    hsl.L = sum / 510.0;
    if (d == 0)
        return hsl;
    // The divisor is the largest chroma possible at this lightness. For sum 255 it is 255, so S =
    // 1.
    hsl.S = double(d) / (sum <= 255 ? sum : 510 - sum);
    double h;
    if (mx == r)
        h = double(g - b) / d;
    else if (mx == g)
        h = 2.0 + double(b - r) / d;
    else
        h = 4.0 + double(r - g) / d;
    // When red leads and blue exceeds green, h is negative and is wrapped by adding 360 degrees.
    hsl.H = h < 0 ? h * 60.0 + 360.0 : h * 60.0;
    return hsl;
}

TColor32 HslToRgb(const THsl& Hsl, std::uint8_t Alpha)
{
    const double s = std::clamp(Hsl.S, 0.0, 1.0), l = std::clamp(Hsl.L, 0.0, 1.0);
    const double chroma = (1.0 - std::abs(2.0 * l - 1.0)) * s;
    double h = std::fmod(Hsl.H, 360.0);
    if (h < 0)
        h += 360.0;
    h /= 60.0;
    const double x = chroma * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    const double m = l - chroma / 2.0;
    double r = 0, g = 0, b = 0;
    // The cap at sector 5 catches h landing exactly on 6.0 when a tiny negative hue is wrapped to
    // 360.
    switch (std::min(int(h), 5)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
    }
    const auto level = [m](double v) { return std::uint8_t(std::clamp(RoundToInt((v + m) * 255.0), 0, 255)); };
    return Color32(level(r), level(g), level(b), Alpha);
}

TColor32 HslColor(double H)
{
    return HslToRgb({H, 1.0, 0.5});
}

} // namespace ka
