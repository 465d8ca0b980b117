/*
 * Tests of the free Bezier shape. DrawPath builds a path the way pen clicks do. The tests then
 * edit it through node selection, tangent drags (with Shift or Ctrl held on the host), node
 * insertion, breaking and deletion. Each check reads the segment table BeDT: each row holds four
 * points P[0..3], its P[3] is the next row's P[0], and its CommonTangent flag belongs to the node
 * at P[0]. Other tests parse damaged stored forms, and check the hit box, sample caps and
 * painting.
 */
#include "TestShapes.h"

#include "objects/BezierSamples.h"
#include "objects/ImageFreeShape.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Red = 0x0000FF;   // table colours
constexpr int Green = 0x00FF00;

// A shape drawn with the pen through Nodes; Closed ends with a click on
// the first node, else the drawing ends where it is (a double click).
void DrawPath(TImgFreeShape& Shape, const std::vector<TPoint>& Nodes, bool Closed)
{
    Shape.SetColor(Red);
    Shape.SetOpacity(255);
    Shape.SetOutWidth(1);
    for (const TPoint& N : Nodes) {
        Shape.AddNewPoint(N.x(), N.y());
        // The button is released after each node, as it would be between separate clicks.
        Shape.SetButtonDown(false);
    }
    if (Closed) {
        // Setting final-point adding before the press on the first node is what makes that press
        // close the path.
        Shape.SetFinalPointAdding(true);
        Shape.AddNewPoint(Nodes.front().x(), Nodes.front().y());
    } else {
        // The second press of a double click lands on the last node.
        Shape.AddNewPoint(Nodes.back().x(), Nodes.back().y());
    }
    // Ends creation, then computes the box, the centre and the point ratios in that order. The
    // box-handle and skew edits in later tests read these.
    Shape.CreateOver();
    Shape.SetCreating(false);
    Shape.CalcRect();
    Shape.CalcCenterPoint();
    Shape.CalcPointsRatio();
}

// The nodes in path order (the final node of an open path included).
std::vector<TPoint> Nodes(const TImgFreeShape& Shape)
{
    std::vector<TPoint> Result;
    for (const TBezierSegment& R : Shape.BeDT())
        Result.push_back(R.P[0]);
    // A closed path's last P[3] is its first P[0], so only an open path adds it as a separate
    // node.
    if (!Shape.Closed() && !Shape.BeDT().empty())
        Result.push_back(Shape.BeDT().back().P[3]);
    return Result;
}

// Grabs tangent Tangent (0..3) of the selected node and drags it by (DX, DY).
void DragTangent(TImgFreeShape& Shape, test::TTestHost& Host, int Tangent, TPoint Handle, TPoint By)
{
    Host.Shift = true; // a tangent lying on its node can be grabbed
    ASSERT_TRUE(Shape.PtInControl(Handle.x(), Handle.y()));
    Host.Shift = false;
    // In these tests, tangent 2 is the selected node's outgoing tangent. Tangent 0 is the previous
    // node's outgoing tangent, and tangent 3 is the next node's incoming tangent.
    ASSERT_EQ(Shape.CurrentCtrTangIndex(), Tangent);
    Shape.Click();
    // The drag runs from the handle to the handle moved by By.
    Shape.AdjustShape(Handle.x(), Handle.y(), Handle.x() + By.x(), Handle.y() + By.y());
}

// A 200 x 200 host with one free shape. Tests that need several shapes create more, with id 2.
struct TFreeShapeTest : testing::Test {
    test::TTestHost Host{200, 200};
    TImgFreeShape Shape{&Host, 1};
};

} // namespace

