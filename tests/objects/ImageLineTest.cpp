/*
 * Checks the line and arrow object along with its arrow-head and end-dot helpers: the head and dot
 * geometry, how each style decorates a line's ends, painting, hit testing, handle dragging, Bezier
 * sampling, gradient fills, the property row round trip and the shape factory. Most tests build a
 * line through Place, which sets type, style, width, colour and the four points and then has the
 * line lay out its inner points, rectangle and centre. Cases are tables of expected points or
 * pixels, each run under SCOPED_TRACE so a failure names its case. A line either paints onto a
 * TBitmap32 handed to it or gets its canvas and Shift state from a test host.
 */
#include "TestShapes.h"

#include "objects/ImageLine.h"
#include "objects/ShapeFactory.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Passed to SetColor in every placed line; the join test converts it with TableColorToColor32 to
// get the exact pixel value it expects.
constexpr int Red = 0x0000FF; // table colour

// A finished line from P1 to P4 with its inner points laid out by its style.
void Place(TImgLine& Line, TShapeType Type, int Style, TPoint P1, TPoint P4, int Width = 2)
{
    // All four points start at the two ends (P1, P1, P4, P4), and CalcPoints(true) then moves the
    // inner two where the style wants them, e.g. the corners of an elbow.
    Line.SetShapeType(Type);
    Line.SetStyleId(Style);
    Line.SetOutWidth(Width);
    Line.SetColor(Red);
    Line.SetOpacity(255);
    Line.SetPoints({P1, P1, P4, P4});
    Line.CalcPoints(true);
    // Rectangle and centre are computed last, after the inner points are laid out and creation has
    // ended.
    Line.SetCreating(false);
    Line.CalcRect();
    Line.CalcCenterPoint();
}

} // namespace

TEST(ArrowHeads, SizesFollowTheWidth)
{
    struct TCase {
        TArrowType Type;
        int Width;
        double Length; // along the line, and across at the base
    };
    // With the tip at (100, 50) and the line coming from the left, every head points right, so its
    // right edge must sit at 100. The head's height equals the listed length: 9, 10 and 15 for
    // triangle widths 1 to 3.
    const TCase Cases[] = {{TArrowType::atTriangle, 1, 9},   {TArrowType::atTriangle, 2, 10},
                           {TArrowType::atTriangle, 3, 15},  {TArrowType::atSweptBack, 1, 10},
                           {TArrowType::atSweptBack, 2, 12}, {TArrowType::atChevron, 3, 18}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(C.Type) << " width " << C.Width);
        const QRectF B = ka::ArrowHead(int(C.Type), {100, 50}, {0, 50}, C.Width).boundingRect();
        EXPECT_DOUBLE_EQ(B.right(), 100);
        EXPECT_DOUBLE_EQ(B.height(), C.Length);
        if (C.Type != TArrowType::atChevron) { // the chevron's inner feet reach a little further back
            EXPECT_DOUBLE_EQ(B.width(), C.Length);
        }
    }
    // Dot diameter per width, as the table gives it: 7 at width 0, 6 at width 1, then 7, 10, 12
    // and 16. Whatever the diameter, the dot's box stays centred on the end point.
    const std::pair<int, int> Dots[] = {{0, 7}, {1, 6}, {2, 7}, {3, 10}, {4, 12}, {5, 16}};
    for (const auto& [Width, Diameter] : Dots) {
        EXPECT_EQ(ka::EndDotDiameter(Width), Diameter) << Width;
        EXPECT_EQ(ka::EndDotBox({10, 20}, Width).center(), QPointF(10, 20));
    }
}

