/*
 * Tests the pure geometry behind capturing: rectangles from a drag or from command-line numbers,
 * cutting docks off window rectangles, menu sizes and cascades, composing grabbed menus, and
 * cutting rectangles and polygons out of a frozen screen. It also covers the grips used to adjust
 * a chosen rectangle. Each test feeds fixed numbers and compares the result with rectangles worked
 * out by hand.
 */
#include "capture/AreaCut.h"
#include "capture/CaptureGeometry.h"
#include "capture/MenuCapture.h"

#include <gtest/gtest.h>

using ka::TDock;
using ka::TScreenEdge;

TEST(DragRect, HoldsBothEndPointsInAnyDirection)
{
    // Both end points are inside the result. The same point twice gives 1x1, and (10,20) to (4,2)
    // gives width 10-4+1=7 and height 20-2+1=19.
    EXPECT_EQ(DragRect({5, 7}, {5, 7}), QRect(5, 7, 1, 1));
    EXPECT_EQ(DragRect({10, 20}, {4, 2}), QRect(4, 2, 7, 19));
}

// Numbers from the command line that would wrap round are no rectangle.
TEST(RectOfNumbers, RefusesWhatWouldWrapRound)
{
    EXPECT_EQ(RectOfNumbers(50, 60, 100, 80), QRect(50, 60, 100, 80));
    // The extremes that are still accepted: x as low as -MaxCaptureCoordinate and a width of
    // MaxCaptureCoordinate.
    EXPECT_EQ(RectOfNumbers(-MaxCaptureCoordinate, 0, MaxCaptureCoordinate, 1),
              QRect(int(-MaxCaptureCoordinate), 0, int(MaxCaptureCoordinate), 1));
    // Each row is refused for its own reason. In order: 2147483000+2000 passes 2147483647; a width
    // of 2147483647; x at -2147483648; a zero width; a negative height; y one past
    // MaxCaptureCoordinate; and a width of 4294967297, which is 1 when cut to 32 bits.
    const qint64 refused[][4] = {
        {2147483000, 0, 2000, 5},   {0, 0, 2147483647, 2147483647}, {-2147483648LL, 0, 100, 100},
        {0, 0, 0, 5},               {0, 0, 5, -1},                  {0, MaxCaptureCoordinate + 1, 1, 1},
        {0, 0, 4294967297LL, 5},
    };
    for (const auto& n : refused)
        EXPECT_FALSE(RectOfNumbers(n[0], n[1], n[2], n[3])) << n[0] << ' ' << n[1] << ' ' << n[2] << ' ' << n[3];
}