TEST_F(TFreeShapeTest, PenMakesOneSegmentPerNodeAndClosesOnTheFirstNode)
{
    struct TCase {
        bool Closed;
        size_t Rows;
        bool FirstNodeSmooth;
    };
    // Three nodes give two rows when the path is open. Closing it adds a third row back to (10,
    // 10) and makes the first node smooth. Neither path starts with a node selected.
    for (const TCase& C : {TCase{false, 2, false}, TCase{true, 3, true}}) {
        SCOPED_TRACE(C.Closed ? "closed" : "open");
        TImgFreeShape Drawn(&Host, 2);
        DrawPath(Drawn, {{10, 10}, {60, 10}, {60, 60}}, C.Closed);
        EXPECT_EQ(Drawn.BeDT().size(), C.Rows);
        EXPECT_EQ(Drawn.Closed(), C.Closed);
        EXPECT_EQ(Drawn.BeDT().front().CommonTangent, C.FirstNodeSmooth);
        EXPECT_EQ(Drawn.BeDT().back().P[3], C.Closed ? TPoint(10, 10) : TPoint(60, 60));
        EXPECT_EQ(Drawn.SelectPointIndex(), -1);
    }
}

TEST_F(TFreeShapeTest, ASecondPressOnTheLastNodeAddsNothing)
{
    Shape.AddNewPoint(10, 10);
    Shape.AddNewPoint(50, 10);
    // A third press on the same point as the last node does not add a row, so the count stays at
    // two.
    Shape.AddNewPoint(50, 10);
    EXPECT_EQ(Shape.BezierCount(), 2);
}

TEST_F(TFreeShapeTest, DraggingANewNodesTangentMirrorsItThroughTheNode)
{
    Shape.AddNewPoint(10, 10);
    Shape.AddNewPoint(50, 40);
    Shape.SetControlPoint(61, 33);
    EXPECT_EQ(Shape.BeDT()[1].P[1], TPoint(61, 33));
    // The incoming tangent is mirrored through the node (50, 40): 2 x 50 - 61 = 39 and 2 x 40 - 33
    // = 47.
    EXPECT_EQ(Shape.BeDT()[0].P[2], TPoint(39, 47));
}

