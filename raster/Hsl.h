#pragma once
// The one conversion between RGB and hue/saturation/lightness used by the
// blend modes, the catalogue's tint colours and the hue turn.
//
// Hue is in degrees (any value; it is taken modulo 360), saturation and
// lightness in 0..1. Grey has hue 0 and saturation 0. Channels are rounded
// to nearest with halves to even, so an 8-bit colour converted there and
// back is the same colour.

#include "common/Color32.h"

namespace ka {

struct THsl {
    double H = 0;
    double S = 0;
    double L = 0;
};

THsl RgbToHsl(TColor32 C);
// The colour with Alpha as its alpha.
TColor32 HslToRgb(const THsl& Hsl, std::uint8_t Alpha = 255);

// The fully saturated colour of hue H at lightness 0.5, opaque:
// HslColor(210) is (0, 128, 255).
TColor32 HslColor(double H);

} // namespace ka