TEST(CutDock, CutsOnlyTheDocksSideAndNeverEnlarges)
{
    // The maximised window covers the whole 1280x800 screen, so each of the first four rows loses
    // exactly the dock's strip. For example, a 30-high bottom dock at y 770 leaves a height of
    // 770.
    const QRect Maximised(0, 0, 1280, 800);
    struct TCase {
        TDock Dock;
        QRect Window, Expected;
    } Cases[] = {
        {{TScreenEdge::seBottom, QRect(0, 770, 1280, 30)}, Maximised, QRect(0, 0, 1280, 770)},
        {{TScreenEdge::seTop, QRect(0, 0, 1280, 24)}, Maximised, QRect(0, 24, 1280, 776)},
        {{TScreenEdge::seLeft, QRect(0, 0, 48, 800)}, Maximised, QRect(48, 0, 1232, 800)},
        {{TScreenEdge::seRight, QRect(1232, 0, 48, 800)}, Maximised, QRect(0, 0, 1232, 800)},
        // Windows away from the dock keep their rectangles: a small one
        // near the top with a bottom dock, one left of a right dock.
        {{TScreenEdge::seBottom, QRect(0, 770, 1280, 30)}, QRect(100, 100, 200, 150), QRect(100, 100, 200, 150)},
        {{TScreenEdge::seRight, QRect(1232, 0, 48, 800)}, QRect(10, 10, 50, 50), QRect(10, 10, 50, 50)},
        // A window wholly under the dock leaves nothing.
        {{TScreenEdge::seBottom, QRect(0, 770, 1280, 30)}, QRect(100, 775, 50, 20), QRect()},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(CutDock(C.Window, C.Dock), C.Expected) << C.Window.x() << ',' << C.Window.y();
}

TEST(CutDocks, LimitsToTheScreenFirst)
{
    // The frame (-4,-4,1288,808) is first cut to the 1280x800 screen, then the dock's 30 pixels
    // come off the bottom, leaving (0,0,1280,770). A window wholly off the screen is empty even
    // with no docks.
    const TDock Bottom{TScreenEdge::seBottom, QRect(0, 770, 1280, 30)};
    // A maximised window whose frame reaches past the screen's edges.
    EXPECT_EQ(CutDocks(QRect(-4, -4, 1288, 808), {&Bottom, 1}, QSize(1280, 800)), QRect(0, 0, 1280, 770));
    EXPECT_TRUE(CutDocks(QRect(2000, 0, 10, 10), {}, QSize(1280, 800)).isEmpty());
}

TEST(MenuCapture, MenuWidthsAreStrictlyBetween60And800)
{
    // Both bounds are excluded: widths of 60 and 800 are refused, while 61 and 799 are taken.
    EXPECT_FALSE(IsMenuSized(QRect(0, 0, 60, 100)));
    EXPECT_TRUE(IsMenuSized(QRect(0, 0, 61, 100)));
    EXPECT_TRUE(IsMenuSized(QRect(0, 0, 799, 100)));
    EXPECT_FALSE(IsMenuSized(QRect(0, 0, 800, 100)));
}

TEST(MenuCapture, CascadeEndsAtTheFirstGap)
{
    // Menu's right edge is at 100+120-1=219 and Sub starts at 215, so the two join and the cascade
    // is 2. Far stands apart, so it ends the chain. A list that starts with Far counts only Far,
    // and an empty list counts 0.
    const QRect Menu(100, 100, 120, 200), Sub(215, 150, 120, 100), Far(600, 600, 100, 100);
    const QRect Chain[] = {Menu, Sub, Far};
    EXPECT_EQ(MenuCascadeLength(Chain), 2u);
    const QRect Unrelated[] = {Far, Menu};
    EXPECT_EQ(MenuCascadeLength(Unrelated), 1u);
    EXPECT_EQ(MenuCascadeLength({}), 0u);
}

TEST(MenuCapture, ComposesTheUnionOnWhiteWithTheTopMostOnTop)
{
    // The union of (10,10,4,4) and (12,12,4,4) is (10,10,6,6). The first menu therefore sits at
    // local (0,0) and the second at (2,2), and where they overlap the first one's red wins.
    QImage Top(4, 4, QImage::Format_RGB32), Below(4, 4, QImage::Format_RGB32);
    Top.fill(Qt::red);
    Below.fill(Qt::blue);
    // Top at (0,0), the other at (2,2): they overlap in one 2x2 corner.
    const TGrabbedMenu Menus[] = {{QRect(10, 10, 4, 4), Top}, {QRect(12, 12, 4, 4), Below}};
    const QImage Result = ComposeMenus(Menus);
    ASSERT_EQ(Result.size(), QSize(6, 6));
    EXPECT_EQ(Result.pixelColor(3, 3), QColor(Qt::red));  // the overlap
    EXPECT_EQ(Result.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(Result.pixelColor(5, 0), QColor(Qt::white)); // neither covers it
    EXPECT_EQ(Result.pixelColor(0, 5), QColor(Qt::white));
}

// A 20x10 screen whose pixel at (x,y) is (10x, 10y, 7), so a cut pixel's colour tells where it
// came from.
class AreaCutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen = QImage(20, 10, QImage::Format_RGB32);
        for (int y = 0; y < Screen.height(); ++y)
            for (int x = 0; x < Screen.width(); ++x)
                Screen.setPixel(x, y, qRgb(x * 10, y * 10, 7));
    }
    QImage Screen;
};

