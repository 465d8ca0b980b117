#include "raster/Polygons.h"

#include "raster/Blend.h"
#include "raster/ParallelRows.h"

#include <QtGui/QPainter>

namespace ka {

TCoverage PathCoverage(const QPainterPath& Path, const QRect& Clip, bool Antialias, const QTransform& ToTarget)
{
    TCoverage result;
    if (Path.isEmpty())
        return result;
    // Qt's pixel centres lie at +0.5. Its aliased filling counts a centre
    // lying exactly on an edge for right and bottom edges; shifting by its
    // finest step (1/64 pixel) less makes that left and top, so a
    // rectangle from 2 to 12 covers pixels 2 to 11.
    const qreal shift = Antialias ? 0.5 : 0.5 - 1.0 / 64;
    const QTransform toQt = ToTarget * QTransform::fromTranslate(shift, shift);
    result.Area = toQt.mapRect(Path.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1).intersected(Clip);
    if (result.Area.isEmpty())
        return result;
    result.Mask = QImage(result.Area.size(), QImage::Format_Alpha8);
    result.Mask.fill(0);
    {
        QPainter painter(&result.Mask);
        painter.setRenderHint(QPainter::Antialiasing, Antialias);
        painter.setTransform(toQt * QTransform::fromTranslate(-result.Area.left(), -result.Area.top()));
        painter.fillPath(Path, QColor(0, 0, 0, 255));
    }
    return result;
}

void FillPath(TBitmap32& Dst, const QPainterPath& Path, TColor32 Color, bool Antialias)
{
    if ((Color >> 24) == 0)
        return;
    const TCoverage c = PathCoverage(Path, Dst.ClipRect(), Antialias);
    if (c.Area.isEmpty())
        return;
    Dst.Unshare();
    ParallelRows(c.Area.height(), [&](int Y0, int Y1) {
        for (int y = Y0; y < Y1; ++y)
            CombineCoverageRow(Color, c.Mask.constScanLine(y), Dst.ScanLine(c.Area.top() + y) + c.Area.left(),
                               c.Area.width(), TCombineMode::cmMerge);
    }, c.Area.width());
}

void FillPolygon(TBitmap32& Dst, const QPolygonF& Polygon, TColor32 Color, Qt::FillRule Rule, bool Antialias)
{
    QPainterPath path;
    path.addPolygon(Polygon);
    path.closeSubpath();
    path.setFillRule(Rule);
    FillPath(Dst, path, Color, Antialias);
}

} // namespace ka
