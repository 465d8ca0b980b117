#pragma once
// The text form of a point list in a property row: the x coordinates of all
// points, then the y coordinates, decimal integers joined by "."; and the
// same form for fractions joined by "/". Reading survives damaged text: a
// list that does not parse gives no points, and lists are capped so that a
// hostile file cannot make an object of millions of points.

#include "common/KaGeometry.h"

#include <QtCore/QString>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace ka {

QString SplitPointListText(std::span<const TPoint> Points);
// At most MaxCount points (the first ones); coordinates clamped to
// +-Limit. Empty when a cell is not an integer or the cell count is odd.
std::vector<TPoint> ReadSplitPointList(const QString& S, int MaxCount, int Limit);

QString SplitFractionListText(std::span<const float> Xs, std::span<const float> Ys);
// Count x fractions and Count y fractions, each within 0..1; nothing when
// the text does not hold exactly that many finite numbers.
std::optional<std::pair<std::vector<float>, std::vector<float>>> ReadSplitFractionList(const QString& S, int Count);

} // namespace ka
