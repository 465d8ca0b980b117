// Vertical text: columns top to bottom, following left to right. Qt has no
// vertical layout, so columns are filled here: wide East Asian characters
// one upright em cell each, the runs between them laid out by QTextLayout
// as horizontal lines that are then turned 90 degrees clockwise.

#include "raster/KaTextLayout.h"

#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QFontMetricsF>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>

#include <algorithm>

namespace {

// Lengths that differ by rounding only still fit.
constexpr qreal FitTolerance = 1e-3;

// Characters that stand upright in vertical text: the ideographs, kana,
// hangul, bopomofo, Yi, their punctuation and symbols, full-width forms.
bool IsUpright(char32_t C)
{
    struct TRange {
        char32_t First, Last;
    };
    static constexpr TRange Wide[] = {
        {0x1100, 0x11FF},   // hangul jamo
        {0x2E80, 0x2FFF},   // radicals, ideographic description
        {0x3000, 0x303F},   // symbols and punctuation
        {0x3040, 0x33FF},   // kana, bopomofo, compatibility jamo, enclosed, squared
        {0x3400, 0x4DBF},   // ideographs, extension A
        {0x4E00, 0x9FFF},   // ideographs
        {0xA000, 0xA4CF},   // Yi
        {0xA960, 0xA97F},   // hangul jamo extended A
        {0xAC00, 0xD7FF},   // hangul syllables, jamo extended B
        {0xF900, 0xFAFF},   // compatibility ideographs
        {0xFE30, 0xFE4F},   // compatibility forms
        {0xFF01, 0xFF60},   // full-width forms
        {0xFFE0, 0xFFE6},   // full-width signs
        {0x1B000, 0x1B16F}, // kana supplement and extensions
        {0x20000, 0x3FFFF}, // ideographs, supplementary planes
    };
    return std::any_of(std::begin(Wide), std::end(Wide),
                       [C](const TRange& R) { return R.First <= C && C <= R.Last; });
}

// A piece of a column: one upright character or one turned line.
struct TPiece {
    QList<QGlyphRun> Runs;
    bool Upright = false;
    qreal Start = 0;     // from the column's top
    qreal Advance = 0;   // along the column
    qreal Trailing = 0;  // of Advance, trailing spaces
    qreal Thickness = 0; // across the column
    // Upright only, to centre the glyphs in the em cell: their own advance,
    // their fonts' ascent and descent, and where QTextLayout put their
    // baseline.
    qreal GlyphAdvance = 0;
    qreal Ascent = 0;
    qreal Descent = 0;
    qreal LineAscent = 0;
    // Where its characters start in the whole text, and the caret's offset
    // along the column before each of them and after the last.
    qsizetype TextStart = 0;
    QList<qreal> CaretOffsets;
};

struct TColumn {
    QList<TPiece> Pieces;
    qreal Length = 0; // of all pieces
    qreal Thickness = 0;

    qreal LettersLength() const { return Pieces.isEmpty() ? 0 : Length - Pieces.last().Trailing; }
};

// Fills columns of a given height, paragraph by paragraph.
class TColumnFiller {
public:
    TColumnFiller(const QFont& Font, qreal Height) : FFont(Font), FHeight(std::max<qreal>(Height, 0)) {}

    // Text starts at TextStart of the whole text.
    void AddParagraph(const QString& Text, qsizetype TextStart)
    {
        FColumns.append(TColumn());
        FParagraphs.append({TextStart, FColumns.size() - 1});
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, Text);
        qsizetype runStart = 0;
        for (qsizetype at = 0; at < Text.size();) {
            const qsizetype next = std::max<qsizetype>(graphemes.toNextBoundary(), at + 1);
            const QString grapheme = Text.mid(at, next - at);
            if (IsUpright(grapheme.toUcs4().value(0))) {
                AddTurned(Text.mid(runStart, at - runStart), TextStart + runStart);
                AddUpright(grapheme, TextStart + at);
                runStart = next;
            }
            at = next;
        }
        AddTurned(Text.mid(runStart), TextStart + runStart);
    }

    QList<TColumn> Columns() const { return FColumns; }
    // Where each paragraph starts in the text, and its first column.
    QList<std::pair<qsizetype, qsizetype>> Paragraphs() const { return FParagraphs; }

private:
    qreal Remaining() const { return FHeight - FColumns.last().Length; }
    bool ColumnEmpty() const { return FColumns.last().Pieces.isEmpty(); }

    void Append(TPiece Piece)
    {
        TColumn& column = FColumns.last();
        Piece.Start = column.Length;
        column.Length += Piece.Advance;
        column.Thickness = std::max(column.Thickness, Piece.Thickness);
        column.Pieces.append(Piece);
    }

    void AddUpright(const QString& Grapheme, qsizetype TextStart)
    {
        const qreal em = FFont.pixelSize();
        if (!ColumnEmpty() && em > Remaining() + FitTolerance)
            FColumns.append(TColumn());
        QTextLayout layout(Grapheme, FFont);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(int(Grapheme.size()));
        layout.endLayout();
        TPiece piece;
        piece.Upright = true;
        piece.Runs = line.glyphRuns();
        piece.Advance = em;
        piece.GlyphAdvance = line.horizontalAdvance();
        piece.LineAscent = line.ascent();
        for (const QGlyphRun& run : piece.Runs) {
            piece.Ascent = std::max(piece.Ascent, run.rawFont().ascent());
            piece.Descent = std::max(piece.Descent, run.rawFont().descent());
        }
        piece.Thickness = std::max(em, piece.Ascent + piece.Descent);
        piece.TextStart = TextStart;
        piece.CaretOffsets = QList<qreal>(Grapheme.size() + 1, 0);
        piece.CaretOffsets.last() = em;
        Append(piece);
    }

