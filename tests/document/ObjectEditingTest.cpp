// Editing objects beyond the mouse: lines and arrows by drag, nudges,
// alignment, sizes, the object clipboard and copied properties, and rows
// that hold every kind and style.

#include "document/ImageDraw.h"

#include "ObjectsFixture.h"
#include "objects/ImageLine.h"
#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"

#include <QtCore/Qt>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using test::TObjectsFixture;

TImgLine& LineOf(TImgShape& S)
{
    // A reference cast throws std::bad_cast when the shape is not a line, so a wrong kind fails
    // the test with an exception.
    return dynamic_cast<TImgLine&>(S);
}

TEST(ObjectEditing, LineDragEnds)
{
    const struct {
        const char* Name;
        bool Shift;
        QPoint To;
        TPoint ExpectedEnd;
    } Cases[] = {
        {"free end follows the mouse", false, {10, 3}, {10, 3}},
        {"shift keeps a wide drag horizontal", true, {10, 3}, {10, 0}},
        {"shift keeps a tall drag vertical", true, {3, 10}, {0, 10}},
        {"equal lengths count as vertical", true, {5, 5}, {0, 5}},
        {"shift leftwards", true, {-10, 3}, {-10, 0}},
        {"zero-length drag", false, {0, 0}, {0, 0}},
    };
    for (const auto Type : {TShapeType::shArrow, TShapeType::shLine})
        for (const auto& C : Cases) {
            SCOPED_TRACE(C.Name);
            TObjectsFixture F;
            // Shift is set before the shape is created, so the drag below is constrained.
            F.Doc.SetPressSht(C.Shift);
            F.Doc.CreateShape(Type);
            // A drag from (0, 0) to To; the line keeps four points, with the start in Points()[0]
            // and the end in Points()[3].
            F.Doc.DrawShape(0, 0, C.To.x(), C.To.y());
            F.Doc.CreateShapeOver(false);
            TImgLine& Line = LineOf(*F.Doc.Shape());
            EXPECT_EQ(Line.ShapeType(), Type);
            EXPECT_EQ(Line.Points()[0], TPoint(0, 0));
            EXPECT_EQ(Line.Points()[3], C.ExpectedEnd);
            EXPECT_TRUE(Line.Selected());
            // The rectangle follows the points once the drag is over.
            Line.CalcRect();
            const TRect Expected = Line.SRect();
            F.Doc.DrawShape(0, 0, 0, 0); // no handle: nothing moves
            EXPECT_EQ(Line.SRect(), Expected);
            // Paints the finished line once, so painting also runs for each case.
            F.Doc.Draw();
        }
}

TEST(ObjectEditing, ZeroLengthLineCanBeDiscarded)
{
    TObjectsFixture F;
    F.Doc.CreateShape(TShapeType::shLine);
    F.Doc.DrawShape(10, 10, 10, 10);
    // With the discard flag set, a zero-length line leaves no row and no current shape.
    F.Doc.CreateShapeOver(true);
    EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
    EXPECT_EQ(F.Doc.Shape(), nullptr);
}

TEST(ObjectEditing, ArrowStyleGroupsKeepTheirPoints)
{
    // Styles in one group of three share the point layout: a change within
    // the group keeps the user's control points, across groups lays them out anew.
    const struct {
        int From, To;
        bool Kept;
    } Cases[] = {{3, 4, true}, {3, 5, true}, {2, 4, false}, {5, 6, false}, {0, 2, true}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.From << " -> " << C.To);
        TObjectsFixture F;
        F.Doc.CreateShape(TShapeType::shArrow);
        F.Doc.DrawShape(10, 10, 90, 50);
        F.Doc.CreateShapeOver(false);
        TImgLine& Line = LineOf(*F.Doc.Shape());
        Line.SetStyleId(C.From);
        auto Points = Line.Points();
        // Moves the two inner control points away from their laid-out places, so a new layout
        // would be detectable.
        Points[1] = {70, 5};
        Points[2] = {20, 60};
        Line.SetPoints(Points);
        F.Doc.SetProperty(u"StyleId"_s, C.To, false);
        EXPECT_EQ(Line.StyleId(), C.To);
        EXPECT_EQ(Line.Points()[1] == TPoint(70, 5), C.Kept);
    }
}

