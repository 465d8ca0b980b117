// Polygons: the ready-made shapes laid out from their box, corner drags
// about the fixed centre, clicked corners, hit testing and damaged lists.

#include "TestShapes.h"

#include "objects/ImagePolygon.h"
#include "objects/PolygonShapes.h"

#include "common/Color32.h"
#include "raster/KaPainterShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using TPoints = std::vector<TPoint>;

// A ready-made shape of Style dragged out over Box, as the document makes it.
void DragOut(TImgPolygon& Polygon, int Style, TRect Box)
{
    Polygon.SetStyleId(Style);
    Polygon.SetOutWidth(1);
    Polygon.SetColor(0x0000FF);
    Polygon.SetOpacity(255);
    Polygon.SetIsOutline(true);
    Polygon.SetSRect(Box);
    Polygon.CalcCenterPoint();
    Polygon.CalcPoints(false);
    Polygon.CalcRect();
    Polygon.CalcCenterPoint();
    Polygon.SetCreating(false);
}

// Corner Index dragged by (DX, DY) as the document drives it.
void DragCorner(TImgPolygon& Polygon, int Index, int DX, int DY)
{
    Polygon.SetCurrentCtrIndex(Index);
    Polygon.Click();
    Polygon.AdjustShape(0, 0, DX, DY);
    Polygon.CalcCenterPoint();
    Polygon.CalcPoints(false);
}

double Radius(const TImgPolygon& Polygon, int Index)
{
    return ka::Distance(Polygon.Points().at(size_t(Index)), Polygon.CenterPoint());
}

// Outlined in red and filled in green.
void Paint(TImgPolygon& Polygon)
{
    Polygon.SetColor(0x0000FF);
    Polygon.SetFillColor(0x00FF00);
    Polygon.SetOpacity(255);
    Polygon.SetIsOutline(true);
    Polygon.SetIsFill(true);
}

// A clicked polygon of Style through Corners.
void Click(TImgPolygon& Polygon, int Style, const TPoints& Corners)
{
    Polygon.SetStyleId(Style);
    Polygon.SetOutWidth(1);
    for (const TPoint& P : Corners)
        Polygon.AddNewPoint(P.x(), P.y());
    Polygon.CalcRect();
    Polygon.CalcCenterPoint();
    Polygon.SetCreating(false);
}

} // namespace

TEST(Polygon, ReadyMadeShapesHaveTheirCornersAndRadii)
{
    struct TCase {
        int Style;
        int Corners;
        double Outer;
        double Inner;
    };
    // Over 100 x 60 the outer radius is the mean of the half sides, 40.
    const TCase Cases[] = {{4, 10, 40, 16}, {12, 6, 40, 10}, {6, 8, 40, 16}, {14, 16, 40, 16},
                           {8, 3, 40, 40},  {2, 5, 40, 40},  {11, 8, 40, 40}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Style);
        test::TTestHost Host;
        TImgPolygon Star(&Host, 1);
        // While dragged out the shape lies about the middle of the box.
        Star.SetStyleId(C.Style);
        Star.SetSRect({0, 0, 100, 60});
        Star.CalcCenterPoint();
        Star.CalcPoints(false);
        ASSERT_EQ(Star.CenterPoint(), TFloatPoint(50, 30));
        ASSERT_EQ(Star.PointsCount(), C.Corners);
        // Corners are rounded to whole pixels.
        EXPECT_NEAR(Radius(Star, 0), C.Outer, 0.75);
        EXPECT_NEAR(Radius(Star, 1), C.Inner, 0.75);
        const ka::TPolygonStyle S = ka::PolygonStyleOf(C.Style);
        EXPECT_NEAR(ka::Direction(Star.Points()[0], Star.CenterPoint()), std::fmod(S.StartAngle + 360, 360), 1.5);
    }

    test::TTestHost Host;
    TImgPolygon Diamond(&Host, 1);
    DragOut(Diamond, 1, {10, 20, 50, 40});
    EXPECT_EQ(Diamond.Points(), (TPoints{{10, 30}, {30, 20}, {50, 30}, {30, 40}}));
}

