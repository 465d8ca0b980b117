#pragma once
// The path of a painting stroke between two mouse positions, and the Shift
// lock that keeps a stroke horizontal or vertical.

#include <QtCore/QPoint>

#include <vector>

namespace ka {

// Every point from From to To, both ends included, one a step along the
// longer axis; the other coordinate is rounded from the exact line (halves
// to even). The order runs from From to To.
std::vector<QPoint> StrokeLinePoints(QPoint From, QPoint To);

// The Shift lock of a stroke dragged by (DX, DY) from where it was pressed.
enum class TStrokeLock { slNone, slHorizontal, slVertical };
// slNone while the drag is shorter than 5 pixels (nothing to decide yet);
// then horizontal when |DY| < |DX|, else vertical (exactly 45 degrees
// locks vertical).
TStrokeLock StrokeLockOf(int DX, int DY);

} // namespace ka
