#pragma once
// Cutting the chosen area out of the frozen screen.

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPolygon>

#include <optional>

// The pixels of Rect, limited to the screen; nullopt when nothing is left.
std::optional<QImage> CutRect(const QImage& Screen, const QRect& Rect);

// The bounding box of the polygon through Points (winding rule), with the
// pixels outside the polygon transparent; nullopt for fewer than 3 points
// or a polygon without area.
std::optional<QImage> CutPolygon(const QImage& Screen, const QPolygon& Points);
