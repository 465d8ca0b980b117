#pragma once
// Filters that look at the mean colour of a square window around each
// pixel: (2 Radius + 1)^2 pixels, clipped at the picture's edges, counting
// only pixels that are not fully transparent. The window sums are kept as
// running sums (per column down the picture, then along each row), so the
// cost per pixel does not grow with the radius. Means are integer divisions
// (floored); alpha is kept.

#include "raster/Bitmap32.h"

namespace ka {

// Visible pixels move a third of the way to their window's mean:
// v += (mean - v) / 3, truncated. Pictures smaller than 3 x 3 are left alone.
void Soften(TBitmap32& Work, int Radius);

// A pixel whose R, G or B lies within Threshold of its window mean takes
// the means for all three. Pixels whose window holds nothing visible stay.
void Denoise(TBitmap32& Work, int Radius, int Threshold);

} // namespace ka
