#pragma once
// The pens of freehand strokes, as the area each one covers (filled by the
// winding rule): 0 round joins and ends, 1 round joins and flat ends, 2 and
// 3 calligraphic nibs. A nib is a round pen transformed by a matrix, which a
// stroker cannot do: the line is mapped back by the inverse, stroked with
// the round pen, and the outline mapped forward again.

#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <optional>

namespace ka {

constexpr int StrokePenCount = 4;

// The nib's matrix of a calligraphic style; none for the round pens.
std::optional<QTransform> NibTransform(int Style);

QPainterPath StrokePenOutline(const QPainterPath& Line, int Style, int Width);

} // namespace ka
