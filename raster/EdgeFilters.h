#pragma once
// Filters that work from the picture's edges: the vignette and glow-frame
// alphas of the effect layers, fading and bevelling. Edge bits: 1 left,
// 2 top, 4 right, 8 bottom. None of them divides by a size that can be 0:
// a size of 0 or a picture too small for the band leaves the picture alone.

#include "raster/Bitmap32.h"

namespace ka {

inline constexpr int EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8, AllEdges = 15;

// alpha := min(alpha, round(255 x d x Range / (100 x D))), d the pixel's
// distance from the centre and D the corner's (pixel centres at +0.5, so D
// is never 0): transparent in the middle, growing towards the corners.
void VignetteAlpha(TBitmap32& Layer, int Range);

// The alpha of a glow along the four edges: g = round(Range/100 x 255 x
// Intensity/100) at the edge, fading to nothing over t = round(Range/100 x
// min(w, h)/2 x 0.95) pixels. Alphas within t of an edge are multiplied by
// 255 - g + round(k g / t) (k the distance from the edge, once per edge),
// then every alpha is inverted. With t < 2 the layer becomes transparent
// (no glow).
void GlowFrameAlpha(TBitmap32& Layer, int Range, int Intensity);

// Alpha fades to the chosen edges over Size pixels (at most the smaller
// side): k pixels from an edge, alpha := round(round(255 (k+1) / (Size+1))
// x alpha / 255), once per edge.
void Fade(TBitmap32& Work, int Size, int Edges);

// A raised border: Size := min(Size, w/2, h/2, 100); left and top bands are
// lightened, right and bottom ones darkened, by 155 - round(155 k / Size) at
// k pixels from the edge. Bands meet on the diagonals; a pixel as near to
// two chosen edges takes the first of left, top, right, bottom.
void Bevel(TBitmap32& Work, int Size, int Edges);

} // namespace ka