TEST(Polygon, DraggingAStarCornerChangesOnlyItsOwnRadius)
{
    test::TTestHost Host;
    TImgPolygon Star(&Host, 1);
    DragOut(Star, 4, {0, 0, 100, 60});
    const TFloatPoint Centre = Star.CenterPoint();
    const double Outer = Radius(Star, 0), Inner = Radius(Star, 1);

    // Corner 1 is an inner one: pulled 10 pixels further out.
    const TPoint P1 = Star.Points()[1];
    const double Out = 10 / Inner;
    DragCorner(Star, 1, ka::RoundToInt((P1.x() - Centre.X) * Out), ka::RoundToInt((P1.y() - Centre.Y) * Out));
    ASSERT_EQ(Star.PointsCount(), 10);
    EXPECT_EQ(Star.CenterPoint(), Centre);
    EXPECT_NEAR(Radius(Star, 0), Outer, 1);
    EXPECT_NEAR(Radius(Star, 1), Inner + 10, 1);
    EXPECT_NEAR(Radius(Star, 7), Inner + 10, 1);

    // Corner 2 is an outer one: the inner radius stays.
    const double NewInner = Radius(Star, 1);
    const TPoint P2 = Star.Points()[2];
    DragCorner(Star, 2, ka::RoundToInt((P2.x() - Centre.X) / 4), ka::RoundToInt((P2.y() - Centre.Y) / 4));
    EXPECT_NEAR(Radius(Star, 0), Outer * 1.25, 1);
    EXPECT_NEAR(Radius(Star, 1), NewInner, 1);
    EXPECT_EQ(Star.CenterPoint(), Centre);
}

TEST(Polygon, AStarThatLostCornersToRoundingIsRebuiltWithoutReadingPastThem)
{
    test::TTestHost Host;
    TImgPolygon Star(&Host, 1);
    // A point-sized box: every corner falls on the centre and one is left.
    DragOut(Star, 4, {10, 10, 10, 10});
    ASSERT_EQ(Star.PointsCount(), 1);
    // An odd corner that no longer exists is no corner at all.
    DragCorner(Star, 3, 20, 0);
    EXPECT_EQ(Star.PointsCount(), 1);
    DragCorner(Star, 0, 20, 0);
    ASSERT_EQ(Star.PointsCount(), 10);
    EXPECT_NEAR(Radius(Star, 0), 20, 0.75);
    EXPECT_NEAR(Radius(Star, 1), 8, 0.75);
}

TEST(Polygon, ClickedCornersSkipRepeatsAndTheNextCornerFollowsTheMouse)
{
    test::TTestHost Host;
    TImgPolygon Polygon(&Host, 1);
    Polygon.SetStyleId(0);
    Polygon.AddNewPoint(10, 10);
    Polygon.AddNewPoint(10, 10);
    Polygon.AddNewPoint(40, 12);
    EXPECT_EQ(Polygon.Points(), (TPoints{{10, 10}, {40, 12}}));
    Polygon.MovePointTo(45, 30, true);
    EXPECT_EQ(Polygon.PointMoved(), TPoint(40, 30));
    Polygon.MovePointTo(70, 20, true);
    EXPECT_EQ(Polygon.PointMoved(), TPoint(70, 12));
    Polygon.MovePointTo(70, 20, false);
    EXPECT_EQ(Polygon.PointMoved(), TPoint(70, 20));
    // A style change keeps clicked corners as they are.
    Polygon.CalcPoints(true);
    EXPECT_EQ(Polygon.PointsCount(), 2);
}

