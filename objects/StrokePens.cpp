#include "objects/StrokePens.h"

#include <QtGui/QPainterPathStroker>

#include <algorithm>

namespace ka {

std::optional<QTransform> NibTransform(int Style)
{
    // (m11, m12, m21, m22): x' = m11 x + m21 y, y' = m12 x + m22 y.
    switch (Style) {
    case 2:
        return QTransform(1, 1, -0.5, 0, 0, 0);
    case 3:
        return QTransform(0.5, 0, -1, 1, 0, 0);
    default:
        return std::nullopt;
    }
}

QPainterPath StrokePenOutline(const QPainterPath& Line, int Style, int Width)
{
    QPainterPathStroker Stroker;
    Stroker.setWidth(std::max(Width, 1));
    Stroker.setJoinStyle(Qt::RoundJoin);
    Stroker.setCapStyle(Style == 1 ? Qt::FlatCap : Qt::RoundCap);
    QPainterPath Outline;
    if (const std::optional<QTransform> Nib = NibTransform(Style)) {
        // Both nibs have a determinant of 0.5: always invertible.
        Outline = Nib->map(Stroker.createStroke(Nib->inverted().map(Line)));
    } else {
        Outline = Stroker.createStroke(Line);
    }
    Outline.setFillRule(Qt::WindingFill);
    return Outline;
}

} // namespace ka
