#pragma once
// Texture pictures for the texture fill of objects: one process-wide table,
// so each file is read from disk once however many objects use it.

#include "raster/KaPainter.h"

#include <QtCore/QRectF>
#include <QtCore/QString>

#include <memory>

namespace ka {

// Texture files larger than this are refused before they are read.
constexpr qint64 MaxTextureFileBytes = 64LL * 1024 * 1024;

// The decoded picture of FileName, from the table or read now; null when
// FileName is not an absolute path to a regular file of at most
// MaxTextureFileBytes, or does not decode to a picture within the picture
// limit. Paths are compared exactly. The table keeps the most recently used
// textures only (by count and by memory); a texture dropped from it stays
// valid for whoever still holds it. Safe to call from any thread.
std::shared_ptr<const TBitmap32> FindTexture(const QString& FileName);

// A fill with Texture repeated, its top-left pixel on Origin (drawing
// coordinates). Pixels are mapped into the drawing by ToDrawing, so the
// texture turns with a rotated drawing; the nearest texel is taken.
TFillSource TextureSource(std::shared_ptr<const TBitmap32> Texture, QPointF Origin, const QTransform& ToDrawing);

} // namespace ka
