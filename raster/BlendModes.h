#pragma once
// The blend overlay: a layer F drawn over the work bitmap B with one of 28
// blend modes, in integer arithmetic.
//
// Per pixel, with m the layer's master alpha: c = m * alpha(F) / 256, and
// each colour channel becomes B + (X - B) * c / 256, where X is the mode's
// value for that channel; B's alpha is kept. The step (X - B) * c / 256
// truncates towards zero, so moving a channel down is exactly as large as
// moving it up by the same distance (inverted pictures give inverted
// results). Since c is at most 254, a fully opaque layer moves B to within
// a level of X, not all the way: opaque black over white in "Normal" gives
// 2, opaque white over black 253.
//
// Per-channel values (F and B the channels, every division an integer
// division of non-negative numbers, so flooring and truncating agree):
//   0 Normal       F                    14 Average      (F + B) / 2
//   1 Multiply     F*B/256              15 Difference   |F - B|
//   2 Screen       255 - (255-F)(255-B)/256
//   3 Overlay      B < 128 ? F*B/128 : 255 - (255-F)(255-B)/128
//   4 Reflect      F = 255 ? 255 : min(255, B*B/(255-F))
//   5 Soft Light   M + (S - M)*B/256, M the multiply and S the screen value
//   6 Bright Light round(sqrt(F*B))
//   7 Hard Light   like Overlay with the test on F
//   8 Color Dodge  F = 255 ? 255 : min(255, B*256/(255-F))
//   9 Color Burn   F = 0 ? 0 : max(0, 255 - (255-B)*256/F)
//  10 Lighten max  11 Darken min  12 Additive min(255, F+B)
//  13 Subtractive  max(0, F + B - 256)
//  16 Exclusion    F + B - F*B/128      17 Negation 255 - |255 - F - B|
//  18 Glow         B = 255 ? 255 : min(255, F*F/(255-B))
//  19 Heat         B = 0 ? 0 : 255 - min(255, (255-F)^2/B)
//  20 Freeze       F = 0 ? 0 : 255 - min(255, (255-B)^2/F)
//  21 Red, 22 Green, 23 Blue: that channel taken from F, the others kept
//  24 Hue, 25 Saturation, 26 Lightness: B's HSL with that part taken from F
//  27 Custom BlendMap: X looked up by (F, B) in a caller's map; without one
//     it is "Normal".

#include "raster/Bitmap32.h"

#include <array>
#include <cstdint>

namespace ka {

enum class TBlendMode {
    bmNormal, bmMultiply, bmScreen, bmOverlay, bmReflect, bmSoftLight, bmBrightLight, bmHardLight,
    bmColorDodge, bmColorBurn, bmLighten, bmDarken, bmAdditive, bmSubtractive, bmAverage, bmDifference,
    bmExclusion, bmNegation, bmGlow, bmHeat, bmFreeze, bmRed, bmGreen, bmBlue, bmHue, bmSaturation,
    bmLightness, bmCustom,
};
inline constexpr int BlendModeCount = 28;

// The names in list order, as the blend-mode effect shows them.
const char* BlendModeName(TBlendMode Mode);

// X for every pair: Map[F * 256 + B].
using TBlendMap = std::array<std::uint8_t, 256 * 256>;

// The colour X the mode gives for layer colour F over B (alpha: B's).
TColor32 BlendModeColor(TColor32 F, TColor32 B, TBlendMode Mode, const TBlendMap* Custom = nullptr);
// One pixel of the overlay: B moved towards X by F's alpha and Master.
TColor32 OverlayPixel(TColor32 F, TColor32 B, TBlendMode Mode, std::uint8_t Master = 255,
                      const TBlendMap* Custom = nullptr);

// Work := Layer drawn over Work pixel by pixel (the sizes must match; a
// layer of another size changes nothing).
void OverlayBitmap(TBitmap32& Work, const TBitmap32& Layer, TBlendMode Mode, std::uint8_t Master = 255,
                   const TBlendMap* Custom = nullptr);
// Work := a layer filled with Color (its alpha included) drawn over Work.
void OverlayColor(TBitmap32& Work, TColor32 Color, TBlendMode Mode, const TBlendMap* Custom = nullptr);

} // namespace ka
