/*
 * Drives free-shape drawing through the document the way the editor's pen does, then checks what
 * the finished shape looks like and how it behaves. The Draw helper makes every shape here: it
 * opens a free shape, presses each node, finishes the shape and hands back whatever shape the
 * document then holds as current. The tests cover the selection and box of a new shape and its
 * survival through rows, the discarding of a single node, joining onto an open end, deleting
 * nodes, baking a rotation, painting, and pasting at an offset.
 */
#include "ObjectsFixture.h"

#include "objects/ImageFreeShape.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

using test::TObjectsFixture;

namespace {

// A free shape drawn through Nodes as the editor drives the pen; ended
// with a double click (the last press lands on the last node) or, with
// Closed, by a click on the first node. The shape that remains current.
TImgFreeShape* Draw(TObjectsFixture& F, const std::vector<TPoint>& Nodes, bool Closed = false)
{
    // Opens a new free shape so that CurrentFreeShape returns the one these presses build.
    F.Doc.CreateShape(TShapeType::shFreeShape);
    TImgFreeShape* Drawn = F.Doc.CurrentFreeShape();
    for (const TPoint& N : Nodes)
        Drawn->AddNewPoint(N.x(), N.y());
    // Must be set before the last press, so that the click on the first node closes the path
    // rather than adding a node there.
    if (Closed)
        Drawn->SetFinalPointAdding(true);
    // The last press repeats a node: the first node for a closed shape, the last one for an open
    // shape.
    Drawn->AddNewPoint(Closed ? Nodes.front().x() : Nodes.back().x(), Closed ? Nodes.front().y() : Nodes.back().y());
    // The discard flag is true while BezierCount is below two; with a single node this leaves no
    // shape (see ASingleNodeIsDiscarded).
    F.Doc.CreateShapeOver(Drawn->BezierCount() < 2);
    // Asked for again rather than returning Drawn, because finishing can discard the shape or fold
    // it into an earlier one; the join test expects the earlier shape back.
    return F.Doc.CurrentFreeShape();
}

} // namespace

TEST(FreeShapeEditing, DrawnShapeIsSelectedWithItsBoxAndKeptThroughItsRow)
{
    TObjectsFixture F;
    // A closed triangle whose nodes span x 20 to 120 and y 30 to 100, which is the box expected
    // below.
    TImgFreeShape* Shape = Draw(F, {{20, 30}, {120, 30}, {120, 100}}, true);
    ASSERT_NE(Shape, nullptr);
    EXPECT_TRUE(Shape->Selected());
    EXPECT_TRUE(Shape->Closed());
    EXPECT_EQ(Shape->SRect(), (TRect{20, 30, 120, 100}));
    // Writes the objects into DT rows, so the copied table below carries the shape's data.
    F.Doc.ShapesToRows();

    TImageDraw Copy{test::NewPicture(200, 150)};
    Copy.DT().CopyFrom(F.Doc.DT());
    // Rebuilds the objects from the copied rows; the segments and box must then match the drawn
    // shape exactly.
    Copy.RowsToShapes(-1);
    const auto* Made = dynamic_cast<const TImgFreeShape*>(ka::ShapeOf(*Copy.DT().Items(0)));
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->BeDT(), Shape->BeDT());
    EXPECT_EQ(Made->SRect(), Shape->SRect());
}

TEST(FreeShapeEditing, ASingleNodeIsDiscarded)
{
    TObjectsFixture F;
    EXPECT_EQ(Draw(F, {{20, 30}}), nullptr);
    EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
}

