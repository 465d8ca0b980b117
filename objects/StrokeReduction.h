#pragma once
// Thinning a freehand stroke: short steps and points lying on the way to
// the next point go, long steps on small strokes stay, and the first and
// last points always stay. Width and Height are the stroke's box.

#include "common/KaGeometry.h"

#include <span>
#include <vector>

namespace ka {

std::vector<TPoint> ReduceStrokePoints(std::span<const TPoint> Points, int Width, int Height);

} // namespace ka
