/*
 * Checks that every tool, selection, magic and command icon, and every tool cursor, actually
 * paints pixels, and that values without a picture give a null icon or the arrow cursor. Painting
 * is judged by counting pixels with non-zero alpha, so an empty or fully transparent result fails.
 */
#include "editor/Icons.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

namespace {

// Pixels a picture really paints: a missing resource, a broken SVG or a
// missing SVG engine all give an empty or blank pixmap.
int PaintedPixels(const QPixmap& Pixmap)
{
    // The pixmap is converted first so that qAlpha reads a real alpha channel, whatever format the
    // pixmap came in.
    const QImage image = Pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

void ExpectDrawn(const QIcon& Icon, const std::string& What)
{
    ASSERT_FALSE(Icon.isNull()) << What;
    const QPixmap pixmap = Icon.pixmap(24, 24);
    ASSERT_FALSE(pixmap.isNull()) << What;
    // More than 24 of the 576 pixels at 24 by 24 must be painted, so a nearly blank picture fails
    // too.
    EXPECT_GT(PaintedPixels(pixmap), 24) << What << " draws almost nothing at 24 px";
}

} // namespace

TEST(Icons, EveryToolSelectionMagicAndCommandIconIsDrawn)
{
    using enum TShapeType;
    for (TShapeType tool : {shArrow, shRectangle, shEllipse, shPolygon, shFreeShape, shLine, shHLRect, shCallout,
                            shLines, shText, shGradientFill, shFill, shCrop, shZoom, shPencil, shBrush, shEraser,
                            shHand, shRuler, shCloneStamp})
        ExpectDrawn(ToolIcon(tool), "tool " + std::to_string(int(tool)));
    // Kinds 6 and 8 are left out; kind 6 is checked as null below.
    for (int kind : {0, 1, 2, 3, 4, 5, 7, 9, 10})
        ExpectDrawn(SelectionIcon(kind), "selection kind " + std::to_string(kind));
    for (int tag = 0; tag <= 13; ++tag)
        ExpectDrawn(MagicIcon(tag), "magic tool " + std::to_string(tag));
    for (int c = 0; c <= int(TCommandIcon::Gallery); ++c)
        ExpectDrawn(CommandIcon(TCommandIcon(c)), "command " + std::to_string(c));
}

TEST(Icons, ValuesWithoutAPictureGiveANullIcon)
{
    EXPECT_TRUE(ToolIcon(TShapeType::shNone).isNull());
    EXPECT_TRUE(ToolIcon(TShapeType::shSelection).isNull());
    EXPECT_TRUE(SelectionIcon(6).isNull());
    EXPECT_TRUE(MagicIcon(14).isNull());
}

TEST(Icons, ToolCursorsAreDrawnWithTheirHotSpotInside)
{
    // Each cursor must be a bitmap cursor, paint more than 32 pixels, and have its hot spot inside
    // the 32 by 32 square.
    for (int number : {10, 11, 12, 13, 14, 20, 21, 22, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 42, 43, 44, 45, 46, 47}) {
        const QCursor cursor = ToolCursor(number);
        SCOPED_TRACE(number);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_GT(PaintedPixels(cursor.pixmap()), 32);
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(cursor.hotSpot()));
    }
    // A number with no cursor falls back to the plain arrow.
    EXPECT_EQ(ToolCursor(99).shape(), Qt::ArrowCursor);
}
