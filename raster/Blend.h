#pragma once
// Combining one straight-alpha colour F (foreground) with another, B
// (background), under a master alpha M (0..255). Every folder blends through
// these; all results are rounded to the nearest integer.
//
// Let f = alpha(F) * M / 255, the effective coverage of F (0..255).
//
// Blend (cmBlend): B keeps its alpha, only its colour moves towards F:
//     colour = (F * f + B * (255 - f)) / 255    alpha = alpha(B)
//   This is right for opaque backgrounds; on a transparent background the
//   colour changes but stays invisible.
//
// Merge (cmMerge): Porter-Duff "F over B" in straight alpha, right for
// backgrounds of any alpha (transparent canvases, layers saved as PNG):
//     alpha  = f + b - f * b / 255            with b = alpha(B)
//     colour = (F * f + B * b * (255 - f) / 255) / alpha
//   Half-transparent red merged onto fully transparent stays the same red at
//   the same alpha; on an opaque B merge gives the same result as blend.
//
// For both, f = 0 leaves B untouched (transparent white stays transparent
// white) and f = 255 gives F (with B's alpha in blend).

#include "raster/Bitmap32.h"

#include <cstdint>

namespace ka {

TColor32 BlendPixel(TColor32 F, TColor32 B, std::uint8_t M = 255);
TColor32 MergePixel(TColor32 F, TColor32 B, std::uint8_t M = 255);
TColor32 CombinePixel(TColor32 F, TColor32 B, std::uint8_t M, TCombineMode Mode);

// Dst[i] := combine(Src[i], Dst[i]) for Count pixels.
void CombineRow(const TColor32* Src, TColor32* Dst, int Count, std::uint8_t M, TCombineMode Mode);
// Dst[i] := combine(Color, Dst[i]) for Count pixels.
void CombineColorRow(TColor32 Color, TColor32* Dst, int Count, TCombineMode Mode);
// Dst[i] := combine(Color, Dst[i]) under master alpha Coverage[i]: how
// anti-aliased shapes are laid onto a bitmap.
void CombineCoverageRow(TColor32 Color, const std::uint8_t* Coverage, TColor32* Dst, int Count, TCombineMode Mode);

} // namespace ka
