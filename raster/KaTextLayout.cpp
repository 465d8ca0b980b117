/*
 * Lays out box text with QTextLayout and keeps glyph runs, line rectangles, underline rectangles
 * and one caret stop per text position. The constructor unifies line breaks, lays out the text,
 * then measures the ink from the runs and underlines. Caret and hit-test queries only read these
 * lists, and IsFor lets a caller reuse a block while text, format and box size are unchanged.
 * Paint hands the runs and underlines to TKaPainter::FillDrawing, which colours whatever is drawn
 * in black.
 */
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
    // Pixel size is at least 1; hinting is either full or none.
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

// Setting each line width to 0 makes every line break at the next word boundary, so the widest
// line is the widest word. This is the narrowest box width that splits no word.
qreal WidestWord(const QString& Text, const TTextFormat& Format)
{
    QString text = Text;
    // "\r\n" is replaced first so the pair becomes one break, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, FontOf(Format));
    // With no room at all, every line holds one word.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(0);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

} // namespace ka

TTextBlock::TTextBlock(const QString& Text, const TTextFormat& Format, QSizeF BoxSize)
    : FText(Text), FFormat(Format), FBoxSize(BoxSize)
{
    // Both layouts see "\n" as the only line break.
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Same order as in WidestWord: a CR LF pair becomes a single "\n".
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

// Maps a placement to the share of the free space put before the block. With a box height of 100,
// a block height of 40 and Layout 1, the block starts at y = 30.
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

    // A negative box width is treated as 0, which forces a wrap at every word boundary or
    // character.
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
        // Each line is aligned on its own, using its natural width.
        const qreal x = (width - line.naturalTextWidth()) * ShareOf(FFormat.Alignment);
        line.setPosition(QPointF(x, y));
        const QRectF box(x, y, line.naturalTextWidth(), line.height());
        FLineRects.append(box);
        // The underline sits at the baseline plus the font's underline offset, centred on its
        // thickness; empty lines get none.
        if ((FFormat.Style & fsUnderline) != 0 && box.width() > 0) {
            const qreal baseline = y + line.ascent() + metrics.underlinePos();
            FUnderlines.append(QRectF(x, baseline - metrics.lineWidth() / 2, box.width(), metrics.lineWidth()));
        }
        y += line.height();
    }
    // A position where a line wraps belongs to the line it starts.
    FCaretStops.resize(text.size() + 1, TCaretStop{0, 0});
    for (int i = 0; i < lines.size(); ++i) {
        const QTextLine& line = lines[i];
        const qsizetype end = line.textStart() + line.textLength();
        for (qsizetype at = line.textStart(); at <= end && at <= text.size(); ++at)
            FCaretStops[at] = {line.cursorToX(int(at)), i};
    }
    // Horizontal runs need no extra placement, so ToBox is the identity.
    for (const QGlyphRun& run : layout.glyphRuns())
        FRuns.append({run, QTransform()});
}

const TTextBlock::TCaretStop* TTextBlock::StopOf(qsizetype Position) const
{
    if (FCaretStops.isEmpty())
        return nullptr;
    // Any position is clamped into the stop list; null is returned only when there are no stops.
    return &FCaretStops[std::clamp<qsizetype>(Position, 0, FCaretStops.size() - 1)];
}

QLineF TTextBlock::Caret(qsizetype Position) const
{
    if (const TCaretStop* stop = StopOf(Position); stop && stop->Line < FLineRects.size()) {
        const QRectF& line = FLineRects[stop->Line];
        if (FFormat.Vertical)
            return {line.left(), stop->X, line.right(), stop->X};
        return {stop->X, line.top(), stop->X, line.bottom()};
    }
    // With no stop or line, a one-em caret is drawn at the box origin, upright or lying according
    // to Vertical.
    const qreal em = std::max(FFormat.FontSize, 1);
    return FFormat.Vertical ? QLineF(0, 0, em, 0) : QLineF(0, 0, 0, em);
}

