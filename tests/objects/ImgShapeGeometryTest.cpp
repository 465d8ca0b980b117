/*
 * Checks the handle layout and mouse handling of a TImgShape through a test box. It covers where
 * the nine handles sit, which cursor each gives, how view scaling and shape type change their
 * squares, how selection keeps the host's list of selected IDs, and how resize, move and rotate
 * drags change the box. The tests follow the editor's order: PtInControl or PtInShape picks a
 * handle or the body, Click commits that choice, and then AdjustShape, MoveShape or RotateTo
 * applies the mouse. TSelectedBox gives most tests a selected 40 x 20 box with its handles already
 * computed.
 */
#include "TestShapes.h"

#include <gtest/gtest.h>

namespace {

struct THandleCase {
    int Handle;
    TPoint At; // picture point of the handle
    TShapeCursor Cursor;
};

// A selected box (10, 20)-(50, 40) in a host showing the picture 1:1.
struct TSelectedBox {
    test::TTestHost Host;
    test::TTestBox Box{&Host, 3};
    explicit TSelectedBox(float Angle = 0)
    {
        Box.SetCreating(false);
        Box.SetSRect({10, 20, 50, 40});
        Box.CalcCenterPoint();
        // The angle turns the box about its centre (30, 30).
        Box.SetAngle(Angle);
        Box.Click(); // selects
        // Handles are computed after selection and angle, since the tests read PointsA straight
        // away.
        Box.CalcControlPoints();
    }
};

} // namespace

TEST(ImgShapeHandles, UnrotatedHandlesAndCursors)
{
    TSelectedBox S;
    // Handle 0 rotates and sits 30 pixels above the top middle. Handles 1 to 4 are the corners
    // clockwise from top-left, 5 and 6 are the top and bottom middles, and 7 and 8 are the left
    // and right middles.
    const THandleCase Cases[] = {
        {0, {30, -10}, TShapeCursor::crRotate},  {1, {10, 20}, TShapeCursor::crSizeNWSE},
        {2, {50, 20}, TShapeCursor::crSizeNESW}, {3, {50, 40}, TShapeCursor::crSizeNWSE},
        {4, {10, 40}, TShapeCursor::crSizeNESW}, {5, {30, 20}, TShapeCursor::crSizeNS},
        {6, {30, 40}, TShapeCursor::crSizeNS},   {7, {10, 30}, TShapeCursor::crSizeWE},
        {8, {50, 30}, TShapeCursor::crSizeWE},
    };
    for (const THandleCase& C : Cases) {
        SCOPED_TRACE(C.Handle);
        EXPECT_EQ(S.Box.PointsA()[C.Handle], C.At);
        ASSERT_TRUE(S.Box.PtInControl(C.At.x(), C.At.y()));
        // PtInControl records the handle it hits as CurrentCtrIndex and sets the cursor for it.
        EXPECT_EQ(S.Box.CurrentCtrIndex(), C.Handle);
        EXPECT_EQ(S.Box.CurrentCursor(), C.Cursor);
    }
    // The hit square is 6 x 6: left and top inclusive, right and bottom not.
    EXPECT_TRUE(S.Box.PtInControl(10 - 3, 20 - 3));
    // Handle 1's square spans x 7 to 12, so 13 is just past it.
    EXPECT_FALSE(S.Box.PtInControl(10 + 3, 20));
    EXPECT_FALSE(S.Box.PtInControl(30, 30));
    // A miss resets the current handle to -1.
    EXPECT_EQ(S.Box.CurrentCtrIndex(), -1);
}

TEST(ImgShapeHandles, QuarterTurnSwapsSideCursors)
{
    TSelectedBox S(90);
    // Turned counter-clockwise about (30, 30): the top side now faces left.
    const THandleCase Cases[] = {
        {0, {-10, 30}, TShapeCursor::crRotate}, {5, {20, 30}, TShapeCursor::crSizeWE},
        {7, {30, 50}, TShapeCursor::crSizeNS},  {1, {20, 50}, TShapeCursor::crSizeNESW},
    };
    // The box now spans x 20..40 and y 10..50. Corner handle 1 moved from top-left to bottom-left,
    // and its cursor turned from NWSE to NESW.
    for (const THandleCase& C : Cases) {
        SCOPED_TRACE(C.Handle);
        EXPECT_EQ(S.Box.PointsA()[C.Handle], C.At);
        ASSERT_TRUE(S.Box.PtInControl(C.At.x(), C.At.y()));
        EXPECT_EQ(S.Box.CurrentCursor(), C.Cursor);
    }
}

