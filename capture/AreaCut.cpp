/*
 * Cuts a rectangle or polygon out of a frozen screen picture, each first clipped to the picture so
 * a selection off its edge keeps only its visible pixels.
 */
#include "capture/AreaCut.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>

std::optional<QImage> CutRect(const QImage& Screen, const QRect& Rect)
{
    const QRect Part = Rect.intersected(Screen.rect());
    if (Part.isEmpty())
        return std::nullopt;
    return Screen.copy(Part);
}

std::optional<QImage> CutPolygon(const QImage& Screen, const QPolygon& Points)
{
    if (Points.size() < 3)
        return std::nullopt;
    const QRegion Area = QRegion(Points, Qt::WindingFill).intersected(Screen.rect());
    const QRect Box = Area.boundingRect();
    if (Box.isEmpty())
        return std::nullopt;
    QImage Result(Box.size(), QImage::Format_ARGB32);
    Result.fill(Qt::transparent);
    QPainter Painter(&Result);
    // The clip moves into the result's coordinates, whose origin is the box's top-left corner.
    Painter.setClipRegion(Area.translated(-Box.topLeft()));
    Painter.drawImage(QPoint(0, 0), Screen, Box);
    return Result;
}