TEST_F(TFreeShapeTest, TangentDragTurnsTheOtherTangentWhenCommonOrCtrl)
{
    // Node 1 at (50, 50); its incoming tangent (row 0's second control
    // point) 10 pixels to the left, its outgoing one 20 pixels to the right.
    struct TCase {
        const char* Name;
        bool Common;
        bool Ctrl;
        TPoint DragTo; // the outgoing tangent's new place
        TPoint Incoming;
    };
    // Node 1 is at (50, 50), with its incoming tangent at (40, 50). In the diagonal case, the drag
    // to (80, 90) is 30 right and 40 down, a length of 50. The incoming tangent keeps its length
    // of 10 on the opposite side: (50 - 6, 50 - 8) = (44, 42).
    const TCase Cases[] = {
        {"common: opposite, length kept", true, false, {50, 70}, {50, 40}},
        {"common, diagonal", true, false, {80, 90}, {44, 42}},
        {"single: moves alone", false, false, {50, 70}, {40, 50}},
        {"single with Ctrl: turns along", false, true, {50, 70}, {50, 40}},
        {"onto the node: nothing to follow", true, false, {50, 50}, {40, 50}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TImgFreeShape S(&Host, 2);
        DrawPath(S, {{10, 50}, {50, 50}, {100, 50}}, false);
        std::vector<TBezierSegment> Rows = S.BeDT();
        Rows[0].P[2] = {40, 50};
        Rows[1].P[1] = {70, 50};
        Rows[1].CommonTangent = C.Common;
        S.SetBeDT(Rows);
        S.Select();
        // Point index 2 is node 1. In these tests, node i of a row start is index 2i.
        S.SetSelectPointIndex(2);
        S.CalcControlPoints();
        Host.Ctrl = C.Ctrl;
        DragTangent(S, Host, 2, {70, 50}, C.DragTo - TPoint(70, 50));
        Host.Ctrl = false;
        EXPECT_EQ(S.BeDT()[1].P[1], C.DragTo);
        EXPECT_EQ(S.BeDT()[0].P[2], C.Incoming);
        // Only the tangents change; the node itself stays at (50, 50).
        EXPECT_EQ(S.BeDT()[1].P[0], TPoint(50, 50));
    }
}

TEST_F(TFreeShapeTest, IncomingTangentWithZeroLengthStaysOnItsNode)
{
    DrawPath(Shape, {{10, 50}, {50, 50}, {100, 50}}, false);
    std::vector<TBezierSegment> Rows = Shape.BeDT();
    Rows[1].P[1] = {70, 50};
    Shape.SetBeDT(Rows);
    Shape.Select();
    Shape.SetSelectPointIndex(2);
    Shape.CalcControlPoints();
    DragTangent(Shape, Host, 2, {70, 50}, {0, 20});
    // The incoming tangent has zero length, so it has no direction to turn and stays on the node
    // even though the outgoing tangent moved.
    EXPECT_EQ(Shape.BeDT()[0].P[2], TPoint(50, 50));
}

TEST_F(TFreeShapeTest, CtrlDragOfTheFirstNodesTangentOfAnOpenPathMovesOnlyThatTangent)
{
    DrawPath(Shape, {{10, 50}, {50, 50}, {100, 50}}, false);
    std::vector<TBezierSegment> Rows = Shape.BeDT();
    Rows[0].P[1] = {20, 50};
    Rows[1].P[2] = {90, 50};
    Shape.SetBeDT(Rows);
    const std::vector<TBezierSegment> Before = Shape.BeDT();
    Shape.Select();
    Shape.SetSelectPointIndex(0);
    Shape.CalcControlPoints();
    Host.Ctrl = true;
    // Node 0 of an open path has no incoming tangent. With Ctrl held, moving its outgoing tangent
    // must leave every other point as it was, including the last row's tangent at (90, 50).
    DragTangent(Shape, Host, 2, {20, 50}, {0, 15});
    Host.Ctrl = false;
    std::vector<TBezierSegment> Expected = Before;
    Expected[0].P[1] = {20, 65};
    for (size_t i = 0; i < Expected.size(); ++i)
        EXPECT_EQ(Shape.BeDT()[i].P, Expected[i].P) << "row " << i;
}

TEST_F(TFreeShapeTest, FarTangentsOfTheNeighboursMakeThemSharp)
{
    DrawPath(Shape, {{10, 50}, {50, 50}, {100, 50}, {100, 100}}, false);
    std::vector<TBezierSegment> Rows = Shape.BeDT();
    Rows[0].P[1] = {20, 40};
    Rows[1].P[2] = {90, 40};
    Shape.SetBeDT(Rows);
    Shape.Select();
    Shape.SetSelectPointIndex(2);
    Shape.CalcControlPoints();
    // Dragging the next node's incoming tangent (index 3) moves only that point and clears that
    // node's CommonTangent, in row 2. Dragging the previous node's outgoing tangent (index 0) does
    // the same for row 0.
    DragTangent(Shape, Host, 3, {90, 40}, {0, -5});
    EXPECT_EQ(Shape.BeDT()[1].P[2], TPoint(90, 35));
    EXPECT_FALSE(Shape.BeDT()[2].CommonTangent);
    Shape.CalcControlPoints();
    DragTangent(Shape, Host, 0, {20, 40}, {0, -5});
    EXPECT_EQ(Shape.BeDT()[0].P[1], TPoint(20, 35));
    EXPECT_FALSE(Shape.BeDT()[0].CommonTangent);
}

TEST_F(TFreeShapeTest, CtrlClickAddsNodesAndADragMovesThemWithTheirTangents)
{
    DrawPath(Shape, {{10, 50}, {50, 50}, {100, 50}}, false);
    Shape.Select();
    Shape.SetSelectPointIndex(0);
    Host.Ctrl = true;
    // With Ctrl held, a second index is added to the selection instead of replacing it.
    Shape.SetSelectPointIndex(2);
    Host.Ctrl = false;
    EXPECT_EQ(Shape.SelectPointCount(), 2);
    Shape.CalcControlPoints();
    ASSERT_TRUE(Shape.PtInControl(50, 50));
    Shape.Click();
    // Both selected nodes move by (3, -4): (10, 50) becomes (13, 46) and (50, 50) becomes (53,
    // 46). Node 2 stays where it is.
    Shape.AdjustShape(50, 50, 53, 46);
    EXPECT_EQ(Nodes(Shape), (std::vector<TPoint>{{13, 46}, {53, 46}, {100, 50}}));
    EXPECT_EQ(Shape.BeDT()[0].P[2], TPoint(53, 46)); // the incoming tangent lay on the node
}

TEST_F(TFreeShapeTest, BreakNodeOpensAClosedPathAtTheNodeWithAGap)
{
    const std::vector<TPoint> Corners = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(testing::Message() << "node " << m);
        TImgFreeShape S(&Host, 2);
        DrawPath(S, Corners, true);
        // Node m of the closed square is point index 2m. Breaking it keeps four rows, starts the
        // open path at that corner, ends it 2 pixels right and down from it, and clears the
        // selection.
        S.SetSelectPointIndex(2 * m);
        S.BreakNode();
        ASSERT_EQ(S.BezierCount(), 4);
        EXPECT_FALSE(S.Closed());
        EXPECT_EQ(S.BeDT().front().P[0], Corners[size_t(m)]);
        EXPECT_EQ(S.BeDT().back().P[3], Corners[size_t(m)] + TPoint(2, 2));
        EXPECT_EQ(S.SelectPointCount(), 0);
    }
}

