#pragma once
// Lines: anti-aliased strokes of any width, and stippled one-pixel lines
// whose colour repeats a pattern along the line. Pixel centres lie on whole
// coordinates (as in raster/Polygons.h); colours are merged over the
// bitmap (raster/Blend.h), inside its clip rectangle.

#include "raster/Bitmap32.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtGui/QPolygonF>

#include <vector>

namespace ka {

// One anti-aliased stroke through Points (closed back to the first point
// when Closed), Width pixels wide with square ends and mitred corners. One
// stroke, so a translucent colour is not doubled where segments meet.
void PolylineAA(TBitmap32& Dst, const QPolygonF& Points, TColor32 Color, qreal Width = 1, bool Closed = false);
inline void LineAA(TBitmap32& Dst, QPointF From, QPointF To, TColor32 Color, qreal Width = 1)
{
    PolylineAA(Dst, QPolygonF{QList<QPointF>{From, To}}, Color, Width);
}

// A one-pixel line from From to To, both ends included, one pixel per step
// along its longer axis. Pixel i of the line takes Pattern[floor(Counter +
// i * Step) mod size]; returns the counter after the last pixel, so a
// following segment continues the pattern. An empty pattern draws nothing.
double StippledLine(TBitmap32& Dst, QPoint From, QPoint To, const std::vector<TColor32>& Pattern,
                    double Counter = 0, double Step = 1);

} // namespace ka
