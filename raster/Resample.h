#pragma once
// Resampling: every folder scales pictures through these.

#include "raster/Bitmap32.h"

enum class TResampler {
    Nearest, // nearest pixel
    Draft,   // box average when shrinking, bilinear when enlarging
    Linear,  // bilinear; when shrinking the tent widens with the scale
};

// Dst := Src scaled to DstWidth x DstHeight (Dst is resized; an empty Src
// or size gives an empty Dst). Dst must not be Src. Each axis is resampled
// on its own (one may shrink while the other grows); past the edges the edge
// pixels repeat. Averages weigh colour by alpha, so transparent pixels lower
// the alpha of their neighbours but never darken their colour.
void StretchBitmap(const TBitmap32& Src, TBitmap32& Dst, int DstWidth, int DstHeight, TResampler Resampler);

// Bilinear sample at (X, Y) with pixel centres on whole coordinates;
// outside the bitmap the neighbours are transparent, so edges fade out.
TColor32 SampleBilinear(const TBitmap32& Src, float X, float Y);
