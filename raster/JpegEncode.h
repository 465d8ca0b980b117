#pragma once
// JPEG files through libjpeg: full colour resolution (4:4:4) at quality 90
// and above, so coloured text stays sharp, chroma halved both ways (4:2:0)
// below; pictures that are all grey are stored with one channel.

#include "raster/Bitmap32.h"

#include <QtCore/QByteArray>

#include <optional>

namespace ka {

// Quality from 0 to 100 below which chroma is subsampled.
constexpr int FullChromaQuality = 90;

// The JPEG file of the bitmap, alpha dropped; nothing when the picture is
// empty or the encoder fails (out of memory).
std::optional<QByteArray> EncodeJpegBytes(const TBitmap32& Bitmap, int Quality);

} // namespace ka