TEST_F(AreaCutTest, RectIsLimitedToTheScreen)
{
    // (15,8,10,10) is cut to the screen: 20-15=5 wide and 10-8=2 high. Its first pixel is screen
    // (15,8), which is (150,80,7). A rectangle wholly right of the screen gives nothing.
    const std::optional<QImage> Cut = CutRect(Screen, QRect(15, 8, 10, 10));
    ASSERT_TRUE(Cut);
    EXPECT_EQ(Cut->size(), QSize(5, 2));
    EXPECT_EQ(Cut->pixel(0, 0), qRgb(150, 80, 7));
    EXPECT_FALSE(CutRect(Screen, QRect(30, 0, 5, 5)));
}

TEST_F(AreaCutTest, PolygonNeedsThreePointsAndArea)
{
    // Two points, or three points on one line, enclose no area, so both are refused.
    EXPECT_FALSE(CutPolygon(Screen, QPolygon({QPoint(1, 1), QPoint(8, 8)})));
    EXPECT_FALSE(CutPolygon(Screen, QPolygon({QPoint(1, 1), QPoint(5, 1), QPoint(9, 1)})));
}

TEST_F(AreaCutTest, PolygonKeepsItsInsideAndClearsTheRest)
{
    // A right triangle with the right angle at the top left.
    const std::optional<QImage> Cut = CutPolygon(Screen, QPolygon({QPoint(2, 1), QPoint(12, 1), QPoint(2, 9)}));
    // The triangle's bounding box is 12-2=10 by 9-1=8. Local (0,0) is screen (2,1), the right
    // angle, coloured (20,10,7). Local (9,7) is screen (11,8), beyond the hypotenuse, so it is
    // cleared to transparent.
    ASSERT_TRUE(Cut);
    EXPECT_EQ(Cut->size(), QSize(10, 8));
    EXPECT_EQ(Cut->pixel(0, 0), qRgb(20, 10, 7));
    EXPECT_EQ(qAlpha(Cut->pixel(9, 7)), 0);
}

TEST(CaptureGeometry, GripsOfAChosenRectangle)
{
    // R runs from (10,10) to (50,40) inclusive, and the grips reach 3 pixels. (53,43) is still the
    // bottom-right grip, (30,8) catches the top edge, and (51,25) the right edge. (30,25) inside
    // means move, while (60,25), 10 pixels out, hits no grip.
    const QRect R(QPoint(10, 10), QPoint(50, 40));
    const std::pair<QPoint, TRectGrip> Cases[] = {
        {{10, 10}, TRectGrip::rgTopLeft},  {{53, 43}, TRectGrip::rgBottomRight}, {{30, 8}, TRectGrip::rgTop},
        {{51, 25}, TRectGrip::rgRight},    {{30, 25}, TRectGrip::rgMove},        {{60, 25}, TRectGrip::rgNone},
        {{7, 41}, TRectGrip::rgBottomLeft},
    };
    for (const auto& [Point, Grip] : Cases)
        EXPECT_EQ(GripAt(R, Point, 3), Grip) << Point.x() << "," << Point.y();
}

TEST(CaptureGeometry, DraggedGripsTurnOverAndStayOnTheScreen)
{
    const QRect Screen(0, 0, 100, 80);
    const QRect R(QPoint(10, 10), QPoint(50, 40));
    // The screen runs from 0 to 99 across and 0 to 79 down. A move of -30 stops at -10 because the
    // left edge is at 10. A move of (100,100) keeps the 41x31 size and pushes R against (99,79).
    EXPECT_EQ(DragGrip(R, TRectGrip::rgMove, {-30, 5}, Screen), R.translated(-10, 5));
    EXPECT_EQ(DragGrip(R, TRectGrip::rgMove, {100, 100}, Screen), QRect(QPoint(59, 49), QPoint(99, 79)));
    // The left edge dragged past the right one: the rectangle turns over.
    EXPECT_EQ(DragGrip(R, TRectGrip::rgLeft, {60, 0}, Screen), QRect(QPoint(50, 10), QPoint(70, 40)));
    // The bottom-right corner dragged by 200 stops at the screen's last pixel, (99,79).
    EXPECT_EQ(DragGrip(R, TRectGrip::rgBottomRight, {200, 200}, Screen), QRect(QPoint(10, 10), QPoint(99, 79)));
    // Onto the opposite edge: one pixel wide.
    EXPECT_EQ(DragGrip(R, TRectGrip::rgRight, {-40, 0}, Screen).width(), 1);
}
