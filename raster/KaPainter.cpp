/*
 * Paints paths and free drawings into a TBitmap32 by turning each into an alpha coverage mask over
 * the part of the target's clip rectangle it touches, then merging a colour or a per-pixel colour
 * source through that mask, rows split across threads. SetRotation sets the transform used by
 * every later fill, so it must come before the fills it should turn. Strokes become filled
 * outlines first, so they take the same coverage path as fills.
 */
#include "raster/KaPainter.h"

#include "raster/Blend.h"
#include "raster/ParallelRows.h"
#include "raster/PixelMath.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ka {

// Lengths are multiples of the pen width: psDashDot is 3 on, 1 off, 1 on, 1 off. Any other style
// gives an empty list, which leaves the stroke solid.
QList<qreal> DashPattern(int PenStyle)
{
    switch (TPenStyle(PenStyle)) {
    case TPenStyle::psDash:
        return {3, 1};
    case TPenStyle::psDot:
        return {1, 1};
    case TPenStyle::psDashDot:
        return {3, 1, 1, 1};
    case TPenStyle::psDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

QPainterPath StrokeOutline(const QPainterPath& Path, qreal Width, int PenStyle)
{
    QPainterPathStroker stroker;
    // Widths below 1 are raised to 1 so a thin stroke still covers pixels.
    stroker.setWidth(std::max<qreal>(Width, 1));
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    // The stroker measures dashes in units of the width, as the styles do.
    const QList<qreal> dashes = ka::DashPattern(PenStyle);
    if (!dashes.isEmpty())
        stroker.setDashPattern(dashes);
    // The outline overlaps itself at joins; winding fills it once.
    QPainterPath outline = stroker.createStroke(Path);
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

} // namespace ka

TKaPainter::TKaPainter(TBitmap32& Target) : FTarget(Target)
{
}

void TKaPainter::SetRotation(double Angle, QPointF Centre)
{
    // Whole turns stay exact: QTransform computes 90, 180 and 270 exactly,
    // but a sine of 360 degrees would leave a tiny skew.
    double clockwise = std::fmod(360.0 - Angle, 360.0);
    // fmod keeps the sign of its input: Angle 450 gives fmod(-90, 360) = -90, lifted here to 270.
    if (clockwise < 0)
        clockwise += 360.0;
    FToTarget = QTransform();
    // A zero turn keeps the identity. Otherwise the rotation is about Centre: move Centre to the
    // origin, rotate, move back.
    if (clockwise != 0)
        FToTarget = QTransform::fromTranslate(-Centre.x(), -Centre.y()) * QTransform().rotate(clockwise) *
                    QTransform::fromTranslate(Centre.x(), Centre.y());
}

ka::TCoverage TKaPainter::Coverage(const QPainterPath& Path) const
{
    return ka::PathCoverage(Path, FTarget.ClipRect(), FAntialias, FToTarget);
}

void TKaPainter::MergeCoverage(const ka::TCoverage& Coverage, TColor32 Color)
{
    // An empty area means nothing of the path lies inside the clip rectangle.
    if (Coverage.Area.isEmpty())
        return;
    FTarget.Unshare();
    ka::ParallelRows(Coverage.Area.height(), [&](int Y0, int Y1) {
        // Mask row y lands on target row Area.top() + y, starting at column Area.left().
        for (int y = Y0; y < Y1; ++y)
            ka::CombineCoverageRow(Color, Coverage.Mask.constScanLine(y),
                                   FTarget.ScanLine(Coverage.Area.top() + y) + Coverage.Area.left(),
                                   Coverage.Area.width(), TCombineMode::cmMerge);
    }, Coverage.Area.width());
}

void TKaPainter::FillPath(const QPainterPath& Path, TColor32 Color)
{
    // A fully transparent colour would change nothing, so no coverage is computed.
    if (ka::AlphaOf(Color) == 0)
        return;
    MergeCoverage(Coverage(Path), Color);
}

void TKaPainter::FillPath(const QPainterPath& Path, const TFillSource& Source)
{
    const ka::TCoverage c = Coverage(Path);
    if (c.Area.isEmpty())
        return;
    const int width = c.Area.width();
    FTarget.Unshare();
    ka::ParallelRows(c.Area.height(), [&](int Y0, int Y1) {
        // Each thread has its own buffer; Source fills width colours of target row targetY from
        // column Area.left().
        std::vector<TColor32> colors(size_t(width), 0);
        TColor32* row = colors.data();
        for (int y = Y0; y < Y1; ++y) {
            const int targetY = c.Area.top() + y;
            Source(c.Area.left(), targetY, width, row);
            // The coverage scales each colour's own alpha, then one merge.
            const uchar* cover = c.Mask.constScanLine(y);
            for (int i = 0; i < width; ++i)
                row[i] = (row[i] & 0x00FFFFFFu) | (ka::Div255((row[i] >> 24) * cover[i]) << 24);
            ka::CombineRow(row, FTarget.ScanLine(targetY) + c.Area.left(), width, 255, TCombineMode::cmMerge);
        }
    }, width);
}

void TKaPainter::FillDrawing(const QRectF& Bounds, TColor32 Color, const std::function<void(QPainter&)>& Draw)
{
    if (ka::AlphaOf(Color) == 0)
        return;
    // Only the part of the target the drawing can touch gets a mask.
    const QTransform toQt = FToTarget * QTransform::fromTranslate(0.5, 0.5);
    ka::TCoverage c;
    // The area is grown by one pixel on each side so antialiased edges and the rounding of Bounds
    // are not cut off.
    c.Area = toQt.mapRect(Bounds).toAlignedRect().adjusted(-1, -1, 1, 1).intersected(FTarget.ClipRect());
    if (c.Area.isEmpty())
        return;
    c.Mask = QImage(c.Area.size(), QImage::Format_Alpha8);
    c.Mask.fill(0);
    {
        QPainter painter(&c.Mask);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // Shifts drawing coordinates so the area's top-left corner is mask pixel (0, 0).
        painter.setTransform(toQt * QTransform::fromTranslate(-c.Area.left(), -c.Area.top()));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        // Opaque black makes the mask's alpha equal to the coverage; the painter's scope closes
        // before the mask is read.
        Draw(painter);
    }
    MergeCoverage(c, Color);
}

void TKaPainter::StrokePath(const QPainterPath& Path, TColor32 Color, qreal Width, int PenStyle)
{
    FillPath(ka::StrokeOutline(Path, Width, PenStyle), Color);
}