TEST(ArrowHeads, EachTypeHasItsShape)
{
    struct TCase {
        TArrowType Type;
        std::vector<QPointF> In, Out;
    };
    // Tip (20, 10), the line coming from the left, width 2.
    const TCase Cases[] = {
        {TArrowType::atTriangle, {{12, 10}, {18, 10}, {11, 6}}, {{9, 10}, {21, 10}, {14, 6}}},
        // The notch sits 6 behind the tip.
        {TArrowType::atSweptBack, {{16, 10}, {10, 5.5}}, {{13, 10}, {9, 10}}},
        // The inner tip sits 4 behind the tip; the wings hold the rest.
        {TArrowType::atChevron, {{18, 10}, {12, 7}, {12, 13}}, {{15, 10}, {10, 10}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(int(C.Type));
        const QPolygonF Head = ka::ArrowHead(int(C.Type), {20, 10}, {0, 10}, 2);
        for (const QPointF& P : C.In)
            EXPECT_TRUE(Head.containsPoint(P, Qt::WindingFill)) << P.x() << "," << P.y();
        for (const QPointF& P : C.Out)
            EXPECT_FALSE(Head.containsPoint(P, Qt::WindingFill)) << P.x() << "," << P.y();
        // A tip equal to the point the line comes from gives no direction, so every head type must
        // come back empty.
        EXPECT_TRUE(ka::ArrowHead(int(C.Type), {5, 5}, {5, 5}, 2).isEmpty());
    }
}

TEST(ImgLine, EachStyleDecoratesItsEnds)
{
    struct TCase {
        TShapeType Type;
        int Style;
        TPoint P4;
        std::vector<QPointF> In, Out;
    };
    // From (10, 20), width 2: heads 10 long and wide, dots 7 across.
    const QPointF EndHead(42, 17), StartHead(18, 17), MiddleHead(27, 17), StartDot(10, 17.2), EndDot(50, 17.2);
    // 3 above and 2 along from the start: about 3.6 from (10, 20), just outside a dot of radius
    // 3.5, and off the shaft too. Only a start head covers it.
    const QPointF BesideStart(12, 17);
    const auto A = TShapeType::shArrow, L = TShapeType::shLine;
    const TCase Cases[] = {
        {A, 0, {50, 20}, {EndHead}, {BesideStart, StartDot}},
        {A, 1, {50, 20}, {EndHead, StartDot}, {BesideStart}},
        {A, 2, {50, 20}, {EndHead, StartHead}, {StartDot}},
        {A, 3, {50, 20}, {EndHead}, {BesideStart}},
        {A, 6, {50, 20}, {EndHead}, {BesideStart}},
        // Wider than tall: across at x 30, then along the bottom into the head.
        {A, 9, {50, 40}, {{42, 37}, {30, 30}}, {{42, 23}, {20, 30}}},
        // The middle head's tip lies 16 before the end.
        {A, 12, {50, 20}, {MiddleHead}, {EndHead, BesideStart, StartDot}},
        {A, 13, {50, 20}, {MiddleHead, StartDot}, {EndDot}},
        {A, 14, {50, 20}, {MiddleHead, StartDot, EndDot}, {EndHead}},
        {L, 0, {50, 20}, {{30, 20}}, {EndHead, StartDot}},
        {L, 1, {50, 20}, {StartDot}, {EndDot}},
        {L, 2, {50, 20}, {StartDot, EndDot}, {EndHead}},
        {L, 5, {50, 20}, {StartDot, EndDot}, {EndHead}},
    };
    // One bitmap serves every case. Only the outline path is checked here, and a fresh line is
    // made for each case.
    TBitmap32 Bmp(60, 50);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << (C.Type == A ? "arrow " : "line ") << C.Style);
        TImgLine Line(nullptr, 1, &Bmp);
        Place(Line, C.Type, C.Style, {10, 20}, C.P4);
        const QPainterPath Path = Line.Outline();
        for (const QPointF& P : C.In)
            EXPECT_TRUE(Path.contains(P)) << P.x() << "," << P.y();
        for (const QPointF& P : C.Out)
            EXPECT_FALSE(Path.contains(P)) << P.x() << "," << P.y();
    }
}

