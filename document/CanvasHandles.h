#pragma once
// The eight handles around the canvas that grow or shrink it by a drag:
// 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left corner, 5 top,
// 6 bottom, 7 left and 8 right side.

#include "common/KaGeometry.h"

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <array>

class TImageDraw;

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

// How much each side grows (negative: shrinks) when Handle is dragged by
// (Dx, Dy) picture pixels.
struct TCanvasSides {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    bool operator==(const TCanvasSides&) const = default;
};
TCanvasSides CanvasSidesOfDrag(int Handle, int Dx, int Dy);

// The end of a drag of the document's grabbed canvas handle: the crop
// frame goes, the canvas takes the dragged size (objects keep their place
// on the pixels) and one step of the history is taken. False when the
// canvas stayed as it was.
bool ExtendCanvasByHandle(TImageDraw& Doc);

// "640 × 480".
QString CanvasSizeText(QSize Size);

} // namespace ka
