/*
 * Tests TTextBlock, which lays out a string for a TTextFormat inside a box and exposes line
 * rectangles, block size, glyph outlines, painted bounds, painting through TKaPainter, and caret
 * positions. Format builds a format with a set family, size and direction. Advance measures text
 * with the font that ka::FontOf gives, so expected widths match the layout's own font. TouchedArea
 * finds what a paint call reached. The tests cover wrapping and explicit breaks, alignment of
 * lines and placement of the block, vertical columns with upright ideographs and turned Latin,
 * painted colour and position, clipping, and moving the caret by place and by line.
 */
#include "raster/KaTextLayout.h"

#include "raster/KaPainter.h"

#include <QtGui/QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// Four ideographs that painting tests append to Latin text, so both scripts go through one paint
// call.
const QString Chinese = QStringLiteral("中文字体");

// Only family, size and direction are set; alignment, layout, style and hinting keep their
// TTextFormat defaults unless a test changes them.
TTextFormat Format(int FontSize = 20, bool Vertical = false)
{
    TTextFormat format;
    format.FontName = QStringLiteral("DejaVu Sans");
    format.FontSize = FontSize;
    format.Vertical = Vertical;
    return format;
}

qreal Advance(const TTextFormat& F, const QString& Text)
{
    return QFontMetricsF(ka::FontOf(F)).horizontalAdvance(Text);
}

