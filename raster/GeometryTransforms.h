#pragma once
// Geometry of whole pictures: quarter turns and mirroring, free rotation,
// skew, perspective, resampling to a new size and new canvases.
//
// Free rotation, skew and perspective draw through the one bilinear sampler
// with transparent edges (raster/Transform.h) into a layer cleared to
// transparent white, sized to hold the whole result. Every function that
// makes a new size refuses a result that would be empty or beyond its pixel
// limit, and a map that folds or flattens the picture, instead of making a
// 0-pixel or multi-gigabyte layer. Sizes the user picks (resize, canvas)
// keep the limit of pictures the program opens (ka::MaxImagePixels); turns,
// skews and perspective maps add corners to a picture that opened fine and
// may reach GeometryPixelLimit, set by the memory available.

#include "raster/Bitmap32.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtGui/QTransform>

#include <array>
#include <cstdint>

namespace ka {

// Why a geometry operation made no picture.
enum class TGeometryRefusal {
    grNone,       // done
    grEmpty,      // a size or scale of 0, or an empty source
    grTooLarge,   // the result would pass the picture limit
    grDegenerate, // the map folds, flattens or is not a number
};

struct TGeometryResult {
    TBitmap32 Bitmap;
    TGeometryRefusal Refusal = TGeometryRefusal::grNone;
    bool Ok() const { return Refusal == TGeometryRefusal::grNone; }
};

// Where free rotation, skew or perspective takes a point of a picture of
// Size, without drawing anything (what objects over the picture follow),
// and the size of the layer the bitmap functions below make by it.
struct TGeometryMap {
    QTransform Map;
    QSizeF Size;
    TGeometryRefusal Refusal = TGeometryRefusal::grNone;
    bool Ok() const { return Refusal == TGeometryRefusal::grNone; }
};
TGeometryMap RotationMap(QSizeF Size, double Degrees);
TGeometryMap SkewMap(QSizeF Size, int SkewX, int SkewY);
TGeometryMap PerspectiveMap(QSizeF Size, const std::array<QPointF, 4>& Corners, int ScaleX, int ScaleY);

// The largest picture a turn, skew or perspective map of a picture that
// opened may make, and so the largest a document holds.
constexpr qint64 MaxGeometryPixels = 8 * MaxImagePixels;

// Width x Height is a size a picture may have: at least 1 x 1 and at most
// Limit pixels; grNone when it is.
TGeometryRefusal CheckPictureSize(double Width, double Height, qint64 Limit = MaxImagePixels);

// The most pixels a turned, skewed or perspective result may have with
// AvailableBytes of free memory: room for four copies of it (result, undo,
// the view and a working copy), never below MaxImagePixels and never above
// MaxGeometryPixels.
qint64 GeometryPixelLimit(std::uint64_t AvailableBytes);

// Src turned by a quarter: Mode 0 counter-clockwise, 1 clockwise, any other
// value half a turn. Pixels move unchanged.
TBitmap32 QuarterTurned(const TBitmap32& Src, int Mode);
// Where a point of a picture of Size lands in QuarterTurned(Mode).
QTransform QuarterTurnMap(QSizeF Size, int Mode);
// Mirrors the pixels in place: Mode 0 left to right, any other top to bottom.
void FlipBitmap(TBitmap32& Bitmap, int Mode);

// Src turned by Degrees about its centre, counter-clockwise on the screen,
// centred in its turned bounding box rounded to whole pixels. Whole quarter
// turns (0 included) move the pixels unchanged.
TGeometryResult RotatedBitmap(const TBitmap32& Src, double Degrees, qint64 PixelLimit);
// Src sheared by x' = x + SkewX / 100 * y, y' = y + SkewY / 100 * x, moved
// so that its sheared bounding box starts at (0, 0): nothing is cut.
TGeometryResult SkewedBitmap(const TBitmap32& Src, int SkewX, int SkewY, qint64 PixelLimit);
// Src mapped so that its corners (top-left, top-right, bottom-right,
// bottom-left) land on Corners given as fractions of its width and height,
// then scaled by ScaleX / 100 and ScaleY / 100. The layer reaches from
// (0, 0), or from the leftmost and topmost corner when that is further out,
// to the rightmost and lowest corner: space before the mapped shape is kept.
// Corners that make no convex four-sided shape are refused (grDegenerate).
// Each of the three refuses a result above PixelLimit pixels (grTooLarge).
TGeometryResult PerspectiveBitmap(const TBitmap32& Src, const std::array<QPointF, 4>& Corners, int ScaleX,
                                  int ScaleY, qint64 PixelLimit);

// Corners (in any unit) that make a strictly convex four-sided shape, in
// either turning direction: what PerspectiveBitmap maps onto.
bool IsConvexQuad(const std::array<QPointF, 4>& Corners);

// Src resampled to Width x Height with the draft resampler (box average
// when shrinking, bilinear when enlarging).
TGeometryResult ResizedBitmap(const TBitmap32& Src, int Width, int Height);
// Where a picture of size From goes to be centred on a canvas of size To:
// half the difference, truncated towards zero (a picture one pixel too wide
// loses its last column).
QPoint CentredOffset(QSize From, QSize To);
// Growing each side of a picture of size Current by Left, Right, Top and
// Bottom pixels (cutting with negative values): the new size and where the
// picture goes. At least one column and one row remain, so the picture
// moves by what is really cut. The size may pass the picture limit.
struct TCanvasExtension {
    QPoint At;
    qint64 Width = 0;
    qint64 Height = 0;
};
TCanvasExtension CanvasExtension(QSize Current, int Left, int Right, int Top, int Bottom);
// A Width x Height canvas of Fill with Src copied at At (cut where it
// does not fit).
TGeometryResult CanvasBitmap(const TBitmap32& Src, int Width, int Height, QPoint At, TColor32 Fill);

} // namespace ka