TEST(ImgLine, HeadJoinsTheWidenedShaftWithoutAHole)
{
    // Width 6: the shaft runs 18 pixels into a triangle head 30 long; drawn
    // both ways round, one of them meets the head against its orientation.
    for (int Type = 0; Type <= 2; ++Type)
        for (const bool Leftwards : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << Type << (Leftwards ? " leftwards" : " rightwards"));
            TBitmap32 Bmp(80, 40);
            TImgLine Line(nullptr, 1, &Bmp);
            Line.SetAntialias(false);
            Line.SetArrowType(Type);
            const TPoint Left(10, 20), Right(70, 20);
            Place(Line, TShapeType::shArrow, 0, Leftwards ? Right : Left, Leftwards ? Left : Right, 6);
            Line.Draw(nullptr);
            // The whole shaft (it stops 12 before the tip) and the axis up to the tip.
            const TColor32 Painted = ka::TableColorToColor32(Red);
            // Rows 17 to 22 are the six rows of a width-6 shaft around y 20. Beyond x 58 the head
            // narrows towards its tip, so only the axis row is required there. For the leftward
            // line, x is mirrored as 80 - x.
            for (int x = 11; x < 70; ++x)
                for (int y = 17; y <= 22; ++y) {
                    if (y == 20 || x < 58) {
                        // Antialiasing is off, so each pixel must equal the colour exactly. ASSERT
                        // stops the case at the first hole rather than reporting every pixel.
                        ASSERT_EQ(Bmp.Pixel(Leftwards ? 80 - x : x, y), Painted) << x << "," << y;
                    }
                }
        }
}

TEST(ImgLine, PointSizedLineIsHarmless)
{
    // Every style and every arrow type, each with both ends at (20, 20) and width 3. Select,
    // CalcControlPoints, PtInShape and Draw are all called on the zero-length line.
    for (const TShapeType Type : {TShapeType::shArrow, TShapeType::shLine})
        for (int Style = 0; Style < TImgLine::StyleTotal; ++Style)
            for (int ArrowType = 0; ArrowType <= 2; ++ArrowType) {
                SCOPED_TRACE(testing::Message() << int(Type) << " style " << Style << " type " << ArrowType);
                test::TTestHost Host(40, 40);
                TImgLine Line(&Host, 1);
                Line.SetArrowType(ArrowType);
                Place(Line, Type, Style, {20, 20}, {20, 20}, 3);
                Line.Select();
                Line.CalcControlPoints();
                Line.PtInShape(20, 20);
                Line.Draw(nullptr);
                // Nothing but the dots: no head without a direction, no
                // stroke without a length.
                const QRect Drawn = Line.DrawnRect(false);
                // The styles that get dots on a point-sized line: style mod 3 = 1 always, and
                // style mod 3 = 2 for plain lines or for arrows from style 12 on. Arrow style 2
                // puts heads on both ends, and with no direction those heads are empty.
                const bool Dotted = Style % 3 == 1 || (Style % 3 == 2 && (Type == TShapeType::shLine || Style >= 12));
                // Width 3 gives a 10-pixel dot. The 13 x 13 box from (14, 14) to (26, 26), centred
                // on (20, 20), leaves room for antialiased edge pixels.
                const QRect DotArea(14, 14, 13, 13);
                for (const QPoint& P : test::PaintedPixels(Host.Bitmap())) {
                    ASSERT_TRUE(Dotted) << P.x() << "," << P.y();
                    ASSERT_TRUE(DotArea.contains(P) && Drawn.contains(P)) << P.x() << "," << P.y();
                }
            }
}

TEST(ImgLine, IsHitOnItsOwnPixels)
{
    struct TCase {
        int Style;
        TPoint P1, P4;
        int Width;
        std::vector<TPoint> Hit, Miss;
    };
    // Hits also require the crSizeAll cursor afterwards. For width 4 the band is 4 div 2 + 1 = 3,
    // so rows 17 and 23 hit and rows 16 and 24 miss. The elbow from (10, 20) to (50, 40) is hit on
    // its vertical at x 30 and on its bottom row at y 40, but not at (20, 30) or (40, 20).
    const TCase Cases[] = {
        // A new Bezier along a row or column: its SRect has no height or width.
        {3, {10, 20}, {60, 20}, 1, {{30, 20}, {60, 20}, {10, 20}}, {{30, 22}, {61, 20}}},
        {3, {20, 10}, {20, 60}, 1, {{20, 30}, {20, 60}}, {{22, 30}}},
        // Straight and axial: within w div 2 + 1 above and below.
        {0, {10, 20}, {60, 20}, 4, {{30, 23}, {30, 17}}, {{30, 24}, {30, 16}}},
        {9, {10, 20}, {50, 40}, 1, {{30, 30}, {40, 40}}, {{20, 30}, {40, 20}}},
    };
    TBitmap32 Bmp(70, 70);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Style);
        TImgLine Line(nullptr, 1, &Bmp);
        Place(Line, TShapeType::shArrow, C.Style, C.P1, C.P4, C.Width);
        for (const TPoint& P : C.Hit) {
            EXPECT_TRUE(Line.PtInShape(P.x(), P.y())) << P.x() << "," << P.y();
            EXPECT_EQ(Line.CurrentCursor(), TShapeCursor::crSizeAll);
        }
        for (const TPoint& P : C.Miss)
            EXPECT_FALSE(Line.PtInShape(P.x(), P.y())) << P.x() << "," << P.y();
    }
}