// The pixels with any alpha, as a rectangle.
QRect TouchedArea(const TBitmap32& B)
{
    // QRect's |= grows to the union; with nothing painted, the default null rectangle comes back
    // and reads as empty.
    QRect area;
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x)
            if (ka::AlphaOf(B.Pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

TEST(TextBlock, WrapsAtWordBoundariesAtTheBoxWidth)
{
    const TTextFormat f = Format();
    // The box is "alpha beta" plus 2 pixels, so "gamma" must start a second line.
    const qreal width = Advance(f, QStringLiteral("alpha beta")) + 2;
    const TTextBlock block(QStringLiteral("alpha beta gamma"), f, QSizeF(width, 200));
    ASSERT_EQ(block.LineRects().size(), 2);
    EXPECT_NEAR(block.LineRects()[0].width(), Advance(f, QStringLiteral("alpha beta")), 0.5);
    EXPECT_NEAR(block.LineRects()[1].width(), Advance(f, QStringLiteral("gamma")), 0.5);
    // The second line starts at the first line's bottom, with no extra leading between them.
    EXPECT_DOUBLE_EQ(block.LineRects()[1].top(), block.LineRects()[0].bottom());

    // A word longer than a whole line is broken between letters.
    const TTextBlock narrow(QStringLiteral("abcdefghijklmnop"), f, QSizeF(50, 200));
    EXPECT_GT(narrow.LineRects().size(), 2);
    for (const QRectF& line : narrow.LineRects())
        EXPECT_LE(line.width(), 50.0);
}

TEST(TextBlock, KeepsExplicitLineBreaks)
{
    struct TCase {
        QString Text;
        bool Vertical;
        int Lines;
    };
    // "\r\n", a lone "\r" and "\n" each end one line, and two breaks in a row leave an empty line
    // between them; vertical text counts columns the same way.
    const TCase cases[] = {
        {QStringLiteral("one\ntwo\r\nthree"), false, 3},
        {QStringLiteral("one\rtwo"), false, 2},
        {QStringLiteral("one\n\ntwo"), false, 3},
        {QStringLiteral("中文\r\n字"), true, 2},
        {QStringLiteral("ab\n\n中"), true, 3},
    };
    for (const TCase& c : cases) {
        const TTextBlock block(c.Text, Format(20, c.Vertical), QSizeF(400, 400));
        EXPECT_EQ(block.LineRects().size(), c.Lines) << c.Text.toStdString();
    }
}

TEST(TextBlock, ABoxWithoutRoomStillTakesEveryLetter)
{
    // One letter or word piece a line, overflowing the box.
    for (const bool vertical : {false, true})
        for (const QSizeF box : {QSizeF(0, 0), QSizeF(-5, -5)}) {
            // Zero and negative boxes alike must still place "ab 中文" on at least four lines and
            // give non-empty ink.
            const TTextBlock block(QStringLiteral("ab 中文"), Format(20, vertical), box);
            EXPECT_GE(block.LineRects().size(), 4) << vertical;
            EXPECT_FALSE(block.InkBounds().isEmpty());
        }
}

TEST(TextBlock, AlignsLinesAndPlacesTheBlockInTheBox)
{
    // Horizontal: Alignment moves each line along x, Layout the block
    // along y. Vertical: Alignment moves each column along y, Layout the
    // block along x.
    const QSizeF box(300, 240);
    for (const bool vertical : {false, true})
        for (int alignment = 0; alignment <= 2; ++alignment)
            for (int layout = 0; layout <= 2; ++layout) {
                TTextFormat f = Format(20, vertical);
                f.Alignment = alignment;
                f.Layout = layout;
                const TTextBlock block(vertical ? QStringLiteral("中文\n中文字体") : QStringLiteral("ab\nabcdef"), f, box);
                ASSERT_EQ(block.LineRects().size(), 2);
                // Alignment 0, 1 and 2 take 0, 0.5 or 1 of the free space. For example, a 100-wide
                // line in the 300 box with alignment 1 starts at x = 100.
                const qreal share = alignment / 2.0;
                const qreal blockShare = layout / 2.0;
                const QSizeF size = block.BlockSize();
                for (const QRectF& line : block.LineRects()) {
                    if (vertical)
                        EXPECT_NEAR(line.top(), (box.height() - line.height()) * share, 1e-6);
                    else
                        EXPECT_NEAR(line.left(), (box.width() - line.width()) * share, 1e-6);
                }
                const QRectF first = block.LineRects()[0];
                if (vertical) {
                    EXPECT_NEAR(first.left(), (box.width() - size.width()) * blockShare, 1e-6);
                    // The longer column holds four ideographs of one em each: 4 x 20 = 80.
                    EXPECT_DOUBLE_EQ(size.height(), 4.0 * f.FontSize);
                } else {
                    EXPECT_NEAR(first.top(), (box.height() - size.height()) * blockShare, 1e-6);
                    // The horizontal block is as wide as its longer line, "abcdef".
                    EXPECT_DOUBLE_EQ(size.width(), block.LineRects()[1].width());
                }
            }
}

TEST(TextBlock, VerticalColumnsRunDownAndFollowLeftToRight)
{
    const TTextFormat f = Format(20, true);
    // Five upright characters in a box 2.5 em high: columns of 2, 2, 1.
    const TTextBlock block(QStringLiteral("一二三四五"), f, QSizeF(300, 50));
    const QList<QRectF>& columns = block.LineRects();
    ASSERT_EQ(columns.size(), 3);
    EXPECT_DOUBLE_EQ(columns[0].height(), 40);
    EXPECT_DOUBLE_EQ(columns[1].height(), 40);
    EXPECT_DOUBLE_EQ(columns[2].height(), 20);
    // Each column starts at the previous one's right edge, so columns follow left to right with no
    // gap.
    EXPECT_DOUBLE_EQ(columns[1].left(), columns[0].right());
    EXPECT_DOUBLE_EQ(columns[2].left(), columns[1].right());

    // Latin words are turned and wrap at spaces by the box height.
    const qreal word = Advance(Format(), QStringLiteral("abc"));
    // The height fits one turned "abc" with 2 pixels spare, so the space wraps the second word
    // into a new column.
    const TTextBlock latin(QStringLiteral("abc abc"), f, QSizeF(300, word + 2));
    ASSERT_EQ(latin.LineRects().size(), 2);
    EXPECT_NEAR(latin.LineRects()[0].height(), word, 0.5);

    // A mixed column: the word is as long as horizontally, each ideograph
    // one em.
    const TTextBlock mixed(QStringLiteral("中abc文"), f, QSizeF(300, 300));
    ASSERT_EQ(mixed.LineRects().size(), 1);
    // Two ideographs give 2 x 20 = 40, plus the turned word's horizontal advance.
    EXPECT_NEAR(mixed.LineRects()[0].height(), 40 + word, 0.5);
}

TEST(TextBlock, VerticalTextKeepsIdeographsUprightAndTurnsLatin)
{
    // The outline of an ideograph has the same extent in both directions;
    // a Latin word's extent is turned by a quarter.
    for (const QString& text : {QStringLiteral("一"), QStringLiteral("Wing")}) {
        // Outline bounds at size 40 are compared across and down: an ideograph keeps its width and
        // height, and a Latin word swaps them.
        const QRectF across = TTextBlock(text, Format(40), QSizeF(400, 400)).GlyphPath({}).boundingRect();
        const QRectF down = TTextBlock(text, Format(40, true), QSizeF(400, 400)).GlyphPath({}).boundingRect();
        ASSERT_FALSE(across.isEmpty());
        const bool upright = text == QStringLiteral("一");
        EXPECT_NEAR(down.width(), upright ? across.width() : across.height(), 0.5) << text.toStdString();
        EXPECT_NEAR(down.height(), upright ? across.height() : across.width(), 0.5) << text.toStdString();
    }
}

TEST(TextBlock, FamiliesThisMachineLacksStillRenderChineseAndLatin)
{
    // "一" is one flat stroke: a missing glyph (an empty box) or a wrong
    // font would not be wide and flat.
    const int em = 40;
    for (const QString& family : {QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun"), QStringLiteral("Arial")})
        for (const bool vertical : {false, true}) {
            TTextFormat f = Format(em, vertical);
            f.FontName = family;
            const QRectF stroke = TTextBlock(QStringLiteral("一"), f, QSizeF(300, 300)).GlyphPath({}).boundingRect();
            // "一" must be wider than 0.7 em and flatter than 0.3 em in both directions for each
            // named family.
            EXPECT_GT(stroke.width(), 0.7 * em) << family.toStdString();
            EXPECT_LT(stroke.height(), 0.3 * em) << family.toStdString();

            for (const QString& text : {QStringLiteral("一"), QStringLiteral("Latin")}) {
                TBitmap32 target(300, 300);
                TKaPainter painter(target);
                TTextBlock(text, f, QSizeF(300, 300)).Paint(painter, {}, 0xFF000000);
                const QRect touched = TouchedArea(target);
                EXPECT_FALSE(touched.isEmpty()) << family.toStdString() << " " << text.toStdString();
                if (text == QStringLiteral("一")) {
                    // The 2 extra pixels allow for smoothed rows above and below the stroke.
                    EXPECT_LT(touched.height(), 0.3 * em + 2) << family.toStdString();
                }
            }
        }
}

TEST(TextBlock, PlainLettersOnTransparencyKeepTheirExactColour)
{
    // Both hinting settings, with text turned by 23 degrees, must give only the exact colour with
    // alpha no higher than the colour's.
    for (const TGlyphHinting hinting : {TGlyphHinting::ghNone, TGlyphHinting::ghFull}) {
        TTextFormat f = Format(22);
        f.Hinting = hinting;
        const TTextBlock block(QStringLiteral("Quillet ") + Chinese, f, QSizeF(240, 60));
        TBitmap32 target(260, 160, 0x00FFFFFF);
        TKaPainter painter(target);
        painter.SetRotation(23, QPointF(130, 80));
        const TColor32 colour = 0xC0336699;
        block.Paint(painter, QPointF(10, 50), colour);
        int partial = 0;
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x) {
                const TColor32 p = target.Pixel(x, y);
                if (ka::AlphaOf(p) == 0) {
                    // A pixel left at zero alpha must keep the background exactly, colour channels
                    // included.
                    ASSERT_EQ(p, 0x00FFFFFFu);
                    continue;
                }
                ASSERT_EQ(p & 0x00FFFFFFu, colour & 0x00FFFFFFu) << x << "," << y;
                ASSERT_LE(ka::AlphaOf(p), ka::AlphaOf(colour));
                partial += ka::AlphaOf(p) < ka::AlphaOf(colour);
            }
        // More than 50 pixels with less than full alpha show that the letter edges are smoothed.
        EXPECT_GT(partial, 50); // smoothed edges
    }
}

TEST(TextBlock, GlyphPathAndBoundsFollowTheBox)
{
    TTextFormat f = Format(20);
    // The underline makes the outline path include the underline, which the bounds checks below
    // rely on.
    f.Style = fsUnderline;
    const TTextBlock block(QStringLiteral("Gypsy 中文"), f, QSizeF(200, 50));
    const QRectF at0 = block.GlyphPath({}).boundingRect();
    // Fractional offsets check that GlyphPath moves the outlines exactly, without snapping to
    // whole pixels.
    const QRectF moved = block.GlyphPath(QPointF(110.5, 70.25)).boundingRect();
    EXPECT_NEAR(moved.left() - at0.left(), 110.5, 1e-9);
    EXPECT_NEAR(moved.top() - at0.top(), 70.25, 1e-9);
    EXPECT_NEAR(moved.width(), at0.width(), 1e-9);
    // The painted extent holds the outlines, underline included.
    const QRectF bounds = block.PaintedBounds(QPointF(110.5, 70.25));
    // PaintedBounds lies within half a pixel outside the outlines and at most 1 pixel inside them.
    EXPECT_TRUE(bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(moved));
    EXPECT_TRUE(moved.adjusted(-1, -1, 1, 1).contains(bounds));
}

TEST(TextBlock, PlainLettersLieWhereTheirOutlinesAre)
{
    // Both ways of painting put the letters in the same place; nothing is
    // painted outside the painted extent, whatever the style.
    for (const bool vertical : {false, true}) {
        TTextFormat f = Format(26, vertical);
        f.FontName = QStringLiteral("Arial");
        f.Style = fsBold | fsItalic | fsUnderline;
        const TTextBlock block(QStringLiteral("Wavy 中文 jig"), f, QSizeF(vertical ? 120 : 320, vertical ? 320 : 120));
        const QPointF at(7.5, 9);
        TBitmap32 plain(360, 360);
        TKaPainter plainPainter(plain);
        block.Paint(plainPainter, at, 0xFF000000);
        TBitmap32 outlined(360, 360);
        // The reference is the outline path filled by a painter, so it must land within a pixel of
        // the plain paint on each side.
        TKaPainter(outlined).FillPath(block.GlyphPath(at), 0xFF000000);
        const QRect touched = TouchedArea(plain);
        const QRect expected = TouchedArea(outlined);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_LE(std::abs(touched.left() - expected.left()), 1) << vertical;
        EXPECT_LE(std::abs(touched.top() - expected.top()), 1) << vertical;
        EXPECT_LE(std::abs(touched.right() - expected.right()), 1) << vertical;
        EXPECT_LE(std::abs(touched.bottom() - expected.bottom()), 1) << vertical;
        // Pixel x covers x - 0.5..x + 0.5 because centres lie on whole coordinates, so the touched
        // pixels are shifted by half a pixel before being compared with PaintedBounds.
        EXPECT_TRUE(block.PaintedBounds(at).adjusted(-1, -1, 1, 1).contains(QRectF(touched).translated(-0.5, -0.5)));
    }
}

TEST(TextBlock, PaintingStaysInsideTheClipRectangle)
{
    const TTextBlock block(QStringLiteral("Clipped letters ") + Chinese, Format(40), QSizeF(400, 100));
    TBitmap32 target(200, 100, 0x00000000);
    const QRect clip(50, 20, 60, 40);
    // The clip is set on the bitmap before the painter is made, and the text starts at x = -20, so
    // it runs past the clip on both sides.
    target.SetClipRect(clip);
    TKaPainter painter(target);
    block.Paint(painter, QPointF(-20, 0), 0xFF204080);
    const QRect touched = TouchedArea(target);
    EXPECT_FALSE(touched.isEmpty());
    EXPECT_TRUE(clip.contains(touched));
}

} // namespace

TEST(TextBlock, CaretPlacesFollowTheLettersAndLines)
{
    struct TCase {
        const char* Name;
        QString Text;
        bool Vertical;
        QSizeF Box;
        // Positions on each line, in order.
        QList<QList<qsizetype>> Lines;
    };
    // The places show how positions are counted: "\r\n" takes one place, so "cd" starts at 3. In
    // "hello world", place 5, before the space, ends the first line and 6 starts the second. An
    // empty line has the single place 2.
    const TCase cases[] = {
        {"two lines", QStringLiteral("ab\r\ncd"), false, QSizeF(300, 200), {{0, 1, 2}, {3, 4, 5}}},
        {"wrapped", QStringLiteral("hello world"), false, QSizeF(70, 200), {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}}},
        {"empty line", QStringLiteral("a\n\nb"), false, QSizeF(300, 200), {{0, 1}, {2}, {3, 4}}},
        {"columns", QStringLiteral("中文\n字"), true, QSizeF(300, 300), {{0, 1, 2}, {3, 4}}},
        {"turned latin", QStringLiteral("ab中"), true, QSizeF(300, 300), {{0, 1, 2, 3}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTextBlock block(c.Text, Format(20, c.Vertical), c.Box);
        // Along a line (x, or y when vertical) the places go forward; each
        // line lies after the one before; a click at a place finds it.
        const auto Along = [&](qsizetype at) { return c.Vertical ? block.Caret(at).p1().y() : block.Caret(at).p1().x(); };
        const auto Across = [&](qsizetype at) {
            return c.Vertical ? block.Caret(at).center().x() : block.Caret(at).center().y();
        };
        for (int line = 0; line < c.Lines.size(); ++line) {
            const QList<qsizetype>& places = c.Lines[line];
            // LineStart from the last place and LineEnd from the first must give the line's two
            // ends.
            EXPECT_EQ(block.LineStart(places.last()), places.first());
            EXPECT_EQ(block.LineEnd(places.first()), places.last());
            for (qsizetype i = 0; i < places.size(); ++i) {
                // A click at the centre of a caret must map back to that same place.
                EXPECT_EQ(block.PositionAt(block.Caret(places[i]).center()), places[i]) << places[i];
                if (i > 0)
                    EXPECT_GT(Along(places[i]), Along(places[i - 1])) << places[i];
            }
            if (line > 0) {
                EXPECT_GT(Across(places.first()), Across(c.Lines[line - 1].first()));
                // PositionOnLine with -1 moves from a line's first place to the previous line's
                // first place, and with 1 it moves back.
                EXPECT_EQ(block.PositionOnLine(places.first(), -1), c.Lines[line - 1].first());
                EXPECT_EQ(block.PositionOnLine(c.Lines[line - 1].first(), 1), places.first());
            }
        }
        // Moving up from place 0 on the first line stays at 0.
        EXPECT_EQ(block.PositionOnLine(0, -1), 0);
    }
}