TEST(ImgShapeHandles, ViewPositionsAndLayouts)
{
    test::TTestHost Host;
    Host.Scale = 2;
    // A view point is the picture point times Scale plus Offset: (10, 20) becomes (10 * 2 + 5, 20
    // * 2 + 7) = (25, 47).
    Host.Offset = {5, 7};
    // A highlight box 10 picture pixels wide: 20 view pixels, too narrow
    // for top and bottom handles; tall enough for the side ones.
    test::TTestBox Box(&Host, 1, nullptr, TShapeType::shHLRect);
    Box.SetSRect({10, 20, 20, 40});
    Box.Select();
    Box.CalcControlPoints();
    EXPECT_EQ(Box.CtrPoints()[1], TPoint(25, 47));
    // A highlight box has no rotation handle square.
    EXPECT_EQ(Box.CtrRect()[0], TRect{});
    // The corner square is 7 view pixels each way and ends at the corner point.
    EXPECT_EQ(Box.CtrRect()[1], (TRect{18, 40, 25, 47})); // outside the corner
    EXPECT_EQ(Box.CtrRect()[5], TRect{});
    EXPECT_EQ(Box.CtrRect()[6], TRect{});
    // Left middle handle 7 stays, since the side is 40 view pixels tall.
    EXPECT_NE(Box.CtrRect()[7], TRect{});

    // Stickers resize by their corners only.
    test::TTestBox Sticker(&Host, 2, nullptr, TShapeType::shSmall);
    Sticker.SetSRect({10, 20, 50, 40});
    Sticker.Select();
    Sticker.CalcControlPoints();
    EXPECT_NE(Sticker.CtrRect()[4], TRect{});
    // Every handle from 5 up is dropped; corner handle 4 stays.
    for (int i = 5; i < TImgShape::HandleCount; ++i)
        EXPECT_EQ(Sticker.CtrRect()[i], TRect{});
}

TEST(ImgShapeHandles, SelectionKeepsTheDocumentsIdsInStep)
{
    test::TTestHost Host;
    test::TTestBox A(&Host, 4), B(&Host, 9);
    A.Select();
    B.Select();
    A.Select();
    // Selecting A again does not add 4 a second time.
    EXPECT_EQ(Host.SelectedIds().ToString(), QStringLiteral("4,9"));
    A.UnSelect();
    A.UnSelect();
    // The second UnSelect of A changes nothing further.
    EXPECT_EQ(Host.SelectedIds().ToString(), QStringLiteral("9"));
    EXPECT_FALSE(A.PtInControl(0, 0)); // unselected objects have no handles
}

TEST(ImgShapeAdjust, GrabbedSideStopsAtMinSize)
{
    struct TCase {
        int Handle;
        int DX, DY;
        TRect Expected;
    };
    // Each drag overshoots the opposite side by far.
    const TCase Cases[] = {
        {8, -100, 0, {10, 20, 15, 40}}, {7, 100, 0, {45, 20, 50, 40}},  {5, 0, 100, {10, 35, 50, 40}},
        {6, 0, -100, {10, 20, 50, 25}}, {1, 100, 100, {45, 35, 50, 40}}, {3, -100, -100, {10, 20, 15, 25}},
        {3, 5, 7, {10, 20, 55, 47}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Handle);
        // Each case starts from a new box, so drags do not add up.
        TSelectedBox S;
        S.Box.SetMinSize(5);
        const TPoint Start = S.Box.PointsA()[C.Handle];
        ASSERT_TRUE(S.Box.PtInControl(Start.x(), Start.y()));
        S.Box.Click();
        S.Box.AdjustShape(Start.x(), Start.y(), Start.x() + C.DX, Start.y() + C.DY);
        // With MinSize 5, a side dragged past the opposite one stops 5 pixels from it: handle 8
        // dragged left ends at 10 + 5 = 15. The last case is a plain corner drag, growing the box
        // by 5 and 7.
        EXPECT_EQ(S.Box.SRect(), C.Expected);
    }
}

