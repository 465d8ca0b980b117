/*
 * Tests TKaPainter drawing straight into a TBitmap32: where pixel centres fall, colour kept on
 * smoothed edges over transparency, rotation direction and exactness, the path's fill rule, dash
 * lengths scaled by pen width, and one-pixel lines for thin pens. Settings such as smoothing and
 * rotation are made on the painter before the fill or stroke they affect. RunsAlongRow reduces a
 * row to run lengths, so dash patterns can be compared as lists.
 */
#include "raster/KaPainter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QPainterPath RectPath(qreal X, qreal Y, qreal W, qreal H)
{
    QPainterPath path;
    path.addRect(QRectF(X, Y, W, H));
    return path;
}

// Lengths of the alternating painted / unpainted runs along row Y, starting
// with the first painted pixel.
std::vector<int> RunsAlongRow(const TBitmap32& B, int Y)
{
    std::vector<int> runs;
    int x = 0;
    // A pixel counts as painted when its alpha is nonzero; leading unpainted pixels are skipped so
    // the list starts with a painted run.
    while (x < B.Width() && (B.Pixel(x, Y) >> 24) == 0)
        ++x;
    // A row with nothing painted gives an empty list, which the tests use to check that a row was
    // left untouched.
    if (x == B.Width())
        return runs;
    bool painted = true;
    int length = 0;
    for (; x < B.Width(); ++x) {
        if (((B.Pixel(x, Y) >> 24) != 0) != painted) {
            runs.push_back(length);
            painted = !painted;
            length = 0;
        }
        ++length;
    }
    // A trailing unpainted run is dropped: painted pixels 2..7 and 10..11 in a 14-wide row give
    // {6, 2, 2}.
    if (painted)
        runs.push_back(length);
    return runs;
}

TEST(Painter, PixelCentresLieOnWholeCoordinates)
{
    // Without smoothing a rectangle from 2 to 12 covers pixels 2..11; with
    // smoothing its sides cut pixels 2 and 12 in half.
    TBitmap32 b(16, 8);
    TKaPainter painter(b);
    painter.SetAntialias(false);
    painter.FillPath(RectPath(2, 1, 10, 5), 0xFF102030);
    EXPECT_EQ(b.Pixel(2, 1), 0xFF102030u);
    EXPECT_EQ(b.Pixel(11, 5), 0xFF102030u);
    EXPECT_EQ(b.Pixel(12, 3), 0u);
    EXPECT_EQ(b.Pixel(5, 6), 0u);

    b.Clear();
    painter.SetAntialias(true);
    painter.FillPath(RectPath(2, 1, 10, 5), 0xFF102030);
    EXPECT_EQ(b.Pixel(5, 3), 0xFF102030u);
    // With smoothing, the edge at x = 2 passes through the centre of pixel 2, covering half of it,
    // so alpha is about 128.
    EXPECT_NEAR(int(ka::AlphaOf(b.Pixel(2, 3))), 128, 1);
    EXPECT_NEAR(int(ka::AlphaOf(b.Pixel(12, 3))), 128, 1);
}

TEST(Painter, SmoothEdgesOnTransparencyKeepTheirColour)
{
    // Translucent colours on a transparent bitmap: every touched pixel has
    // exactly the colour, only its alpha varies.
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(4.3, 5.1, 20.2, 13.7));
    const QPainterPath frame = RectPath(3, 3, 22, 16);
    for (const bool stroke : {false, true}) {
        // Untouched pixels keep this white with zero alpha, so any change to the colour channels
        // is caught below.
        TBitmap32 b(30, 24, 0x00FFFFFF);
        TKaPainter painter(b);
        // A 17 degree turn slants every edge, so many pixels are only partly covered.
        painter.SetRotation(17, QPointF(15, 12));
        const TColor32 colour = stroke ? 0x900A78C8 : 0x50C86432;
        if (stroke)
            painter.StrokePath(frame, colour, 2.5, int(TPenStyle::psDashDot));
        else
            painter.FillPath(ellipse, colour);
        int partial = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const TColor32 c = b.Pixel(x, y);
                EXPECT_EQ(c & 0xFFFFFF, ka::AlphaOf(c) ? colour & 0xFFFFFF : 0xFFFFFFu) << x << ", " << y;
                EXPECT_LE(ka::AlphaOf(c), ka::AlphaOf(colour));
                partial += ka::AlphaOf(c) > 0 && ka::AlphaOf(c) < ka::AlphaOf(colour);
            }
        // More than 20 partly covered pixels show that smoothing took place.
        EXPECT_GT(partial, 20) << stroke;
    }
}

