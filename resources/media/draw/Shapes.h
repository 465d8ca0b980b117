#pragma once
// Outlines shared by several drawings: stars and hearts.

#include <QtGui/QPainterPath>

namespace media {

// A star of Points tips around Centre; the inner corners sit at Inner times
// the radius. The first tip points up.
QPainterPath StarPath(QPointF Centre, double Radius, int Points, double Inner);

// A heart filling Box, its point at the bottom.
QPainterPath HeartPath(const QRectF& Box);

} // namespace media
