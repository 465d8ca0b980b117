#pragma once
// Gradient fills of objects: a colour table made from the stops, and the
// three ways of laying it over an object: linear across its bounding
// rectangle, along rays from the centre of its own outline, and elliptic.
//
// Every source maps target pixels into the drawing with a ToDrawing
// transform (TKaPainter::ToDrawing), so gradients turn with the object.

#include "raster/KaGradients.h"
#include "raster/KaPainter.h"

#include <QtCore/QRectF>

#include <span>
#include <vector>

// The colours of a gradient at evenly spaced positions from 0 to 1.
class TGradientTable {
public:
    static constexpr int Size = 1024;

    // Between stops the colour is interpolated channel by channel, in
    // linear light when GammaCorrected (sRGB decoded, mixed, encoded again;
    // alpha always linearly). Before the first stop and after the last the
    // end colours continue. No stops give transparent black.
    TGradientTable(const TGradientStops& Stops, bool GammaCorrected);

    // Position is clamped to 0..1.
    TColor32 At(float Position) const;

private:
    std::vector<TColor32> FColors;
};

namespace ka {

// Position 0 on the line through the corner of Bounds that comes first in
// the direction Angle (degrees clockwise from the x axis), 1 through the
// opposite corner: the angle is not stretched with the rectangle's aspect.
// Beyond the rectangle the gradient repeats.
TFillSource LinearGradientSource(const TGradientTable& Table, const QRectF& Bounds, int Angle,
                                 const QTransform& ToDrawing);

// The mean of the points that define Path (curve control points included;
// a closing point repeating a subpath's first point is counted once).
QPointF PathCentroid(const QPainterPath& Path);

// Position 1 at PathCentroid(Path), 0 on Path's outline: along each ray from
// the centre, the position falls linearly to 0 at the farthest point where
// the ray crosses the outline. (The reach of the rays is measured once, per
// direction, on the flattened outline.)
TFillSource PathGradientSource(const TGradientTable& Table, const QPainterPath& Path, const QTransform& ToDrawing);

// The rectangle of the elliptic gradient: Bounds grown by 10 on every side,
// then by 10 more at a time, until Bounds' top-left corner lies inside the
// ellipse centred on Centre with half the grown width and height as
// semi-axes.
QRectF EllipticGradientRect(const QRectF& Bounds, QPointF Centre);
// The same growth from Start, until every point of Inside lies inside the ellipse.
QRectF EllipticGradientRect(const QRectF& Start, QPointF Centre, std::span<const QPointF> Inside);

// Position 1 at the centre of Rect, 0 on the ellipse inscribed in it and
// beyond.
TFillSource EllipseGradientSource(const TGradientTable& Table, const QRectF& Rect, const QTransform& ToDrawing);

} // namespace ka