TEST_F(TFreeShapeTest, DeletingNodesRemovesExactlyThoseNodes)
{
    const std::vector<TPoint> N = {{10, 10}, {50, 10}, {90, 10}, {90, 50}};
    struct TCase {
        const char* Name;
        bool Closed;
        std::vector<int> Points; // point indexes selected
        std::vector<TPoint> Left;
        bool ClosedAfter;
    };
    const TCase Cases[] = {
        {"first node of an open path", false, {0}, {N[1], N[2], N[3]}, false},
        {"inner node", false, {2}, {N[0], N[2], N[3]}, false},
        {"next-to-last node", false, {4}, {N[0], N[1], N[3]}, false},
        {"final node", false, {5}, {N[0], N[1], N[2]}, false},
        {"the last two nodes", false, {4, 5}, {N[0], N[1]}, false},
        {"first node of a closed path", true, {0}, {N[1], N[2], N[3]}, true},
        {"last node of a closed path", true, {6}, {N[0], N[1], N[2]}, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TImgFreeShape S(&Host, 2);
        DrawPath(S, N, C.Closed);
        Host.Ctrl = true;
        for (int p : C.Points)
            S.SetSelectPointIndex(p);
        Host.Ctrl = false;
        S.DeleteSelectPoints();
        EXPECT_EQ(Nodes(S), C.Left);
        EXPECT_EQ(S.Closed(), C.ClosedAfter);
        if (C.ClosedAfter)
            EXPECT_EQ(S.BeDT().back().P[3], S.BeDT().front().P[0]);
    }
}

// One segment with both nodes deleted leaves no rows at all.
TEST_F(TFreeShapeTest, DeletingBothNodesOfOneSegmentLeavesNothing)
{
    DrawPath(Shape, {{10, 10}, {50, 10}}, false);
    Host.Ctrl = true;
    Shape.SetSelectPointIndex(0);
    Shape.SetSelectPointIndex(1);
    Host.Ctrl = false;
    Shape.DeleteSelectPoints();
    EXPECT_EQ(Shape.BezierCount(), 0);
}

TEST(FreeShapeSplit, TheHalvesFollowTheCurve)
{
    const std::array<TPoint, 4> P = {TPoint(0, 0), TPoint(40, 120), TPoint(160, -60), TPoint(200, 80)};
    // A dense sampling of the whole curve serves as the reference for how far the halves may
    // stray.
    const std::vector<TPoint> Whole = ka::SampleCubicBezier(P, 1 << 16);
    const auto NearWhole = [&](TPoint Q) {
        float Best = 1e9f;
        for (TPoint S : Whole)
            Best = std::min(Best, ka::Distance(S, Q));
        return Best;
    };
    for (const double t : {0.2, 0.5, 0.77}) {
        SCOPED_TRACE(testing::Message() << "t " << t);
        // The sample at fraction t of the list is passed in as the split point, so the first half
        // must end there and the second half must start there.
        const size_t At = size_t(std::lround(t * double(Whole.size() - 1)));
        const auto [First, Second] = ka::SplitBezier(P, t, Whole[At]);
        EXPECT_EQ(First[0], P[0]);
        EXPECT_EQ(Second[3], P[3]);
        EXPECT_EQ(First[3], Whole[At]);
        EXPECT_EQ(Second[0], Whole[At]);
        // Every sample of each half must lie within 2 pixels of some sample of the whole curve.
        for (const auto& Half : {First, Second})
            for (TPoint S : ka::SampleCubicBezier(Half, 1 << 16))
                EXPECT_LE(NearWhole(S), 2.0f);
    }
}

TEST_F(TFreeShapeTest, AClickOnThePathInsertsASelectedNodeThere)
{
    DrawPath(Shape, {{10, 50}, {110, 50}, {110, 150}}, false);
    // The point (60, 80) is 30 pixels off the first segment and misses. The point (61, 52) hits
    // it, picks row 0, and gives an insertion point with y = 50 on the line.
    ASSERT_FALSE(Shape.PtInPath(60, 80));
    ASSERT_TRUE(Shape.PtInPath(61, 52));
    EXPECT_EQ(Shape.PointAddToBeIndex(), 0);
    const TPoint Added = Shape.PointAdded();
    EXPECT_EQ(Added.y(), 50);
    Shape.Select();
    // The new node becomes node 1, selected as index 2, with a common tangent.
    Shape.AddNodePoint();
    EXPECT_EQ(Nodes(Shape), (std::vector<TPoint>{{10, 50}, Added, {110, 50}, {110, 150}}));
    EXPECT_EQ(Shape.SelectPointIndex(), 2);
    EXPECT_TRUE(Shape.BeDT()[1].CommonTangent);
}

TEST_F(TFreeShapeTest, StoredFormRoundTrips)
{
    DrawPath(Shape, {{10, 10}, {90, 10}, {90, 90}}, true);
    std::vector<TBezierSegment> Rows = Shape.BeDT();
    Rows[1].P[1] = {95, 30};
    Rows[1].CommonTangent = false;
    Shape.SetBeDT(Rows);
    Shape.CalcRect();
    Shape.CalcPointsRatio();
    Shape.SetSelectPointIndex(2);
    Shape.SetControlMode(ka::cmSkew);

    TRow Row;
    Shape.WriteRow(Row);
    const QString Stored = Row.Items(42).Text();
    // The stored text in cell 42 must contain neither character, and reading it back must give the
    // same rows, closing, control mode and selection.
    EXPECT_FALSE(Stored.contains(u',') || Stored.contains(u'|')) << Stored.toStdString();

    TImgFreeShape Read(&Host, 2);
    Read.ReadRow(Row);
    EXPECT_EQ(Read.BeDT(), Shape.BeDT());
    EXPECT_TRUE(Read.Closed());
    EXPECT_EQ(Read.ControlMode(), ka::cmSkew);
    EXPECT_EQ(Read.SelectPointIndex(), 2);
}

TEST(FreeShapeStoredForm, DamagedFormsAreRefusedOrMadeSafe)
{
    constexpr int Max = TImgShape::MaxCoordinate;
    // One row more than MaxFreeShapeSegments.
    const QString TooMany = u"#2#"_s + QString(u"1<1<2<2<3<3<4<4>"_s).repeated(ka::MaxFreeShapeSegments + 1);
    // One row followed by 200000 extra empty cells.
    const QString TooWide = u"#2#1<1<2<2<3<3<4<4"_s + QString(u"<"_s).repeated(200000);
    struct TCase {
        const char* Name;
        QString Form;
        size_t Rows;
        int Mode;
        int Selected;
        bool Closed;
    };
    // Every form that cannot be read gives no rows, mode 2, no selection and an open path. Missing
    // property cells keep those defaults but still read the row.
    const TCase Cases[] = {
        {"empty", u""_s, 0, 2, -1, false},
        {"not a table", u"garbage"_s, 0, 2, -1, false},
        {"a row without its points", u"#2#1<2<3"_s, 0, 2, -1, false},
        {"letters for numbers", u"#2#a<b<c<d<e<f<g<h"_s, 0, 2, -1, false},
        {"too many rows", TooMany, 0, 2, -1, false},
        {"too many cells", TooWide, 0, 2, -1, false},
        {"no property cells", u"##0<0<1<1<2<2<3<3"_s, 1, 2, -1, false},
        {"bad mode and selection", u"#7<99<<<<<<<<-1#0<0<1<1<2<2<3<3"_s, 1, 2, -1, true},
        {"skew mode kept", u"#4<1#0<0<1<1<2<2<3<3"_s, 1, 4, 1, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TFreeShapePath P = ka::FreeShapePathFromText(C.Form, Max);
        EXPECT_EQ(P.Rows.size(), C.Rows);
        EXPECT_EQ(P.ControlMode, C.Mode);
        EXPECT_EQ(P.SelectPointIndex, C.Selected);
        EXPECT_EQ(P.Closed, C.Closed);
    }
}

TEST(FreeShapeStoredForm, ValuesAreKeptInRangeAndTheChainJoined)
{
    constexpr int Max = TImgShape::MaxCoordinate;
    // The first x of 999999999 is clamped to Max. The second row's start is replaced by the first
    // row's end. Ratios given as nan or 1e400 become finite numbers, and the valid 0.5 is kept.
    const TFreeShapePath P = ka::FreeShapePathFromText(
        u"#2<0<<<<<<<<0#999999999<0<1<1<2<2<3<3<<-1<<<0<0<<<nan<1e400<0.5<0.25>7<7<4<4<5<5<6<6"_s, Max);
    ASSERT_EQ(P.Rows.size(), 2u);
    EXPECT_EQ(P.Rows[0].P[0], TPoint(Max, 0));
    EXPECT_EQ(P.Rows[1].P[0], P.Rows[0].P[3]);
    for (double R : P.Rows[0].Ratio)
        EXPECT_TRUE(std::isfinite(R));
    EXPECT_EQ(P.Rows[0].Ratio[2], 0.5);
}

TEST_F(TFreeShapeTest, StraightPathsResizeAndSkewWithoutDividingByZero)
{
    for (const bool Horizontal : {true, false}) {
        SCOPED_TRACE(Horizontal ? "horizontal" : "vertical");
        TImgFreeShape S(&Host, 2);
        DrawPath(S, Horizontal ? std::vector<TPoint>{{10, 40}, {50, 40}, {90, 40}}
                               : std::vector<TPoint>{{40, 10}, {40, 50}, {40, 90}},
                 false);
        const TRect Flat = S.SRect();
        // A straight path has a box with no height, or no width. Its ratios must still be finite
        // and lie between 0 and 1.
        EXPECT_EQ(Horizontal ? Flat.Bottom - Flat.Top : Flat.Right - Flat.Left, 0);
        for (const TBezierSegment& R : S.BeDT())
            for (double F : R.Ratio)
                EXPECT_TRUE(std::isfinite(F) && F >= 0 && F <= 1);

        // Stretched in both directions through the box.
        S.SetControlMode(ka::cmBoxHandles);
        S.SetSRect({Flat.Left - 5, Flat.Top - 5, Flat.Right + 5, Flat.Bottom + 5});
        S.CalcPoints(false);
        // The box grows by 5 pixels on every side. The flat line then lands on the new top or left
        // edge, so a horizontal line at y 40 moves to y 35.
        for (const TPoint& N : Nodes(S))
            EXPECT_EQ(Horizontal ? N.y() : N.x(), Horizontal ? Flat.Top - 5 : Flat.Left - 5);

        // A shear against the missing side leaves the path as it is.
        S.CalcRect();
        S.CalcPointsRatio();
        S.SetControlMode(ka::cmSkew);
        S.Select();
        S.CalcControlPoints();
        const std::vector<TPoint> Before = Nodes(S);
        // Handle 5 shears a horizontal path and handle 7 a vertical one. Each pushes against the
        // side the path has no extent in, so no node may move.
        const int Handle = Horizontal ? 5 : 7;
        const TRect& H = S.CtrRect()[size_t(Handle)];
        ASSERT_TRUE(S.PtInControl(H.Left + 1, H.Top + 1));
        S.Click();
        S.AdjustShape(0, 0, 7, 7);
        S.CalcPoints(false);
        EXPECT_EQ(Nodes(S), Before);
    }
}

TEST_F(TFreeShapeTest, SkewByTheTopHandleMovesTopAndBottomOppositeWays)
{
    DrawPath(Shape, {{20, 20}, {80, 20}, {80, 80}, {20, 80}}, true);
    Shape.SetControlMode(ka::cmSkew);
    Shape.Select();
    Shape.CalcControlPoints();
    const TRect& H = Shape.CtrRect()[5];
    ASSERT_TRUE(Shape.PtInControl(H.Left + 1, H.Top + 1));
    Shape.Click();
    // The top handle of the 20..80 square moves 10 pixels right. The top nodes move right by 10
    // and the bottom nodes move left by 10.
    Shape.AdjustShape(50, 10, 60, 10);
    Shape.CalcPoints(false);
    EXPECT_EQ(Nodes(Shape), (std::vector<TPoint>{{30, 20}, {90, 20}, {70, 80}, {10, 80}}));
}

TEST_F(TFreeShapeTest, HitBoxIncludesItsRightAndBottomPixel)
{
    struct TCase {
        std::vector<TPoint> Nodes;
        TPoint Hit;
    };
    // In each case the last node sits on the box's right or bottom pixel, and that pixel must hit.
    // A point 3 pixels beyond it must miss.
    const TCase Cases[] = {{{{10, 40}, {50, 40}}, {50, 40}}, {{{40, 10}, {40, 50}}, {40, 50}},
                           {{{10, 10}, {60, 30}}, {60, 30}}};
    for (const TCase& C : Cases) {
        TImgFreeShape S(&Host, 2);
        DrawPath(S, C.Nodes, false);
        SCOPED_TRACE(testing::Message() << "to " << C.Hit.x() << "," << C.Hit.y());
        EXPECT_TRUE(S.PtInShape(C.Hit.x(), C.Hit.y()));
        EXPECT_FALSE(S.PtInShape(C.Hit.x() + 3, C.Hit.y() + 3));
    }
}

TEST_F(TFreeShapeTest, SamplesOfHugeSegmentsAreCapped)
{
    constexpr int M = TImgShape::MaxCoordinate;
    TBezierSegment A;
    // Two segments spanning the whole coordinate range in both directions. Sampling them must stay
    // within MaxSampleTotal plus the 2 end points.
    A.P = {TPoint(-M, -M), TPoint(M, -M), TPoint(-M, M), TPoint(M, M)};
    TBezierSegment B = A;
    B.P = {A.P[3], TPoint(-M, M), TPoint(M, -M), A.P[0]};
    Shape.SetBeDT({A, B});
    EXPECT_LE(Shape.CalcBezierPoints().size(), size_t(TImgFreeShape::MaxSampleTotal) + 2);
}

TEST_F(TFreeShapeTest, PaintsFillInsideAndAnOutlineWhenNeitherIsAsked)
{
    struct TCase {
        bool Outline, Fill;
        bool CentreFilled;
        bool EdgePainted;
    };
    // Fill alone paints the centre but no outline. Neither option still paints the outline. Both
    // options paint both.
    for (const TCase& C : {TCase{false, true, true, false}, TCase{false, false, false, true},
                           TCase{true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "outline " << C.Outline << " fill " << C.Fill);
        TImgFreeShape S(&Host, 2);
        DrawPath(S, {{20, 20}, {80, 20}, {80, 80}, {20, 80}}, true);
        S.SetIsOutline(C.Outline);
        S.SetIsFill(C.Fill);
        S.SetFillColor(Green);
        S.SetOutWidth(3);
        // Antialiasing is off so that the two pixels compared hold exactly the table colours.
        S.SetAntialias(false);
        S.SetChanged2(true);
        TBitmap32 Bmp(100, 100);
        Bmp.Clear(0);
        S.Draw(&Bmp);
        EXPECT_EQ(Bmp.Pixel(50, 50) == ka::TableColorToColor32(Green), C.CentreFilled);
        EXPECT_EQ(Bmp.Pixel(50, 20) == ka::TableColorToColor32(Red), C.EdgePainted);
    }
}