qsizetype TTextBlock::PositionAt(QPointF BoxPoint) const
{
    if (FCaretStops.isEmpty())
        return 0;
    // Across the lines (down, or to the right for vertical text) and along them.
    const qreal across = FFormat.Vertical ? BoxPoint.x() : BoxPoint.y();
    const qreal along = FFormat.Vertical ? BoxPoint.y() : BoxPoint.x();
    // The line under the point (the nearest one before or after the block).
    int lineIndex = 0;
    for (int i = 0; i < FLineRects.size(); ++i)
        if (across >= (FFormat.Vertical ? FLineRects[i].left() : FLineRects[i].top()))
            lineIndex = i;
    qsizetype best = -1;
    for (qsizetype at = 0; at < FCaretStops.size(); ++at)
        if (FCaretStops[at].Line == lineIndex &&
            (best < 0 || std::abs(FCaretStops[at].X - along) < std::abs(FCaretStops[best].X - along)))
            best = at;
    // Ties keep the earlier position. When no stop belongs to the line, the last position is
    // returned.
    return best < 0 ? FCaretStops.size() - 1 : best;
}

qsizetype TTextBlock::PositionOnLine(qsizetype Position, int Lines) const
{
    const TCaretStop* stop = StopOf(Position);
    if (!stop || FLineRects.isEmpty())
        return Position;
    // Moving past the first or last line stops there; the caret keeps its X on the new line.
    const int target = std::clamp(stop->Line + Lines, 0, int(FLineRects.size()) - 1);
    if (target == stop->Line)
        return std::clamp<qsizetype>(Position, 0, FCaretStops.size() - 1);
    const QPointF centre = FLineRects[target].center();
    return PositionAt(FFormat.Vertical ? QPointF(centre.x(), stop->X) : QPointF(stop->X, centre.y()));
}

qsizetype TTextBlock::LineStart(qsizetype Position) const
{
    const TCaretStop* stop = StopOf(Position);
    if (!stop)
        return 0;
    // Walks back over stops on the same line, so a wrap position, which belongs to the next line,
    // is that line's start.
    qsizetype at = stop - FCaretStops.constData();
    while (at > 0 && FCaretStops[at - 1].Line == stop->Line)
        --at;
    return at;
}

qsizetype TTextBlock::LineEnd(qsizetype Position) const
{
    const TCaretStop* stop = StopOf(Position);
    // Without stops, the end is the length of the text as given.
    if (!stop)
        return FText.size();
    qsizetype at = stop - FCaretStops.constData();
    while (at + 1 < FCaretStops.size() && FCaretStops[at + 1].Line == stop->Line)
        ++at;
    return at;
}

// Unites each glyph's bounding box, placed at its run position and mapped by ToBox, together with
// the underlines. Glyphs with empty boxes, such as spaces, add nothing.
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
    // Winding fill keeps the overlapping contours of neighbouring glyphs filled.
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

// Nothing is painted when there is no ink.
void TTextBlock::Paint(TKaPainter& Painter, QPointF BoxTopLeft, TColor32 Color) const
{
    if (FInkBounds.isEmpty())
        return;
    // Grid-fitted glyphs may stand a little outside their metric boxes;
    // nothing stands outside the box.
    const QRectF box(BoxTopLeft - QPointF(0.5, 0.5), FBoxSize);
    // The box is shifted by half a pixel because pixel centres sit on whole coordinates. The ink
    // bounds get one pixel of slack for grid fitting, then are cut to the box.
    const QRectF bounds = PaintedBounds(BoxTopLeft).adjusted(-1, -1, 1, 1) & box;
    if (bounds.isEmpty())
        return;
    Painter.FillDrawing(bounds, Color, [&](QPainter& P) {
        // Puts the box origin in front of the painter's own drawing-to-target transform, so the
        // rotation still applies.
        const QTransform toTarget = QTransform::fromTranslate(BoxTopLeft.x(), BoxTopLeft.y()) * P.worldTransform();
        P.setWorldTransform(toTarget);
        // The box's own pixels: with their centres on whole coordinates a
        // box from 0 to W holds the pixels 0 .. W - 1.
        P.setClipRect(QRectF(QPointF(-0.5, -0.5), FBoxSize));
        for (const TPlacedRun& run : FRuns) {
            P.setWorldTransform(run.ToBox * toTarget);
            // Each run is drawn under its own ToBox placement.
            P.drawGlyphRun(QPointF(0, 0), run.Glyphs);
        }
        P.setWorldTransform(toTarget);
        for (const QRectF& line : FUnderlines)
            P.fillRect(line, Qt::black);
    });
}
