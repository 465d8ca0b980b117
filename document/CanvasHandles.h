#pragma once
// The eight handles around the canvas that grow or shrink it by a drag:
// 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left corner, 5 top,
// 6 bottom, 7 left and 8 right side.

#include "common/KaGeometry.h"

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <array>

namespace ka {

// The side of a handle square, in view pixels.
constexpr int CanvasHandleSize = 6;

// The handle squares just outside the picture's view rectangle; element i
// is handle i + 1. The side handles are empty (QRect()) when the picture
// is 20 view pixels or less across that side.
std::array<QRect, 8> CanvasHandleRects(const QRect& PictureView);

// R with the sides that Handle grabs moved by (Dx, Dy); other handles
// leave R as it is. The result may be inverted (Right < Left).
TRect MoveCanvasSides(const TRect& R, int Handle, int Dx, int Dy);

// The picture size after dragging Handle by (Dx, Dy) picture pixels: at
// least 1 x 1.
QSize CanvasSizeAfterDrag(QSize Picture, int Handle, int Dx, int Dy);

// "640 × 480".
QString CanvasSizeText(QSize Size);

} // namespace ka
