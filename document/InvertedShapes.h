#pragma once
// One-pixel outlines drawn by inverting the view under them, so they show on
// any picture. Every covered pixel is inverted exactly once, however the
// shapes overlap: a cross keeps its centre pixel and a line ending on it
// punches no hole.
//
// Coordinates are view pixels; a shape covers the pixels it passes through,
// both ends of a line included.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>

class QPainter;

class TInvertedShapes {
public:
    void AddLine(QPoint From, QPoint To);
    // A horizontal and a vertical arm of Arm pixels on each side of Centre.
    void AddCross(QPoint Centre, int Arm);
    // The outline of the pixels of Bounds.
    void AddRect(const QRect& Bounds);
    // The circle or ellipse inscribed in the pixels of Bounds.
    void AddEllipse(const QRect& Bounds);
    // Every other pixel of the outline of Bounds, as a focus rectangle.
    void AddDottedRect(const QRect& Bounds);
    void AddPixel(QPoint P);

    // Inverts the pixels of every shape added, inside Clip.
    void Paint(QPainter& ViewPainter, const QRect& Clip) const;

private:
    QPainterPath FOutlines;
    QPolygon FPixels;
};
