#pragma once
// Redaction: covering an area so that what was there cannot be recovered
// from the pixels, either with one solid colour or with a coarse mosaic.

#include "raster/Bitmap32.h"

class TPixelRegion;

namespace ka {

enum class TRedactStyle { Solid, Mosaic };

// Blocks smaller than this would leave large text readable.
inline constexpr int MinRedactBlock = 16;

struct TRedactParams {
    TRedactStyle Style = TRedactStyle::Solid;
    // The solid colour; painted opaque, as a translucent cover would let
    // the pixels beneath show through.
    TColor32 Color = 0xFF000000u;
    // The mosaic's block size; raised to MinRedactBlock.
    int Block = MinRedactBlock;
};

// Covers every pixel of Area within Bmp. A mosaic averages alpha too.
void RedactPixels(TBitmap32& Bmp, const TPixelRegion& Area, const TRedactParams& Params);

} // namespace ka
