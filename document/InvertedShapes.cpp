#include "document/InvertedShapes.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

void TInvertedShapes::AddLine(QPoint From, QPoint To)
{
    FOutlines.moveTo(From);
    FOutlines.lineTo(To);
}

void TInvertedShapes::AddCross(QPoint Centre, int Arm)
{
    AddLine(Centre - QPoint(Arm, 0), Centre + QPoint(Arm, 0));
    AddLine(Centre - QPoint(0, Arm), Centre + QPoint(0, Arm));
}

void TInvertedShapes::AddRect(const QRect& Bounds)
{
    // Outlines run through pixel centres: the last pixel is right() and bottom().
    FOutlines.addRect(QRectF(Bounds.topLeft(), Bounds.bottomRight()));
}

void TInvertedShapes::AddEllipse(const QRect& Bounds)
{
    FOutlines.addEllipse(QRectF(Bounds.topLeft(), Bounds.bottomRight()));
}

void TInvertedShapes::AddDottedRect(const QRect& Bounds)
{
    const QRect R = Bounds.normalized();
    for (int X = R.left(); X <= R.right(); X += 2) {
        AddPixel({X, R.top()});
        AddPixel({X, R.bottom()});
    }
    for (int Y = R.top(); Y <= R.bottom(); Y += 2) {
        AddPixel({R.left(), Y});
        AddPixel({R.right(), Y});
    }
}

void TInvertedShapes::AddPixel(QPoint P)
{
    FPixels << P;
}

void TInvertedShapes::Paint(QPainter& ViewPainter, const QRect& Clip) const
{
    QRect Covered = FPixels.boundingRect();
    if (!FOutlines.isEmpty())
        Covered |= FOutlines.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRect Area = Covered.intersected(Clip);
    if (Area.isEmpty())
        return;

    // The shapes are drawn white on black into a mask, then the mask is
    // XORed onto the view: white inverts, black leaves the view as it is.
    QImage Mask(Area.size(), QImage::Format_RGB32);
    Mask.fill(Qt::black);
    {
        QPainter P(&Mask);
        // Qt puts pixel centres at +0.5; shapes here run through them.
        P.translate(QPointF(-Area.topLeft()) + QPointF(0.5, 0.5));
        P.setPen(QPen(Qt::white, 0));
        P.drawPath(FOutlines);
    }
    for (const QPoint& Pixel : FPixels)
        if (Area.contains(Pixel))
            Mask.setPixel(Pixel - Area.topLeft(), qRgb(255, 255, 255));
    ViewPainter.save();
    ViewPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    ViewPainter.drawImage(Area.topLeft(), Mask);
    ViewPainter.restore();
}
