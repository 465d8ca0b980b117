#include "raster/KaTextLayout.h"

#include "raster/KaPainter.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>

#include <algorithm>

namespace ka {

QFont FontOf(const TTextFormat& Format)
{
    QFont font(Format.FontName);
    font.setPixelSize(std::max(Format.FontSize, 1));
    font.setBold((Format.Style & fsBold) != 0);
    font.setItalic((Format.Style & fsItalic) != 0);
    font.setHintingPreference(Format.Hinting == TGlyphHinting::ghFull ? QFont::PreferFullHinting
                                                                        : QFont::PreferNoHinting);
    // Grey-scale coverage only: colour fringes would not survive the
    // straight-alpha merge.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

} // namespace ka

TTextBlock::TTextBlock(const QString& Text, const TTextFormat& Format, QSizeF BoxSize)
    : FText(Text), FFormat(Format), FBoxSize(BoxSize)
{
    // Both layouts see "\n" as the only line break.
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (Format.Vertical)
        LayOutVertical(text);
    else
        LayOutHorizontal(text);
    MeasureInk();
}

bool TTextBlock::IsFor(const QString& Text, const TTextFormat& Format, QSizeF BoxSize) const
{
    return Text == FText && Format == FFormat && BoxSize == FBoxSize;
}

qreal TTextBlock::ShareOf(int Placement)
{
    switch (Placement) {
    case 1:
        return 0.5;
    case 2:
        return 1;
    default:
        return 0;
    }
}

void TTextBlock::LayOutHorizontal(const QString& Text)
{
    const QFont font = ka::FontOf(FFormat);
    QString text = Text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    // Lines are placed here (alignment, block placement), not by Qt.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);

    const qreal width = std::max<qreal>(FBoxSize.width(), 0);
    QList<QTextLine> lines;
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(line);
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    FBlockSize = QSizeF(widest, height);

    const QFontMetricsF metrics(font);
    qreal y = (FBoxSize.height() - height) * ShareOf(FFormat.Layout);
    for (QTextLine& line : lines) {
        const qreal x = (width - line.naturalTextWidth()) * ShareOf(FFormat.Alignment);
        line.setPosition(QPointF(x, y));
        const QRectF box(x, y, line.naturalTextWidth(), line.height());
        FLineRects.append(box);
        if ((FFormat.Style & fsUnderline) != 0 && box.width() > 0) {
            const qreal baseline = y + line.ascent() + metrics.underlinePos();
            FUnderlines.append(QRectF(x, baseline - metrics.lineWidth() / 2, box.width(), metrics.lineWidth()));
        }
        y += line.height();
    }
    for (const QGlyphRun& run : layout.glyphRuns())
        FRuns.append({run, QTransform()});
}

void TTextBlock::MeasureInk()
{
    FInkBounds = QRectF();
    for (const TPlacedRun& run : FRuns) {
        const QRawFont font = run.Glyphs.rawFont();
        const QList<quint32> glyphs = run.Glyphs.glyphIndexes();
        const QList<QPointF> positions = run.Glyphs.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = font.boundingRect(glyphs[i]);
            if (!box.isEmpty())
                FInkBounds |= run.ToBox.mapRect(box.translated(positions[i]));
        }
    }
    for (const QRectF& line : FUnderlines)
        FInkBounds |= line;
}

QPainterPath TTextBlock::GlyphPath(QPointF BoxTopLeft) const
{
    QPainterPath glyphs;
    glyphs.setFillRule(Qt::WindingFill);
    const QTransform toPicture = QTransform::fromTranslate(BoxTopLeft.x(), BoxTopLeft.y());
    for (const TPlacedRun& run : FRuns) {
        const QRawFont font = run.Glyphs.rawFont();
        const QList<quint32> indexes = run.Glyphs.glyphIndexes();
        const QList<QPointF> positions = run.Glyphs.positions();
        const QTransform toPlace = run.ToBox * toPicture;
        for (qsizetype i = 0; i < indexes.size(); ++i)
            glyphs.addPath(toPlace.map(font.pathForGlyph(indexes[i]).translated(positions[i])));
    }
    if (FUnderlines.isEmpty())
        return glyphs;
    // Outlines of glyphs run either way round, depending on the font: a
    // union keeps an underline whole where it crosses a descender.
    QPainterPath underlines;
    for (const QRectF& line : FUnderlines)
        underlines.addRect(line.translated(BoxTopLeft));
    return glyphs.united(underlines);
}

void TTextBlock::Paint(TKaPainter& Painter, QPointF BoxTopLeft, TColor32 Color) const
{
    if (FInkBounds.isEmpty())
        return;
    // Grid-fitted glyphs may stand a little outside their metric boxes.
    const QRectF bounds = PaintedBounds(BoxTopLeft).adjusted(-1, -1, 1, 1);
    Painter.FillDrawing(bounds, Color, [&](QPainter& P) {
        const QTransform toTarget = QTransform::fromTranslate(BoxTopLeft.x(), BoxTopLeft.y()) * P.worldTransform();
        for (const TPlacedRun& run : FRuns) {
            P.setWorldTransform(run.ToBox * toTarget);
            P.drawGlyphRun(QPointF(0, 0), run.Glyphs);
        }
        P.setWorldTransform(toTarget);
        for (const QRectF& line : FUnderlines)
            P.fillRect(line, Qt::black);
    });
}