TEST(ImgLine, BezierSamplesOnePerPixelWithinACap)
{
    TBitmap32 Bmp(10, 10);
    TImgLine Line(nullptr, 1, &Bmp);
    Place(Line, TShapeType::shLine, 3, {0, 0}, {500, 0});
    // A straight Bezier from x 0 to 500 gives one sample per pixel with both ends included: 501.
    EXPECT_EQ(Line.CalcBezierPoints().size(), 501u);
    // This spans the full coordinate range. The sample count stops at MaxBezierSpan + 1, yet the
    // next check shows the rectangle still reaching -MaxCoordinate.
    Place(Line, TShapeType::shLine, 3, {-TImgShape::MaxCoordinate, 0}, {TImgShape::MaxCoordinate, 5});
    EXPECT_EQ(Line.CalcBezierPoints().size(), size_t(TImgLine::MaxBezierSpan) + 1);
    EXPECT_EQ(Line.SRect().Left, -TImgShape::MaxCoordinate);
    // Moving shifts the samples with the points.
    Place(Line, TShapeType::shLine, 3, {0, 0}, {500, 0});
    // After moving by (3, 4), the first and last samples move from (0, 0) and (500, 0) to (3, 4)
    // and (503, 4).
    Line.OffsetShape(3, 4);
    EXPECT_EQ(Line.CalcBezierPoints().front(), TPoint(3, 4));
    EXPECT_EQ(Line.CalcBezierPoints().back(), TPoint(503, 4));
}

TEST(ImgLine, HandlesDragThePoints)
{
    test::TTestHost Host;
    TImgLine Line(&Host, 1);
    // A wide elbow: its middle handle moves the vertical segment sideways only.
    Place(Line, TShapeType::shArrow, 9, {10, 20}, {50, 40});
    Line.Select();
    Line.CalcControlPoints();
    // On the elbow from (10, 20) to (50, 40), (30, 30) is the middle of the vertical segment. It
    // is control index 2, with a west-east cursor.
    ASSERT_TRUE(Line.PtInControl(30, 30));
    EXPECT_EQ(Line.CurrentCtrIndex(), 2);
    EXPECT_EQ(Line.CurrentCursor(), TShapeCursor::crSizeWE);
    Line.Click();
    // Dragging from (30, 30) to (36, 45) moves both inner points to x 36 and keeps their y at 20
    // and 40, so the 15 pixels of vertical movement are dropped.
    Line.AdjustShape(30, 30, 36, 45);
    Line.CalcPoints(false);
    EXPECT_EQ(Line.Points()[1], TPoint(36, 20));
    EXPECT_EQ(Line.Points()[2], TPoint(36, 40));
    EXPECT_FALSE(Line.PtInControl(30, 10)); // a straight line's inner points are no handles

    // Shift snaps a straight line's end to the horizontal or vertical.
    Host.Shift = true;
    // From the start (0, 0): to (10, 3) snaps to (10, 0) because x moved further; to (3, 10) snaps
    // to (0, 10). The tie at (5, 5) goes vertical, to (0, 5).
    const std::pair<TPoint, TPoint> Drags[] = {{{10, 3}, {10, 0}}, {{3, 10}, {0, 10}}, {{5, 5}, {0, 5}}};
    for (const auto& [To, Snapped] : Drags) {
        // Re-placed on each pass so every drag starts from the same horizontal line to (20, 0),
        // whose end handle shows the hand cursor.
        Place(Line, TShapeType::shArrow, 0, {0, 0}, {20, 0});
        Line.CalcControlPoints();
        ASSERT_TRUE(Line.PtInControl(20, 0));
        EXPECT_EQ(Line.CurrentCursor(), TShapeCursor::crHand);
        Line.Click();
        Line.AdjustShape(20, 0, To.x(), To.y());
        EXPECT_EQ(Line.Points()[3], Snapped);
    }
}