TEST(FreeShapeEditing, AShapeDrawnFromAnOpenEndJoinsIt)
{
    struct TCase {
        const char* Name;
        bool FromEnd;
        std::vector<TPoint> Nodes;
    };
    // Starting on the last node appends the new nodes after the old ones. Starting on the first
    // node reverses the new nodes and puts them in front, giving 90,60 then 50,60 then 10,10 then
    // 50,10.
    const TCase Cases[] = {
        {"from the last node", true, {{10, 10}, {50, 10}, {50, 60}, {90, 60}}},
        {"from the first node", false, {{90, 60}, {50, 60}, {10, 10}, {50, 10}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TObjectsFixture F;
        TImgFreeShape* First = Draw(F, {{10, 10}, {50, 10}});
        // Deselects first, so the append check looks at the pen position and not at a selected
        // shape.
        F.Doc.SelectShape(TSelectMode::selNone, -1);
        const TPoint End = C.FromEnd ? TPoint(50, 10) : TPoint(10, 10);
        F.Doc.SetMovedX(End.x());
        F.Doc.SetMovedY(End.y());
        bool Appending = false;
        // Returns true and sets Appending only because the moved point lies on an open end of the
        // unselected shape.
        ASSERT_TRUE(F.Doc.FreeShapeCheckAppendState(Appending));
        EXPECT_TRUE(Appending);
        TImgFreeShape* Joined = Draw(F, {End, {50, 60}, {90, 60}});
        ASSERT_EQ(Joined, First);
        EXPECT_EQ(F.Doc.DT().ItemCount(), 1);
        std::vector<TPoint> Nodes;
        // Lists the nodes as each segment's start point plus the end point of the last segment.
        for (const TBezierSegment& R : Joined->BeDT())
            Nodes.push_back(R.P[0]);
        Nodes.push_back(Joined->BeDT().back().P[3]);
        EXPECT_EQ(Nodes, C.Nodes);
        // Once the join is done, neither append flag may stay set.
        EXPECT_FALSE(Joined->AppendFromStartPoint() || Joined->AppendFromEndPoint());
    }
}

TEST(FreeShapeEditing, DeletingTheLastNodesDeletesTheObject)
{
    TObjectsFixture F;
    TImgFreeShape* Shape = Draw(F, {{20, 30}, {120, 30}});
    // Deleting one of the only two nodes must remove the whole object and leave nothing selected.
    Shape->SetSelectPointIndex(0);
    F.Doc.FreeShapeDeleteNode();
    EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
    EXPECT_EQ(F.Doc.ObjectSelectedCount(), 0);
}

TEST(FreeShapeEditing, LeavingTheTransformModeBakesTheRotation)
{
    TObjectsFixture F;
    TImgFreeShape* Shape = Draw(F, {{40, 50}, {120, 50}});
    // Returns true only when the mode actually changes, which is why the second identical call
    // returns false.
    ASSERT_TRUE(F.Doc.FreeShapeSetControlMode(ka::cmBoxHandles));
    EXPECT_FALSE(F.Doc.FreeShapeSetControlMode(ka::cmBoxHandles));
    Shape->SetAngle(90);
    // Leaving box handles bakes the 90-degree turn into the points. The 80-wide flat line becomes
    // 0 wide and 80 tall, and the angle drops back to 0.
    ASSERT_TRUE(F.Doc.FreeShapeSetControlMode(ka::cmPointEditing));
    EXPECT_EQ(Shape->Angle(), 0.0f);
    const TRect R = Shape->SRect();
    EXPECT_EQ(R.Right - R.Left, 0);
    EXPECT_EQ(R.Bottom - R.Top, 80);
}

TEST(FreeShapeEditing, TheCompositionPaintsThePathInItsColour)
{
    TObjectsFixture F;
    const TColor32 Before = F.Doc.Bitmap().Pixel(70, 30);
    const TColor32 Away = F.Doc.Bitmap().Pixel(70, 90);
    Draw(F, {{20, 30}, {120, 30}});
    // Deselected so that no handles paint over the path pixel that is sampled next.
    F.Doc.SelectShape(TSelectMode::selNone, -1);
    F.Doc.Draw();
    const TColor32 After = F.Doc.Bitmap().Pixel(70, 30);
    EXPECT_NE(After, Before);
    EXPECT_EQ(F.Doc.Bitmap().Pixel(70, 90), Away);
    // Asserts only that the painted pixel has more red than blue.
    EXPECT_GT(ka::RedOf(After), ka::BlueOf(After));
}

TEST(FreeShapeEditing, ACopyPastedElsewhereKeepsItsPathMoved)
{
    TObjectsFixture F;
    TImgFreeShape* Shape = Draw(F, {{20, 30}, {60, 30}, {60, 70}});
    const std::vector<TBezierSegment> Rows = Shape->BeDT();
    F.Doc.CopyShape();
    F.Doc.Paste(100, 80);
    ASSERT_EQ(F.Doc.DT().ItemCount(), 2);
    const auto* Pasted = dynamic_cast<const TImgFreeShape*>(ka::ShapeOf(*F.Doc.DT().Items(1)));
    ASSERT_NE(Pasted, nullptr);
    ASSERT_EQ(Pasted->BezierCount(), 2);
    // The paste target (100, 80) minus the box origin (20, 30) gives the shift (80, 50), which
    // must apply to all four control points of every segment.
    const TPoint By = Pasted->BeDT()[0].P[0] - Rows[0].P[0];
    EXPECT_EQ(By, TPoint(80, 50));
    for (size_t i = 0; i < Rows.size(); ++i)
        for (size_t p = 0; p < 4; ++p)
            EXPECT_EQ(Pasted->BeDT()[i].P[p], Rows[i].P[p] + By);
    EXPECT_EQ(Pasted->SRect(), (TRect{100, 80, 140, 120}));
}
