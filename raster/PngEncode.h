#pragma once
// PNG files written small and fast: the picture is stored in the smallest
// colour type that holds it exactly (a palette of up to 256 colours, grey,
// RGB, each with alpha only when some pixel is not opaque), every row gets
// the PNG filter that suits it, and libdeflate compresses.

#include "raster/Bitmap32.h"

#include <QtCore/QByteArray>

namespace ka {

// The colour types of the PNG format, as stored in the IHDR chunk.
enum class TPngColorType : std::uint8_t { pcGrey = 0, pcRgb = 2, pcPalette = 3, pcGreyAlpha = 4, pcRgba = 6 };

// A PNG file of the bitmap; reading it back gives the same pixels. Without
// WithAlpha every pixel is written opaque with its colour kept. Bitmap must
// not be empty. Throws std::bad_alloc when memory runs out.
QByteArray EncodePng(const TBitmap32& Bitmap, bool WithAlpha);

} // namespace ka
