#pragma once
// One sharpen pass: the 3 x 3 convolution
//     -1 -2 -1
//     -2 28 -2   / 16
//     -1 -2 -1
// on all four channels, samples outside the bitmap replaced by the centre
// pixel, the sum divided by 16 (floored) and clamped to 0..255.
//
// The kernel is 32 x centre less the separable (1 2 1) x (1 2 1) sum, so
// inside the picture it runs as two passes of (1 2 1) on 16-bit lanes;
// the one-pixel border, where the centre stands in for missing samples,
// takes the direct sum. Both give the same result bit for bit.

#include "raster/Bitmap32.h"

namespace ka {

void SharpenPass(TBitmap32& Work);

} // namespace ka
