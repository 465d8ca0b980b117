#pragma once
// The letters of text boxes and callouts: a text laid out in a box, then
// painted as plain letters or handed over as glyph outlines.
//
// A TTextBlock is laid out relative to the box's top-left corner, so a box
// that moves keeps its block; only new text, a new format or a new box
// size need a new one. Lines wrap at word boundaries (a word longer than a
// whole line is broken between letters); explicit line breaks ("\n",
// "\r\n", "\r") are kept; lines that do not fit overflow the box (and are
// cut off where it ends when painted).
//
// Horizontal text is laid out by QTextLayout. Vertical text runs top to
// bottom, successive lines (columns) following left to right: characters of
// the East Asian wide scripts stand upright in one em cell each, other runs
// (Latin words, digits) are turned 90 degrees clockwise and keep their word
// shapes.
//
// Family names that this machine lacks (documents often name Windows
// families) resolve through fontconfig to an installed family, and every
// character falls back to a font that has its script.

#include "raster/Bitmap32.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtCore/QLineF>

class TKaPainter;

// Font style bits of a text format.
enum TFontStyleBits : int { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

// How glyphs are anti-aliased: plainly, or fitted to the pixel grid first
// (hinted; its advances are whole pixels, so it also changes the layout).
enum class TGlyphHinting { ghNone, ghFull };

struct TTextFormat {
    QString FontName;
    int FontSize = 12; // em size in pixels; below 1 counts as 1
    int Style = 0;     // TFontStyleBits
    // Each line along the reading direction: 0 start (left, or top when
    // vertical), 1 centre, 2 end. Other values count as 0.
    int Alignment = 0;
    // The block of lines across the lines: 0 top, 1 middle, 2 bottom; for
    // vertical text 0 left, 1 centre, 2 right. Other values count as 0.
    int Layout = 0;
    bool Vertical = false;
    TGlyphHinting Hinting = TGlyphHinting::ghNone;

    bool operator==(const TTextFormat&) const = default;
};

namespace ka {

// The font a format asks for: family, pixel size, bold and italic, hinting;
// always grey-scale anti-aliased. Underlines are drawn by TTextBlock itself.
QFont FontOf(const TTextFormat& Format);

// The length of the longest word of a text in Format: the narrowest box
// (the shortest column, for vertical text) that lays it out without
// breaking a word between letters.
qreal WidestWord(const QString& Text, const TTextFormat& Format);

} // namespace ka

class TTextBlock {
public:
    // An empty block: no lines, nothing painted.
    TTextBlock() = default;
    TTextBlock(const QString& Text, const TTextFormat& Format, QSizeF BoxSize);

    // Whether this block was laid out from exactly these inputs.
    bool IsFor(const QString& Text, const TTextFormat& Format, QSizeF BoxSize) const;

    // Relative to the box's top-left corner. Each line's box: for
    // horizontal text from its first to its last letter (trailing spaces
    // left out) and one line high; for vertical text the column, from its
    // first to its last letter.
    const QList<QRectF>& LineRects() const { return FLineRects; }
    // The extent of the block of lines.
    QSizeF BlockSize() const { return FBlockSize; }
    // What the letters (and underlines) cover; empty for blank text.
    QRectF InkBounds() const { return FInkBounds; }

    // The glyph outlines (and underlines), filled by the winding rule, in
    // picture coordinates for a box at BoxTopLeft.
    QPainterPath GlyphPath(QPointF BoxTopLeft) const;
    QRectF PaintedBounds(QPointF BoxTopLeft) const { return FInkBounds.translated(BoxTopLeft); }

    // Caret places for typing into the box. Positions count the characters
    // of the text with "\r\n" taken as one line break, 0 .. its length;
    // a line of vertical text is a column.
    //
    // The caret before Position: a line across its text line (top to
    // bottom; left to right for vertical text), in box coordinates.
    QLineF Caret(qsizetype Position) const;
    // The position whose caret lies nearest a point of the box.
    qsizetype PositionAt(QPointF BoxPoint) const;
    // The position Lines lines further down (up when negative) nearest
    // Position's place along its line; clamped to the first and last line.
    qsizetype PositionOnLine(qsizetype Position, int Lines) const;
    // The first and last position of Position's line.
    qsizetype LineStart(qsizetype Position) const;
    qsizetype LineEnd(qsizetype Position) const;

    // Plain letters in Color (straight alpha) for a box at BoxTopLeft,
    // through Painter's rotation and inside its target's clip rectangle;
    // what overflows the box is cut off at its edges.
    // Letters are always anti-aliased, whatever Painter's smoothing.
    void Paint(TKaPainter& Painter, QPointF BoxTopLeft, TColor32 Color) const;

private:
    // Glyphs of one font with the map from their own coordinates (glyph
    // positions) into the box.
    struct TPlacedRun {
        QGlyphRun Glyphs;
        QTransform ToBox;
    };

    // 0, 1/2 or 1 of the free space before a line or the block, for an
    // Alignment or Layout value.
    static qreal ShareOf(int Placement);
    void LayOutHorizontal(const QString& Text);
    void LayOutVertical(const QString& Text);
    void MeasureInk();

    // Where the caret before each position stands along its line (x, or y
    // for vertical text).
    struct TCaretStop {
        qreal X;
        int Line;
    };
    // The stop of a position of the text; Position is clamped to the text.
    const TCaretStop* StopOf(qsizetype Position) const;

    QString FText;
    TTextFormat FFormat;
    QList<TCaretStop> FCaretStops;
    QSizeF FBoxSize;
    QList<TPlacedRun> FRuns;
    QList<QRectF> FUnderlines;
    QList<QRectF> FLineRects;
    QSizeF FBlockSize;
    QRectF FInkBounds;
};