    // A run without upright characters, in lines as long as the room left
    // in the column; a word that does not fit starts the next column, and
    // is broken between letters only when it is longer than a whole column.
    void AddTurned(const QString& Run, qsizetype TextStart)
    {
        if (Run.isEmpty())
            return;
        QTextLayout layout(Run, FFont);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, Run);
        // Glyphs are known once the layout ends: (column, piece) of each line.
        QList<std::pair<QTextLine, std::pair<qsizetype, qsizetype>>> placed;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max<qreal>(Remaining(), 0));
            const qsizetype end = line.textStart() + line.textLength();
            breaks.setPosition(end);
            const bool brokeWord = end < Run.size() && !breaks.isAtBoundary();
            if (!ColumnEmpty() && (brokeWord || line.naturalTextWidth() > Remaining() + FitTolerance)) {
                FColumns.append(TColumn());
                line.setLineWidth(FHeight);
            }
            line.setPosition(QPointF(0, 0));
            TPiece piece;
            piece.Advance = line.horizontalAdvance();
            piece.Trailing = piece.Advance - line.naturalTextWidth();
            piece.Thickness = line.height();
            piece.TextStart = TextStart + line.textStart();
            for (int at = line.textStart(); at <= line.textStart() + line.textLength(); ++at)
                piece.CaretOffsets.append(line.cursorToX(at));
            Append(piece);
            placed.append({line, {FColumns.size() - 1, FColumns.last().Pieces.size() - 1}});
            if (line.textStart() + line.textLength() < Run.size())
                FColumns.append(TColumn());
        }
        layout.endLayout();
        for (const auto& [line, where] : placed)
            FColumns[where.first].Pieces[where.second].Runs = line.glyphRuns();
    }

    QFont FFont;
    qreal FHeight;
    QList<TColumn> FColumns;
    QList<std::pair<qsizetype, qsizetype>> FParagraphs;
};

} // namespace

void TTextBlock::LayOutVertical(const QString& Text)
{
    const QFont font = ka::FontOf(FFormat);
    TColumnFiller filler(font, FBoxSize.height());
    qsizetype paragraphStart = 0;
    for (const QString& paragraph : Text.split(QLatin1Char('\n'))) {
        filler.AddParagraph(paragraph, paragraphStart);
        paragraphStart += paragraph.size() + 1;
    }
    QList<TColumn> columns = filler.Columns();
    FCaretStops.resize(Text.size() + 1, TCaretStop{0, 0});

    const QFontMetricsF metrics(font);
    qreal width = 0;
    qreal longest = 0;
    for (TColumn& column : columns) {
        if (column.Pieces.isEmpty())
            column.Thickness = metrics.height();
        width += column.Thickness;
        longest = std::max(longest, column.LettersLength());
    }
    FBlockSize = QSizeF(width, longest);

    const qreal em = font.pixelSize();
    qreal x = (FBoxSize.width() - width) * ShareOf(FFormat.Layout);
    QList<qreal> tops;
    for (const TColumn& column : columns) {
        const qreal letters = column.LettersLength();
        const qreal top = (FBoxSize.height() - letters) * ShareOf(FFormat.Alignment);
        tops.append(top);
        // Caret places along the column; a place where a column breaks
        // belongs to the column it starts.
        for (const TPiece& piece : column.Pieces)
            for (qsizetype k = 0; k < piece.CaretOffsets.size() && piece.TextStart + k < FCaretStops.size(); ++k)
                FCaretStops[piece.TextStart + k] = {top + piece.Start + piece.CaretOffsets[k], int(tops.size() - 1)};
        const qreal centre = x + column.Thickness / 2;
        for (const TPiece& piece : column.Pieces) {
            const qreal start = top + piece.Start;
            // Upright: the glyph centred across the column, its font's
            // ascent and descent centred in the em cell. Turned: the line
            // centred across the column, its top on the right.
            const QTransform toBox =
                piece.Upright
                    ? QTransform::fromTranslate(centre - piece.GlyphAdvance / 2,
                                                start + (em - piece.Ascent - piece.Descent) / 2 + piece.Ascent -
                                                    piece.LineAscent)
                    : QTransform(0, 1, -1, 0, centre + piece.Thickness / 2, start);
            for (const QGlyphRun& run : piece.Runs)
                FRuns.append({run, toBox});
        }
        FLineRects.append(QRectF(x, top, column.Thickness, letters));
        if ((FFormat.Style & fsUnderline) != 0 && letters > 0) {
            // Left of the letters: where a turned line has its underline,
            // and clear of the upright em cells.
            const qreal turned = metrics.ascent() + metrics.underlinePos() - metrics.height() / 2;
            const qreal lineX = centre - std::max(turned, em / 2 + metrics.lineWidth());
            FUnderlines.append(QRectF(lineX - metrics.lineWidth() / 2, top, metrics.lineWidth(), letters));
        }
        x += column.Thickness;
    }
    // An empty paragraph has its caret place at the top of its empty column.
    for (const auto& [start, column] : filler.Paragraphs())
        if (start < FCaretStops.size() && (start == Text.size() || Text[start] == QLatin1Char('\n')))
            FCaretStops[start] = {tops.value(column), int(column)};
}