TEST(ObjectEditing, ArrowTypeComesFromTheDefaultsAndFromSetProperty)
{
    TObjectsFixture F;
    // Cell 50 of the arrow's preset row supplies the arrow type that a new arrow starts with.
    F.Presets.PropDT->Items(int(TShapeType::shArrow))->Items(50).SetValue(2);
    F.Doc.CreateShape(TShapeType::shArrow);
    F.Doc.DrawShape(10, 10, 90, 50);
    F.Doc.CreateShapeOver(false);
    TImgLine& Line = LineOf(*F.Doc.Shape());
    EXPECT_EQ(Line.ArrowType(), 2);
    F.Doc.SetProperty(u"ArrowType"_s, 1, false);
    EXPECT_EQ(Line.ArrowType(), 1);
    F.Doc.SetProperty(u"ArrowType"_s, 99, false); // not a head: kept within the heads
    EXPECT_EQ(Line.ArrowType(), 2);
}

TEST(ObjectEditing, ArrowKeysNudgeTheSelectionOnly)
{
    const struct {
        int Key;
        int DX, DY;
    } Cases[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Right, 1, 0},
                 {Qt::Key_Down, 0, 1},  {Qt::Key_Space, 0, 0}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Key);
        TObjectsFixture F;
        const int Moved = F.Add({10, 10, 30, 30});
        const int Kept = F.Add({50, 50, 70, 70}, TShapeType::shArrow);
        F.Doc.ClickShape(TSelectMode::selOne, Moved);
        F.Doc.MoveShapeByArrowKey(C.Key);
        EXPECT_EQ(F.ShapeOfId(Moved).SRect(), (TRect{10 + C.DX, 10 + C.DY, 30 + C.DX, 30 + C.DY}));
        // The unselected arrow keeps its first point.
        EXPECT_EQ(LineOf(F.ShapeOfId(Kept)).Points()[0], TPoint(50, 50));
    }
}

TEST(ObjectEditing, Align)
{
    // Two objects align on the union of their rectangles (0, 0, 60, 50).
    const struct {
        int Mode;
        TRect A, B;
    } Cases[] = {
        {0, {0, 0, 20, 10}, {0, 30, 31, 50}},   {1, {20, 0, 40, 10}, {15, 30, 46, 50}},
        {2, {40, 0, 60, 10}, {29, 30, 60, 50}}, {3, {0, 0, 20, 10}, {29, 0, 60, 20}},
        {4, {0, 20, 20, 30}, {29, 15, 60, 35}}, {5, {0, 40, 20, 50}, {29, 30, 60, 50}},
        {9, {0, 0, 20, 10}, {29, 30, 60, 50}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Mode);
        TObjectsFixture F;
        const int A = F.Add({0, 0, 20, 10});
        const int B = F.Add({29, 30, 60, 50});
        F.Doc.SelectShape(TSelectMode::selAll, -1);
        F.Doc.AlignShape(C.Mode);
        EXPECT_EQ(F.ShapeOfId(A).SRect(), C.A);
        EXPECT_EQ(F.ShapeOfId(B).SRect(), C.B);
    }
}

TEST(ObjectEditing, ALoneObjectAlignsOnThePicture)
{
    TObjectsFixture F; // 200 x 150
    const int Id = F.Add({0, 0, 41, 41});
    F.Doc.ClickShape(TSelectMode::selOne, Id);
    F.Doc.AlignShape(1);
    F.Doc.AlignShape(4);
    // Integer halves: 100 - 41 div 2 and 75 - 41 div 2.
    EXPECT_EQ(F.ShapeOfId(Id).SRect(), (TRect{80, 55, 121, 96}));
}

TEST(ObjectEditing, SizeAndCanvasShift)
{
    TObjectsFixture F;
    const int Box = F.Add({10, 10, 30, 30});
    const int Arrow = F.Add({40, 40, 80, 60}, TShapeType::shArrow);
    F.Doc.CreateGuides(0, 100, true);
    F.Doc.CreateGuides(50, 0, false);
    F.Doc.SetCurrentShapeId(Box);
    // Sets the width and height to 50 and 5 while keeping the top left corner.
    F.Doc.ShapeSetSize(50, 5);
    EXPECT_EQ(F.ShapeOfId(Box).SRect(), (TRect{10, 10, 60, 15}));

    // Shifts every object and every guide by (-5, 7): the horizontal guide at 100 moves to 107,
    // the vertical one at 50 moves to 45, and the guide cell is rewritten.
    F.Doc.ResetShapeLocation(-5, 7);
    EXPECT_EQ(F.ShapeOfId(Box).SRect(), (TRect{5, 17, 55, 22}));
    EXPECT_EQ(LineOf(F.ShapeOfId(Arrow)).Points()[0], TPoint(35, 47));
    EXPECT_EQ(F.Doc.HorzGuides(), std::vector<int>{107});
    EXPECT_EQ(F.Doc.VertGuides(), std::vector<int>{45});
    EXPECT_EQ(F.Doc.DT().Props(TImageDraw::HorzGuidesCell).Text(), u"107"_s);
}

