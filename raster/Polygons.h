#pragma once
// Filling polygons and paths with a colour, anti-aliased or not.
//
// Coordinates put pixel centres on whole numbers: pixel (x, y) is the unit
// square around (x, y). Without anti-aliasing a pixel is filled when its
// centre is inside; a centre exactly on an edge counts when the edge is a
// left or top one. With anti-aliasing each pixel gets the colour at the
// share of its square that is covered.
//
// QPainter finds the covered share, in an 8-bit mask; the colour is laid
// over the bitmap with raster/Blend.h's merge, in straight alpha, so the
// colour of edge pixels stays exact on transparent bitmaps (QPainter's own
// premultiplied compositing would round it away at low alpha).

#include "raster/Bitmap32.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>

namespace ka {

// How much of each pixel a path covers: Mask (QImage::Format_Alpha8,
// 0..255) holds the pixels of Area, a rectangle of the target.
struct TCoverage {
    QImage Mask;
    QRect Area;
};

// The coverage of Path (in the coordinates above, mapped by ToTarget first)
// by its fill rule, limited to Clip; an empty Area when nothing is covered.
// Every fill of a shape into a bitmap starts here.
TCoverage PathCoverage(const QPainterPath& Path, const QRect& Clip, bool Antialias,
                       const QTransform& ToTarget = QTransform());

// Fills Path by its fill rule (Qt::OddEvenFill: even-odd, Qt::WindingFill:
// non-zero winding), inside Dst's clip rectangle.
void FillPath(TBitmap32& Dst, const QPainterPath& Path, TColor32 Color, bool Antialias = true);

void FillPolygon(TBitmap32& Dst, const QPolygonF& Polygon, TColor32 Color, Qt::FillRule Rule,
                 bool Antialias = true);

} // namespace ka