TEST(Polygon, HitsOnEdgesTheClosingOneOnlyWhenClosedAndInsideWhenFilled)
{
    struct TCase {
        const char* Name;
        int Style;
        bool Fill;
        TPoints Corners;
        TPoint At;
        bool Hit;
    };
    const TPoints Triangle{{0, 0}, {40, 0}, {40, 40}};
    const TPoints Row{{10, 20}, {30, 20}, {50, 20}};
    const TCase Cases[] = {
        {"closing edge, closed", 0, false, Triangle, {20, 20}, true},
        {"closing edge, open", 5, false, Triangle, {20, 20}, false},
        {"inside, open and filled", 5, true, Triangle, {30, 10}, true},
        {"inside, unfilled", 0, false, Triangle, {30, 10}, false},
        {"edge", 5, false, Triangle, {40, 20}, true},
        // SRect of one row has no height: its corners still count.
        {"one row, middle", 5, false, Row, {30, 20}, true},
        {"one row, right end", 5, false, Row, {50, 20}, true},
        {"one row, beside", 5, false, Row, {30, 22}, false},
        {"one row, filled", 0, true, Row, {30, 20}, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        test::TTestHost Host;
        TImgPolygon Polygon(&Host, 1);
        Polygon.SetIsFill(C.Fill);
        Click(Polygon, C.Style, C.Corners);
        EXPECT_EQ(Polygon.PtInShape(C.At.x(), C.At.y()), C.Hit);
    }
}

TEST(Polygon, FlatPolygonsPaintWithEveryFill)
{
    // One row and one column: no extent on an axis must not reach a
    // division or a rounding of a NaN.
    for (const TPoints& Corners : {TPoints{{5, 20}, {35, 20}, {55, 20}}, TPoints{{20, 5}, {20, 55}}}) {
        for (int Mode = 0; Mode <= int(TGradientFillMode::gfHatch); ++Mode) {
            SCOPED_TRACE(Mode);
            test::TTestHost Host(60, 60);
            TImgPolygon Polygon(&Host, 1);
            Paint(Polygon);
            Polygon.SetGradientMode(0);
            Polygon.SetGradientFillMode(Mode);
            Polygon.SetGradientColor(u"255/65280"_s);
            Polygon.SetGradientOpacity(u"100/100"_s);
            Polygon.SetGradientPosition(u"0/1"_s);
            Click(Polygon, 0, Corners);
            Polygon.Draw(nullptr);
            EXPECT_NE(ka::AlphaOf(Host.Bitmap().Pixel(20, 20)), 0);
            EXPECT_FALSE(Polygon.DrawnRect(false).isEmpty());
        }
    }
}

TEST(Polygon, AnOpenPolygonIsFilledAsIfClosedButItsOutlineStaysOpen)
{
    test::TTestHost Host(60, 60);
    TImgPolygon Polygon(&Host, 1);
    Paint(Polygon);
    Polygon.SetAntialias(false);
    Click(Polygon, 5, {{10, 10}, {50, 10}, {50, 50}});
    Polygon.Draw(nullptr);
    const TColor32 Outline = ka::TableColorToColor32(0x0000FF), Fill = ka::TableColorToColor32(0x00FF00);
    EXPECT_EQ(Host.Bitmap().Pixel(30, 10), Outline);
    EXPECT_EQ(Host.Bitmap().Pixel(40, 20), Fill);
    // The closing diagonal from (50, 50) to (10, 10) has no outline.
    EXPECT_NE(Host.Bitmap().Pixel(30, 30), Outline);
}

TEST(Polygon, StoredCornersReadBackAndDamagedListsAreSafe)
{
    test::TTestHost Host;
    TImgPolygon Polygon(&Host, 1);
    Click(Polygon, 0, {{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(Polygon.GetPoints(), u"1.3.5.2.4.6"_s);
    TImgPolygon Again(&Host, 2);
    Again.SetPoints(Polygon.GetPoints());
    EXPECT_EQ(Again.Points(), Polygon.Points());
    for (const QString& Damaged : {u"1.2.3"_s, u"a.b"_s, u"1..2"_s}) {
        Again.SetPoints(Damaged);
        EXPECT_EQ(Again.PointsCount(), 0) << Damaged.toStdString();
        // Nothing to paint, hit or handle.
        Again.Draw(nullptr);
        EXPECT_FALSE(Again.PtInShape(1, 2));
    }
}
