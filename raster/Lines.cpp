/*
 * Draws the lines of raster/Lines.h. PolylineAA turns the centre line into one stroke outline with
 * Qt's path stroker and hands it to FillPath. StippledLine walks the line one pixel at a time,
 * picks each pixel's colour from the pattern by a running counter, and merges it over the bitmap.
 */
#include "raster/Lines.h"

#include "raster/Blend.h"
#include "raster/Polygons.h"

#include "common/KaMath.h"

#include <QtGui/QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ka {

void PolylineAA(TBitmap32& Dst, const QPolygonF& Points, TColor32 Color, qreal Width, bool Closed)
{
    // Fewer than two points make no segment; the negated test also refuses a NaN width.
    if (Points.size() < 2 || !(Width > 0))
        return;
    QPainterPath centre;
    centre.addPolygon(Points);
    if (Closed)
        centre.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(Width);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    // The stroke's outline overlaps itself at joins; winding fills it once.
    QPainterPath outline = stroker.createStroke(centre);
    outline.setFillRule(Qt::WindingFill);
    FillPath(Dst, outline, Color, true);
}

double StippledLine(TBitmap32& Dst, QPoint From, QPoint To, const std::vector<TColor32>& Pattern, double Counter,
                    double Step)
{
    if (Pattern.empty())
        return Counter;
    const int dx = To.x() - From.x(), dy = To.y() - From.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const QRect clip = Dst.ClipRect();
    const auto size = qint64(Pattern.size());
    // When From equals To, steps is 0 and exactly one pixel is drawn.
    for (int i = 0; i <= steps; ++i) {
        // Along the longer axis every step is one pixel; the other axis is
        // rounded, halves to even.
        const QPoint p = steps == 0 ? From
                                    : QPoint(From.x() + ka::RoundToInt(double(dx) * i / steps),
                                             From.y() + ka::RoundToInt(double(dy) * i / steps));
        // floor and the doubled modulo keep negative counters in range: with 4 colours and Counter
        // -1.5, the index is -2, which picks Pattern[2].
        const qint64 index = qint64(std::floor(Counter));
        const TColor32 color = Pattern[size_t(((index % size) + size) % size)];
        // Pixels outside the clip are skipped but still advance the counter, so the pattern stays
        // aligned.
        if (clip.contains(p))
            Dst.SetPixel(p.x(), p.y(), MergePixel(color, Dst.Pixel(p.x(), p.y())));
        Counter += Step;
    }
    return Counter;
}

} // namespace ka