TEST(ImgLine, FillsThatMeanNothingForALinePaintNothing)
{
    for (const TGradientFillMode Mode : {TGradientFillMode::gfLinear, TGradientFillMode::gfRadial,
                                         TGradientFillMode::gfElliptic, TGradientFillMode::gfEdging}) {
        SCOPED_TRACE(int(Mode));
        TBitmap32 Bmp(40, 20);
        TImgLine Line(nullptr, 1, &Bmp);
        Place(Line, TShapeType::shArrow, 0, {5, 10}, {35, 10});
        Line.SetGradientMode(0);
        Line.SetGradientFillMode(int(Mode));
        Line.SetGradientColor(u"255/16711680"_s);
        Line.SetGradientOpacity(u"100/100"_s);
        Line.SetGradientPosition(u"0/1"_s);
        Line.Draw(nullptr);
        // Only the linear fill paints anything on the line. Radial, elliptic and edging fills must
        // leave the bitmap untouched.
        EXPECT_EQ(test::PaintedPixels(Bmp).empty(), Mode != TGradientFillMode::gfLinear);
    }
}

TEST(ImgLine, RowKeepsTheLineAndClampsDamage)
{
    TBitmap32 Bmp(10, 10);
    TImgLine A(nullptr, 1, &Bmp);
    Place(A, TShapeType::shArrow, 4, {-5, 7}, {90, 60});
    // The four points are set directly after Place, so the inner points are arbitrary and include
    // negative coordinates, and the row must carry them unchanged.
    A.SetPoints({TPoint(-5, 7), TPoint(12, -3), TPoint(40, 80), TPoint(90, 60)});
    A.SetArrowType(2);
    TRow Row;
    // The row is given TImgShape::RowCellCount cells before the line writes into it.
    ka::EnsureCellCount(Row, TImgShape::RowCellCount);
    A.WriteRow(Row);

    TImgLine B(nullptr, 1, &Bmp);
    // B gets the arrow type before reading, then must match A's points, arrow type 2 and style 4.
    B.SetShapeType(TShapeType::shArrow);
    B.ReadRow(Row);
    EXPECT_EQ(B.Points(), A.Points());
    EXPECT_EQ(B.ArrowType(), 2);
    EXPECT_EQ(B.StyleId(), 4);

    // The damaged cells: out-of-range numbers, an unreadable text and values the later checks show
    // are rejected. C must come back clamped to ±MaxCoordinate, keep 0 for the unreadable y, and
    // fall back to 0 for arrow type, style and angle.
    Row.Items(40).SetText(u"2000000000"_s);
    Row.Items(41).SetText(u"-2000000000"_s);
    Row.Items(49).SetText(u"x"_s);
    Row.Items(50).SetText(u"7"_s);
    Row.Items(24).SetText(u"15"_s);
    Row.Items(19).SetText(u"45"_s);
    TImgLine C(nullptr, 1, &Bmp);
    C.ReadRow(Row);
    EXPECT_EQ(C.Points()[0], TPoint(TImgShape::MaxCoordinate, -TImgShape::MaxCoordinate));
    EXPECT_EQ(C.Points()[2], TPoint(40, 0)); // the unreadable y keeps its value
    EXPECT_EQ(C.ArrowType(), 0);
    EXPECT_EQ(C.StyleId(), 0);
    EXPECT_EQ(C.Angle(), 0);
}

TEST(ShapeFactory, ArrowsAndLinesAreLinesOfTheirKind)
{
    test::TTestHost host;
    for (const TShapeType type : {TShapeType::shArrow, TShapeType::shLine}) {
        // The factory takes ownership through unique_ptr. Both kinds must be TImgLine objects that
        // report the type they were asked for.
        const std::unique_ptr<TImgShape> shape = ka::CreateShapeOfType(type, &host, 1);
        ASSERT_NE(dynamic_cast<TImgLine*>(shape.get()), nullptr);
        EXPECT_EQ(shape->ShapeType(), type);
    }
    EXPECT_EQ(ka::CreateShapeOfType(TShapeType::shZoom, &host, 1), nullptr); // a tool, no object
}
