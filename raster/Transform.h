#pragma once
// Affine and projective transformations of a whole bitmap, sampled
// bilinearly with transparent edges (raster/Resample.h).
//
// Transforms work in area coordinates, as QPainter's do: pixel (x, y)
// covers [x, x + 1) x [y, y + 1), so a bitmap spans (0, 0)-(Width, Height)
// and turning it by 90 degrees about its centre moves whole pixels.

#include "raster/Bitmap32.h"

#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtGui/QTransform>

#include <array>
#include <optional>

namespace ka {

// Draws Src mapped by Transform (Src's area coordinates to Dst's, affine or
// projective) into Dst, inside Dst's clip rectangle. Every destination pixel
// whose centre maps back to within half a pixel of Src's area gets the
// bilinear sample there, drawn the way Src says (raster/BitmapDraw.h):
// dmOpaque writes the sample, edge pixels partly transparent; dmBlend lays
// it over Dst with Src's combine mode and master alpha. Nothing is drawn
// when Transform cannot be inverted. Dst must not be Src.
void TransformBitmap(const TBitmap32& Src, TBitmap32& Dst, const QTransform& Transform);

// The projective transform sending the corners of a SrcSize area, (0, 0),
// (W, 0), (W, H), (0, H), to Corners (top-left, top-right, bottom-right,
// bottom-left); none when they make no such map (three in a line, or an
// empty source).
std::optional<QTransform> CornersTransform(const QSizeF& SrcSize, const std::array<QPointF, 4>& Corners);

// TransformBitmap by CornersTransform; false (nothing drawn) when the
// corners make no transform.
bool ProjectiveTransform(const TBitmap32& Src, TBitmap32& Dst, const std::array<QPointF, 4>& Corners);

} // namespace ka