TEST(Painter, PositiveAngleTurnsCounterClockwise)
{
    // A bar to the right of the centre, turned by 90, stands above it.
    TBitmap32 b(21, 21);
    TKaPainter painter(b);
    painter.SetAntialias(false);
    // Counter-clockwise on screen with y growing downward: the bar 12..18 x 9..12 becomes 9..12 x
    // 2..8, which holds (10, 4).
    painter.SetRotation(90, QPointF(10, 10));
    painter.FillPath(RectPath(12, 9, 6, 3), 0xFF000000);
    EXPECT_EQ(b.Pixel(10, 4), 0xFF000000u);
    EXPECT_EQ(b.Pixel(15, 10), 0u);
    EXPECT_EQ(b.Pixel(10, 16), 0u);
    // Whole turns leave the drawing exactly where it was.
    TBitmap32 straight(21, 21), turned(21, 21);
    TKaPainter a(straight), c(turned);
    a.SetAntialias(false);
    c.SetAntialias(false);
    // Turning by 360 about an off-grid centre must match the unturned bitmap bit for bit, so a
    // whole turn adds no rounding.
    c.SetRotation(360, QPointF(3.7, 8.2));
    a.FillPath(RectPath(2, 3, 10, 5), 0xFF000000);
    c.FillPath(RectPath(2, 3, 10, 5), 0xFF000000);
    EXPECT_TRUE(std::equal(straight.Bits(), straight.Bits() + 21 * 21, turned.Bits()));
}

TEST(Painter, FillRulesOfThePathApply)
{
    QPainterPath path = RectPath(1, 1, 10, 10);
    path.addRect(QRectF(6, 6, 10, 10));
    for (const Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
        TBitmap32 b(20, 20);
        TKaPainter painter(b);
        path.setFillRule(rule);
        painter.FillPath(path, 0xFFFFFFFF);
        // The overlap of the two squares, (8, 8), is filled only under the winding rule, so the
        // painter uses the path's own rule.
        EXPECT_EQ(b.Pixel(8, 8), rule == Qt::WindingFill ? 0xFFFFFFFFu : 0u) << rule;
        EXPECT_EQ(b.Pixel(3, 3), 0xFFFFFFFFu);
    }
}

TEST(Painter, DashStylesMeasureInPenWidths)
{
    // A horizontal line 40 pixels long and 2 wide: dashes of 3 widths are
    // 6 pixels, gaps and dots 2, with flat ends (runs up to the last painted).
    const struct {
        TPenStyle Style;
        std::vector<int> Runs;
    } cases[] = {
        {TPenStyle::psSolid, {40}},
        {TPenStyle::psDash, {6, 2, 6, 2, 6, 2, 6, 2, 6}},
        {TPenStyle::psDot, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {TPenStyle::psDashDot, {6, 2, 2, 2, 6, 2, 2, 2, 6, 2, 2, 2, 4}},
        {TPenStyle::psDashDotDot, {6, 2, 2, 2, 2, 2, 6, 2, 2, 2, 2, 2, 6}},
    };
    QPainterPath line;
    line.moveTo(0, 5);
    line.lineTo(40, 5);
    // Dash 3 widths = 6, gap and dot 1 width = 2. Dot makes 10 dots and 9 gaps in 38 pixels, and
    // the final gap is dropped. DashDot repeats every 12, so 36 + 4 cuts the last dash to 4.
    // DashDotDot repeats every 16, so 32 + 6.
    for (const auto& c : cases) {
        TBitmap32 b(48, 10);
        TKaPainter painter(b);
        painter.SetAntialias(false);
        painter.StrokePath(line, 0xFF000000, 2, int(c.Style));
        EXPECT_EQ(RunsAlongRow(b, 5), c.Runs) << int(c.Style);
        // A 2-wide pen centred on y = 5 spans 4..6, which takes the pixel centres of rows 4 and 5;
        // row 6 lies on the edge and stays empty.
        EXPECT_EQ(RunsAlongRow(b, 4), c.Runs) << int(c.Style);
        EXPECT_EQ(RunsAlongRow(b, 6), std::vector<int>{}) << int(c.Style);
    }
}

TEST(Painter, ThinPensDrawOnePixel)
{
    QPainterPath line;
    line.moveTo(0, 3);
    line.lineTo(10, 3);
    // Widths 0, 0.3 and 1 all give a single row: the line from 0 to 10 paints pixels 0..9.
    for (const qreal width : {0.0, 0.3, 1.0}) {
        TBitmap32 b(12, 7);
        TKaPainter painter(b);
        painter.SetAntialias(false);
        painter.StrokePath(line, 0xFF000000, width);
        int painted = 0;
        for (int y = 0; y < 7; ++y)
            painted += RunsAlongRow(b, y).empty() ? 0 : 1;
        EXPECT_EQ(painted, 1) << width;
        EXPECT_EQ(RunsAlongRow(b, 3), std::vector<int>{10}) << width;
    }
}

} // namespace