TEST(ImgShapeAdjust, StickerCornerKeepsRatioOnlyWithShift)
{
    for (const bool Shift : {false, true}) {
        SCOPED_TRACE(Shift);
        test::TTestHost Host;
        Host.Shift = Shift;
        test::TTestBox Sticker(&Host, 1, nullptr, TShapeType::shSmall);
        Sticker.SetSRect({0, 0, 40, 20});
        Sticker.Select();
        Sticker.CalcControlPoints();
        ASSERT_TRUE(Sticker.PtInControl(40, 20));
        Sticker.Click();
        Sticker.AdjustShape(40, 20, 60, 21);
        // The corner goes to (60, 21). Without Shift the size follows the mouse, 60 x 21; with
        // Shift the width leads and the height keeps the 2:1 ratio, 60 / 2 = 30.
        EXPECT_EQ(Sticker.SRect(), (TRect{0, 0, 60, Shift ? 30 : 21}));
    }
}

TEST(ImgShapeAdjust, RotatedDragWorksInTheUnturnedFrame)
{
    TSelectedBox S(90);
    // Handle 8 (right) of the turned box is at the top; dragging it up 10
    // widens the box by 10.
    const TPoint Right = S.Box.PointsA()[8];
    ASSERT_EQ(Right, TPoint(30, 10));
    ASSERT_TRUE(S.Box.PtInControl(Right.x(), Right.y()));
    S.Box.Click();
    S.Box.AdjustShape(Right.x(), Right.y(), Right.x(), Right.y() - 10);
    // Up 10 in the picture is right 10 in the box's own frame, so only the right edge moves, from
    // 50 to 60.
    EXPECT_EQ(S.Box.SRect(), (TRect{10, 20, 60, 40}));
}

TEST(ImgShapeMove, EachMoveStepsFromThePreviousMouse)
{
    TSelectedBox S;
    S.Box.PtInShape(20, 30);
    // Click with no handle hit makes the following calls moves.
    S.Box.Click(); // no handle: a move
    S.Box.MoveShape(20, 30, 23, 31);
    // Both calls pass (20, 30) as the start, yet each step runs from the previous mouse: (3, 1),
    // then (2, 4) from (23, 31), giving (5, 5) in all.
    S.Box.MoveShape(20, 30, 25, 35);
    EXPECT_EQ(S.Box.SRect(), (TRect{15, 25, 55, 45}));
    EXPECT_EQ(S.Box.CenterPoint(), TFloatPoint(35, 35));
    EXPECT_EQ(S.Box.PointsA()[1], TPoint(15, 25));
    // StartRect keeps the rectangle from before the move.
    EXPECT_EQ(S.Box.StartRect(), (TRect{10, 20, 50, 40}));
}

TEST(ImgShapeRotate, HandleFollowsTheMouseAndBoundsTurn)
{
    struct TCase {
        TPoint Mouse;
        float Angle;
    };
    // Centre of the box is (20, 10).
    const TCase Cases[] = {{{20, -50}, 0}, {{100, 10}, 270}, {{-50, 10}, 90}, {{20, 100}, 180}};
    TBitmap32 Bmp(10, 10);
    for (const TCase& C : Cases) {
        test::TTestBox Box(nullptr, 1, &Bmp);
        Box.SetSRect({0, 0, 40, 20});
        Box.CalcCenterPoint();
        Box.SetRotated2(false);
        Box.RotateTo(C.Mouse.x(), C.Mouse.y());
        EXPECT_FLOAT_EQ(Box.Angle(), C.Angle);
        // Mouse above the centre gives 0, right 270, left 90 and below 180. RotateTo also sets
        // Rotated2.
        EXPECT_TRUE(Box.Rotated2());
    }
    test::TTestBox Box(nullptr, 1, &Bmp);
    Box.SetSRect({0, 0, 40, 20});
    Box.CalcCenterPoint();
    EXPECT_EQ(Box.RotateRect(), Box.SRect());
    Box.SetAngle(90);
    // At 90 degrees the bounds become 20 x 40 about the same centre (20, 10).
    EXPECT_EQ(Box.RotateRect(), (TRect{10, -10, 30, 30}));
    Box.SetAngle(45);
    const TRect R = Box.RotateRect();
    EXPECT_EQ(R.Right - R.Left, R.Bottom - R.Top); // a 40 x 20 box at 45 degrees: about 42 both ways
    EXPECT_NEAR(R.Right - R.Left, 42, 1);
}
