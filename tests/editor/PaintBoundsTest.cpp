/*
 * Checks that TPaintBoundsDevice, given the size and DPI of a real image, reports a covered region
 * that holds every pixel the same painting marks on that image, and not much more. One lambda
 * draws a thick line, a rectangle, an image, text and a rotated antialiased ellipse on both
 * devices, so pens, glyphs and transforms are all measured.
 */
#include "editor/PaintBounds.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

// Whatever a painting touches on a real device lies inside what the bounds
// device reports, and little else does.
TEST(PaintBounds, CoversWhatAPaintingTouches)
{
    const QSize Size(300, 200);
    QImage Handle(7, 7, QImage::Format_ARGB32);
    Handle.fill(Qt::blue);
    const auto Paint = [&Handle](QPainter& P) {
        P.setPen(QPen(Qt::black, 3));
        P.drawLine(10, 10, 60, 30);
        P.fillRect(QRect(200, 20, 6, 6), Qt::red);
        P.drawImage(QPoint(100, 150), Handle);
        P.drawText(QPoint(150, 100), QStringLiteral("640 × 480"));
        P.translate(250, 150);
        P.rotate(30);
        P.setRenderHint(QPainter::Antialiasing);
        P.drawEllipse(QRectF(-10, -20, 20, 40));
    };

    QImage Real(Size, QImage::Format_ARGB32);
    Real.fill(Qt::transparent);
    {
        QPainter P(&Real);
        Paint(P);
    }
    // Matching the image's logical DPI keeps text laid out alike on both devices.
    TPaintBoundsDevice Bounds(Size, Real.logicalDpiX(), Real.logicalDpiY());
    {
        QPainter P(&Bounds);
        Paint(P);
    }
    const QRegion Covered = Bounds.Covered();

    qint64 Touched = 0;
    for (int Y = 0; Y < Size.height(); ++Y)
        for (int X = 0; X < Size.width(); ++X)
            if (qAlpha(Real.pixel(X, Y)) != 0) {
                ++Touched;
                ASSERT_TRUE(Covered.contains(QPoint(X, Y))) << X << "," << Y;
            }
    qint64 Area = 0;
    for (const QRect& R : Covered)
        Area += qint64(R.width()) * R.height();
    // Area sums each rectangle of the region once and must stay under six times the pixels
    // actually touched.
    EXPECT_LT(Area, 6 * Touched);
}
