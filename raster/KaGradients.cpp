/*
 * Turns a gradient description's three slash-separated lists into parallel vectors of positions
 * and ARGB colours, and paints such stops as a linear gradient into a rectangle of a bitmap.
 * BuildGradientStops keeps Positions and Colors the same length by pushing and inserting into both
 * together, and PaintGradientSwatch relies on that when it reads them by one index.
 */
#include "raster/KaGradients.h"

#include "common/KaMath.h"
#include "common/KaStrUtils.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <algorithm>

namespace ka {

namespace {

// "ForeColor" and "BackColor" match exactly and case-sensitively; any other text goes through
// QString::toInt, so text that is not a number gives 0.
TColor32 StopColor(const QString& Text, TColor32 BackColor, TColor32 ForeColor)
{
    if (Text == u"ForeColor")
        return ForeColor;
    if (Text == u"BackColor")
        return BackColor;
    return TableColorToColor32(Text.toInt());
}

} // namespace

TGradientStops BuildGradientStops(const QString& PositionList, const QString& OpacityList, const QString& ColorList,
                                  TColor32 BackColor, TColor32 ForeColor, int Opacity)
{
    const QStringList colors = ColorList.split(u'/');
    const QStringList opacities = OpacityList.split(u'/');
    const QStringList positions = PositionList.split(u'/');
    // The colour list sets the stop count; an empty ColorList still splits into one empty item, so
    // n is at least 1 and front() and back() below always have an element.
    const qsizetype n = colors.size();
    TGradientStops stops;
    for (qsizetype i = 0; i < n; ++i) {
        // Example: Opacity 128 and a stop at 50 % give 128 / 255 x 127.5 = 64 as alpha.
        const int percent = i < opacities.size() ? opacities[i].toInt() : 100;
        // In floating point and clamped before rounding: a damaged list may
        // hold any percentage.
        const int alpha = RoundToInt(std::clamp(Opacity / 255.0 * (percent * 255.0 / 100.0), 0.0, 255.0));
        // The colour's own top byte is dropped, so only the computed alpha sets opacity.
        const TColor32 rgb = StopColor(colors[i].trimmed(), BackColor, ForeColor) & 0x00FFFFFFu;
        // With three colours the even positions are 0, 0.5 and 1; a single colour sits at 0.
        const float even = n > 1 ? float(i) / float(n - 1) : 0.0f;
        stops.Colors.push_back(rgb | (TColor32(alpha) << 24));
        stops.Positions.push_back(i < positions.size() ? float(CellTextToFloatDef(positions[i], even)) : even);
    }
    // The test is on the text, so "0.0" or " 0" also gets a stop at 0 repeating the first colour.
    if (!positions.isEmpty() && positions.front() != u"0") {
        stops.Colors.insert(stops.Colors.begin(), stops.Colors.front());
        stops.Positions.insert(stops.Positions.begin(), 0.0f);
    }
    // Compared at the last colour's index, so extra positions beyond the colours are ignored; with
    // fewer positions than colours no stop is added at 1.
    if (positions.size() >= n && positions[n - 1] != u"1") {
        stops.Colors.push_back(stops.Colors.back());
        stops.Positions.push_back(1.0f);
    }
    return stops;
}

void PaintGradientSwatch(TBitmap32& Bitmap, const QRect& Rect, const TGradientStops& Stops, int Mode)
{
    if (Bitmap.Empty() || Rect.isEmpty() || Stops.Colors.empty())
        return;
    // The end point lies one past the last column (or row), so the gradient spans the full width:
    // for left 10 and width 5 it runs from x 10 to 15.
    const QPointF end = Mode == 0 ? QPointF(Rect.right() + 1, Rect.top()) : QPointF(Rect.left(), Rect.bottom() + 1);
    QLinearGradient gradient(Rect.topLeft(), end);
    for (size_t i = 0; i < Stops.Colors.size(); ++i)
        gradient.setColorAt(std::clamp(double(Stops.Positions[i]), 0.0, 1.0), QColor::fromRgba(Stops.Colors[i]));
    QImage view = Bitmap.View();
    QPainter painter(&view);
    // Source mode writes the gradient's alpha into the pixels instead of blending it over what was
    // there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(Rect, gradient);
}

} // namespace ka