TEST(ObjectEditing, PasteKeepsTheLayoutAtTheTarget)
{
    const struct {
        const char* Name;
        QPoint At;
        TRect ExpectedA, ExpectedB;
    } Cases[] = {
        {"inside", {10, 10}, {10, 10, 30, 30}, {40, 40, 60, 60}},
        {"beyond the right edge is pulled back", {500, 10}, {180, 10, 200, 30}, {180, 40, 200, 60}},
        {"beyond the bottom edge is pulled back", {10, 400}, {10, 130, 30, 150}, {40, 130, 60, 150}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TObjectsFixture F;
        const int A = F.Add({100, 50, 120, 70});
        const int B = F.Add({130, 80, 150, 100}, TShapeType::shEllipse);
        F.Doc.SelectShape(TSelectMode::selAll, -1);
        F.Doc.CopyShape();
        ASSERT_TRUE(F.Doc.PasteEnabled());
        F.Doc.SelectShape(TSelectMode::selNone, -1);
        F.Doc.Paste(C.At.x(), C.At.y());
        // Two original rows plus two pasted ones.
        ASSERT_EQ(F.Doc.DT().ItemCount(), 4);
        const TImgShape& PastedA = *ka::ShapeOf(*F.Doc.DT().Items(2));
        const TImgShape& PastedB = *ka::ShapeOf(*F.Doc.DT().Items(3));
        EXPECT_EQ(PastedA.SRect(), C.ExpectedA);
        EXPECT_EQ(PastedB.SRect(), C.ExpectedB);
        EXPECT_EQ(PastedB.ShapeType(), TShapeType::shEllipse);
        // Pasted objects get new ids above every existing id, rising in paste order.
        EXPECT_GT(PastedA.Id(), std::max(A, B));
        EXPECT_GT(PastedB.Id(), PastedA.Id());
        EXPECT_TRUE(PastedA.Selected() && PastedB.Selected());
        EXPECT_TRUE(F.Doc.Modified());
    }
}

TEST(ObjectEditing, CutObjectsPasteIntoAnotherDocument)
{
    TObjectsFixture From;
    const int Id = From.Add({100, 50, 120, 70}, TShapeType::shArrow);
    From.Doc.ClickShape(TSelectMode::selOne, Id);
    // Cutting removes the object from its document, yet it remains available for pasting into the
    // second document.
    From.Doc.CutShape();
    EXPECT_EQ(From.Doc.DT().ItemCount(), 0);

    TObjectsFixture To;
    To.Doc.Paste(0, 0);
    ASSERT_EQ(To.Doc.DT().ItemCount(), 1);
    const TImgLine& Line = LineOf(*ka::ShapeOf(*To.Doc.DT().Items(0)));
    EXPECT_EQ(Line.Points()[0], TPoint(0, 0));
    // The 20 x 20 arrow lands with its start at the paste point and its end at (19, 19).
    EXPECT_EQ(Line.Points()[3], TPoint(19, 19));
}

TEST(ObjectEditing, ADamagedClipboardRowAddsNothing)
{
    TObjectsFixture F;
    for (const QString& Row : {u""_s, u"1,abc"_s, u"1,6"_s /* zoom tool */})
        EXPECT_FALSE(F.Doc.CreateShapeAuto(Row, 5, 5));
    EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
}

TEST(ObjectEditing, PastePropertyGroups)
{
    // The rectangle's default row names no shadow (-1).
    const struct {
        const char* Name;
        int Mode;
        int ExpectedColor, ExpectedWidth, ExpectedShadowMode, ExpectedShadowDistance;
    } Cases[] = {
        {"all", 0, 0x00FF00, 9, 1, 40},
        {"outline colour only", 1, 0x00FF00, 2, -1, 3},
        {"shadow with its values", 6, 255, 2, 1, 40},
        {"unknown mode", 12, 255, 2, -1, 3},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TObjectsFixture F;
        const int Source = F.Add({0, 0, 40, 40});
        const int Target = F.Add({50, 0, 90, 40});
        TImgShape& S = F.ShapeOfId(Source);
        S.SetColor(0x00FF00);
        S.SetOutWidth(9);
        S.SetShadowMode(1);
        S.SetShadowDistance(40);
        F.ShapeOfId(Target).SetShadowDistance(3);
        F.Doc.SetCurrentShapeId(Source);
        F.Doc.CopyProperty();
        F.Doc.ClickShape(TSelectMode::selOne, Target);
        ASSERT_TRUE(F.Doc.PastePropEnabled());
        F.Doc.PasteProperty(C.Mode);
        const TImgShape& T = F.ShapeOfId(Target);
        EXPECT_EQ(T.Color(), C.ExpectedColor);
        EXPECT_EQ(T.OutWidth(), C.ExpectedWidth);
        EXPECT_EQ(T.ShadowMode(), C.ExpectedShadowMode);
        EXPECT_EQ(T.ShadowDistance(), C.ExpectedShadowDistance);
        EXPECT_EQ(T.SRect(), (TRect{50, 0, 90, 40})); // geometry is never copied
    }
}

TEST(ObjectEditing, PastePropertyFromASeventyCellRow)
{
    TObjectsFixture F;
    const int Source = F.Add({0, 0, 40, 40});
    const int Target = F.Add({50, 0, 90, 40});
    F.ShapeOfId(Target).SetShadowDistance(3);
    F.Doc.ShapesToRows();
    // A row as an older document keeps it: the effect columns cut off.
    TRow& Row = *F.Doc.DT().Items(F.Doc.IndexOfShapeId(Source));
    // Cell 27 carries the shadow mode, which is still copied; the distance of 40 in cell 70 is cut
    // off with the rest of the row.
    Row.Items(27).SetValue(2);
    Row.Items(70).SetValue(40);
    while (Row.ItemCount() > TImgShape::ShortRowCellCount)
        Row.RemoveItemByIndex(Row.ItemCount() - 1);
    // Rebuilds only the shortened row's object from its row.
    F.Doc.RowsToShapes(F.Doc.IndexOfShapeId(Source));
    F.Doc.SetCurrentShapeId(Source);
    F.Doc.CopyProperty();
    F.Doc.ClickShape(TSelectMode::selOne, Target);
    for (const int Mode : {6, 0}) {
        SCOPED_TRACE(Mode);
        F.Doc.PasteProperty(Mode);
        // Both modes copy shadow mode 2 but keep the target's own distance of 3, because the short
        // row has no distance to give.
        EXPECT_EQ(F.ShapeOfId(Target).ShadowMode(), 2);
        EXPECT_EQ(F.ShapeOfId(Target).ShadowDistance(), 3);
    }
}

TEST(ObjectEditing, PastePropertyNeedsTheSameKind)
{
    TObjectsFixture F;
    const int Box = F.Add({0, 0, 40, 40});
    const int Ellipse = F.Add({50, 0, 90, 40}, TShapeType::shEllipse);
    EXPECT_FALSE(F.Doc.PastePropEnabled()); // nothing copied
    F.Doc.SetCurrentShapeId(Box);
    F.Doc.CopyProperty();
    F.Doc.ClickShape(TSelectMode::selOne, Ellipse);
    // Properties can be pasted only onto an object of the same kind as the copied one.
    EXPECT_FALSE(F.Doc.PastePropEnabled());
    F.Doc.ClickShape(TSelectMode::selOne, Box);
    EXPECT_TRUE(F.Doc.PastePropEnabled());
}

TEST(ObjectEditing, RowsRoundTripEveryKindAndStyle)
{
    const struct {
        TShapeType Kind;
        int Styles;
    } Kinds[] = {{TShapeType::shRectangle, 12},
                 {TShapeType::shEllipse, 4},
                 {TShapeType::shHLRect, 1},
                 {TShapeType::shArrow, TImgLine::StyleTotal},
                 {TShapeType::shLine, TImgLine::StyleTotal}};
    for (const auto& K : Kinds)
        for (int Style = 0; Style < K.Styles; ++Style) {
            SCOPED_TRACE(testing::Message() << int(K.Kind) << " style " << Style);
            TObjectsFixture F;
            const int Id = F.Add({20, 30, 90, 70}, K.Kind);
            F.Doc.ClickShape(TSelectMode::selOne, Id);
            F.Doc.SetProperty(u"StyleId"_s, Style, false);
            F.Doc.ShapesToRows();
            const QString Written = F.Doc.DT().ToString();

            // Rebuilds every object from the written rows.
            F.Doc.RowsToShapes(-1);
            const TImgShape& Made = *ka::ShapeOf(*F.Doc.DT().Items(0));
            EXPECT_EQ(Made.ShapeType(), K.Kind);
            EXPECT_EQ(Made.StyleId(), Style);
            F.Doc.ShapesToRows();
            // Writing the rebuilt objects again must give exactly the same table text.
            EXPECT_EQ(F.Doc.DT().ToString(), Written);
        }
}

} // namespace
