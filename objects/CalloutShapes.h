#pragma once
// The geometry of text frames and callout balloons: starting fractions of
// the style points, the tail zones, and the frame outlines built from SRect
// and the style points (picture coordinates, unrotated).

#include "common/KaGeometry.h"

#include <QtCore/QPointF>
#include <QtGui/QPainterPath>

#include <span>
#include <vector>

namespace ka {

// Style points of the fixed-shape callouts, as fractions of the box.
std::vector<QPointF> CloudPointFractions(int Style); // styles 2 and 4: the segment ends
std::vector<QPointF> BurstPointFractions();          // style 3

// The side of the box a callout's tail comes out of, from the tip's
// direction as seen from the box's centre: 1..8 clockwise from the top
// side's left half.
int TailZoneOf(const TRect& Box, TPoint Tip);
// Fractions of the two tail base points of a balloon (style 1) on a zone.
std::pair<QPointF, QPointF> BalloonTailBase(int Zone);
// x fractions of the two tail base points of an oval balloon (style 9).
std::pair<float, float> OvalTailBase(int Zone);
// Diameter of the speech balloon's rounded corners.
int BalloonCornerDiameter(int Width, int Height);

// The frame of a text box of Style (0..5).
QPainterPath TextBoxPath(int Style, const TRect& Box);
// The balloon of a callout of Style with its style points (as many as the
// style has; a shorter list gives the plain box) and tail zone.
QPainterPath CalloutPath(int Style, const TRect& Box, std::span<const TPoint> Points, int Zone);
// The fold drawn over a note callout (style 0): two open segments.
QPainterPath NoteFoldPath(const TRect& Box, TPoint Corner);

} // namespace ka
