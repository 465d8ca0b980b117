#pragma once
// 32-bit uncompressed BMP with its alpha channel: the form in which the
// program's packages and documents keep pictures with transparency. Qt's
// reader drops the alpha of such files, so they are read here.

#include "raster/Bitmap32.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QByteArray>

#include <optional>

namespace ka {

// The pixels of a 32-bit BI_RGB or BI_BITFIELDS (with the usual masks) BMP
// file, alpha as stored; rows bottom-up for a positive height, top-down for
// a negative one. nullopt for anything else, a damaged file or one of more
// than MaxPixels pixels (by default the limit of pictures the program opens).
std::optional<TBitmap32> DecodeBmp32WithAlpha(const QByteArray& File, qint64 MaxPixels = MaxImagePixels);

// A 32-bit BI_RGB BMP file of the bitmap, bottom-up, alpha in the fourth byte.
QByteArray EncodeBmp32WithAlpha(const TBitmap32& Bitmap);

} // namespace ka
