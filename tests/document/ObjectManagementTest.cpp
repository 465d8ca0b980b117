// Object management of the document: objects made from the tool defaults
// by a drag, rows to objects and back, finding, selecting, moving,
// stacking, deleting and restyling.

#include "document/ImageDraw.h"

#include "ObjectsFixture.h"
#include "objects/ImageRectangle.h"
#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using test::TObjectsFixture;

TEST(ObjectManagement, CreatingByDragTakesTheToolDefaultsAndSpansBothEnds)
{
    TObjectsFixture F;
    // Cell 1 of the table properties holds the next free id: the new object must take it, and the
    // counter must move on by one.
    const int NextIdBefore = F.Doc.DT().Props(1).Value();
    F.Doc.CreateShape(TShapeType::shRectangle);
    EXPECT_TRUE(F.Doc.ShapeCreating());
    EXPECT_EQ(F.Doc.ShapeType(), TShapeType::shRectangle);
    // Dragging from (50, 60) back to (10, 20) still gives a normalised rectangle: the left and top
    // come from the end point, and the right and bottom are the start point plus one, so {10, 20,
    // 51, 61}.
    F.Doc.DrawShape(50, 60, 10, 20); // dragged up and left
    F.Doc.CreateShapeOver(false);

    const int Id = F.Doc.ShapeId();
    EXPECT_EQ(Id, NextIdBefore);
    EXPECT_EQ(F.Doc.DT().Props(1).Value(), Id + 1);
    EXPECT_FALSE(F.Doc.ShapeCreating());
    const int Index = F.Doc.IndexOfShapeId(Id);
    ASSERT_EQ(Index, F.Doc.DT().ItemCount() - 1);
    const TRow& Row = *F.Doc.DT().Items(Index);
    EXPECT_EQ(Row.Items(1).Value(), int(TShapeType::shRectangle));
    EXPECT_EQ(Row.ItemCount(), TImgShape::RowCellCount);

    TImgShape& Shape = F.ShapeOfId(Id);
    EXPECT_EQ(Shape.SRect(), (TRect{10, 20, 51, 61}));
    // Rectangle defaults: red outline 2 wide, opaque, no fill.
    EXPECT_EQ(Shape.Color(), 255);
    EXPECT_EQ(Shape.OutWidth(), 2);
    EXPECT_TRUE(Shape.IsOutline());
    EXPECT_FALSE(Shape.IsFill());
    EXPECT_EQ(Shape.Opacity(), 255);
    EXPECT_FALSE(Shape.Creating());
    EXPECT_TRUE(Shape.Selected());
    EXPECT_EQ(F.Selected(), std::vector<int>{Id});

    // The new object was composed where it lies, as a whole recomposition does.
    const TBitmap32 Partial = F.Doc.Bitmap();
    // (10, 40) lies on the left edge at x = 10, between the top at 20 and the bottom at 61, so it
    // is outline red.
    EXPECT_EQ(Partial.Pixel(10, 40), 0xFFFF0000u);
    F.Doc.SrcBmp();
    F.Doc.Draw();
    // A partial compose at creation must equal a full redraw pixel for pixel.
    EXPECT_TRUE(test::SamePixels(Partial, F.Doc.Bitmap()));
}

TEST(ObjectManagement, CreatingDragGeometry)
{
    const struct {
        const char* Name;
        TShapeType Type;
        bool Shift;
        QPoint From, To;
        TRect Expected;
    } Cases[] = {
        {"a click is one pixel", TShapeType::shRectangle, false, {10, 10}, {10, 10}, {10, 10, 11, 11}},
        {"shift squares a wide drag", TShapeType::shRectangle, true, {0, 0}, {40, 10}, {0, 0, 41, 41}},
        {"shift squares a tall drag", TShapeType::shEllipse, true, {5, 5}, {10, 30}, {5, 5, 31, 31}},
        {"shift leaves a highlight box alone", TShapeType::shHLRect, true, {0, 0}, {40, 10}, {0, 0, 41, 11}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TObjectsFixture F;
        // The shift state is set before the object is made, because the drag reads it while
        // sizing.
        F.Doc.SetPressSht(C.Shift);
        F.Doc.CreateShape(C.Type);
        F.Doc.DrawShape(C.From.x(), C.From.y(), C.To.x(), C.To.y());
        EXPECT_EQ(F.Doc.Shape()->SRect(), C.Expected);
        EXPECT_EQ(F.Doc.Shape()->ShapeType(), C.Type);
    }
}

TEST(ObjectManagement, AnInvalidDragLeavesNoObjectAndNoUndoStep)
{
    TObjectsFixture F;
    F.Doc.CreateShape(TShapeType::shEllipse);
    // The drag spans only 2 x 2 pixels; the expectations below show that this ellipse is thrown
    // away when creation ends.
    F.Doc.DrawShape(10, 10, 11, 11);
    F.Doc.CreateShapeOver(true);
    EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
    EXPECT_EQ(F.Doc.ShapeId(), -1);
    EXPECT_EQ(F.Doc.ShapeType(), TShapeType::shNone);
    EXPECT_FALSE(F.Doc.ShapeCreating());
    // Because nothing was kept, the document is left unmodified and gets no undo step.
    EXPECT_FALSE(F.Doc.Modified());
}

TEST(ObjectManagement, KindsWithoutAnObjectClassCreateNothing)
{
    TObjectsFixture F;
    for (TShapeType Type : {TShapeType::shNone, TShapeType::shZoom, TShapeType::shEraser}) {
        F.Doc.CreateShape(Type);
        EXPECT_FALSE(F.Doc.ShapeCreating());
        F.Doc.DrawShape(0, 0, 20, 20); // no current object: nothing happens
    }
    EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
}

TEST(ObjectManagement, RowsToShapesAndBackKeepsEveryKind)
{
    TObjectsFixture F;
    const int Rect = F.Add({10, 10, 60, 40});
    F.Add({30, 20, 90, 80}, TShapeType::shEllipse);
    F.Add({5, 90, 100, 120}, TShapeType::shHLRect);
    F.ShapeOfId(Rect).SetStyleId(4); // a chamfered rectangle with style handles
    // Points are set up after the style is changed, so the handle count checked later, 2, follows
    // the new style.
    F.ShapeOfId(Rect).InitPoints(false);
    F.ShapeOfId(Rect).SetAngle(30);
    F.ShapeOfId(Rect).SetIsFill(true);
    // The objects write their state back into the rows first, so the copy below carries the angle,
    // fill and style.
    F.Doc.ShapesToRows();

    TImageDraw Copy{test::NewPicture(200, 150)};
    // Only the table's rows are taken over; RowsToShapes(-1) then builds new objects for them in
    // the copy.
    Copy.DT().CopyFrom(F.Doc.DT());
    Copy.RowsToShapes(-1);
    ASSERT_EQ(Copy.DT().ItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const TImgShape* Made = ka::ShapeOf(*Copy.DT().Items(i));
        const TImgShape* Original = ka::ShapeOf(*F.Doc.DT().Items(i));
        ASSERT_NE(Made, nullptr);
        EXPECT_EQ(Made->ShapeType(), Original->ShapeType());
        EXPECT_EQ(Made->Id(), Original->Id());
        EXPECT_EQ(Made->SRect(), Original->SRect());
        EXPECT_FALSE(Made->Creating());
    }
    EXPECT_EQ(ka::ShapeOf(*Copy.DT().Items(0))->Angle(), 30.0f);
    const auto* Chamfered = dynamic_cast<const TImgRectangle*>(ka::ShapeOf(*Copy.DT().Items(0)));
    ASSERT_NE(Chamfered, nullptr);
    EXPECT_EQ(Chamfered->PointsCount(), 2);
    // Loaded objects are not selected, and written back they give the same rows.
    EXPECT_EQ(Copy.ObjectSelectedCount(), 0);
    Copy.ShapesToRows();
    // Identical row text proves that the round trip loses nothing.
    EXPECT_EQ(Copy.DT().ToString(), F.Doc.DT().ToString());
}

TEST(ObjectManagement, DamagedRowsKeepTheirCellsAndGetNoObject)
{
    TObjectsFixture F;
    const int Id = F.Add({10, 10, 60, 40});
    F.Doc.ShapesToRows();
    const QString Good = F.Doc.DT().Items(0)->ToString();
    F.Doc.DT().Clear();
    // Cell 1 normally holds the next free id; junk here checks that id allocation does not depend
    // on it.
    F.Doc.DT().Props(1).SetText(u"junk"_s);
    // The damaged rows are: a type that is no number, an unknown kind, a negative kind, a kind
    // with no object class, an id alone, and an empty row.
    const QStringList Damaged = {u"7,abc"_s, u"8,99"_s, u"9,-3"_s, u"10,6"_s /* zoom tool */, u"11"_s, QString()};
    for (const QString& Row : Damaged)
        F.Doc.DT().AddItem(Row);
    F.Doc.DT().AddItem(Good);
    // The second copy cannot keep the duplicate id, so it gets a fresh one, and its column 0 is
    // rewritten to match.
    F.Doc.DT().AddItem(Good); // the same id twice
    F.Doc.RowsToShapes(-1);

    for (int i = 0; i < Damaged.size(); ++i) {
        EXPECT_EQ(ka::ShapeOf(*F.Doc.DT().Items(i)), nullptr);
        EXPECT_EQ(F.Doc.DT().Items(i)->ToString(), Damaged[i]);
    }
    const TImgShape* First = ka::ShapeOf(*F.Doc.DT().Items(6));
    const TImgShape* Second = ka::ShapeOf(*F.Doc.DT().Items(7));
    ASSERT_TRUE(First && Second);
    EXPECT_EQ(First->Id(), Id);
    EXPECT_GT(Second->Id(), 11); // above every id a row holds
    EXPECT_EQ(F.Doc.DT().Items(7)->Items(0).Value(), Second->Id());
    // Only the two rows that got objects count as shapes.
    EXPECT_EQ(F.Doc.ShapeCount(), 2);

    // The objectless rows are passed over by everything that walks the rows.
    EXPECT_TRUE(F.Doc.LocateShape(0, 0, 10, 20)); // on the outline of both
    EXPECT_EQ(F.Doc.ShapeId(), Second->Id());
    F.Doc.SelectShape(TSelectMode::selAll, -1);
    F.Doc.SendToBack();
    // With both objects selected, sending them to the back puts the first good row at index 0,
    // ahead of the objectless rows.
    EXPECT_EQ(F.Doc.IndexOfShapeId(Id), 0);
    F.Doc.CreateShape(TShapeType::shRectangle);
    // New ids keep rising above the largest one in use, even though the counter cell was junk.
    EXPECT_GT(F.Doc.ShapeId(), Second->Id());
    F.Doc.DeleteShapes(nullptr);
    EXPECT_EQ(F.Doc.DT().ItemCount(), int(Damaged.size()) + 1); // the new, unselected one stays
}

TEST(ObjectManagement, LocateFindsTheTopmostObjectAndPrefersHandles)
{
    TObjectsFixture F;
    // At scale 2, view and image coordinates differ, so Locate converts each image point with
    // ViewPoint before asking.
    F.Doc.SetScale(2);
    const int Lower = F.Add({10, 10, 60, 60});
    const int Upper = F.Add({40, 40, 100, 100});
    F.Doc.SetProperty(u"IsFill"_s, 1, false); // no effect: nothing is selected
    F.ShapeOfId(Lower).SetIsFill(true);
    F.ShapeOfId(Upper).SetIsFill(true);

    const auto Locate = [&F](int X, int Y) {
        const QPoint V = F.Doc.ViewPoint(X, Y);
        return F.Doc.LocateShape(V.x(), V.y(), X, Y) ? F.Doc.ShapeId() : -1;
    };
    // (50, 50) lies inside both filled boxes, and the upper one, added later, is found.
    EXPECT_EQ(Locate(50, 50), Upper);
    EXPECT_EQ(Locate(20, 20), Lower);
    // A miss returns false and resets the current kind to none.
    EXPECT_EQ(Locate(150, 20), -1);
    EXPECT_EQ(F.Doc.ShapeType(), TShapeType::shNone);

    // The bottom-right handle of the selected lower object lies on the upper one.
    F.Doc.ClickShape(TSelectMode::selOne, Lower);
    EXPECT_EQ(Locate(60, 60), Lower);
    // Finding a handle also records which one it was in the object: index 3 for this corner.
    EXPECT_EQ(F.ShapeOfId(Lower).CurrentCtrIndex(), 3);

    // Fixed objects are passed over.
    F.ShapeOfId(Upper).SetFixed(true);
    // (55, 55) is inside both boxes, but the fixed upper one is skipped, so the lower one is
    // found.
    EXPECT_EQ(Locate(55, 55), Lower);
}

TEST(ObjectManagement, SelectionModes)
{
    TObjectsFixture F;
    const int A = F.Add({0, 0, 20, 20});
    const int B = F.Add({30, 0, 50, 20}, TShapeType::shEllipse);
    const int C = F.Add({60, 0, 80, 20});
    const int D = F.Add({90, 0, 110, 20});
    // The fixed object D is left out when everything is selected, so selAll below selects three
    // objects.
    F.ShapeOfId(D).SetFixed(true);
    int Reports = 0;
    F.Doc.OnShapeSelected = [&Reports](TImageDraw*) { ++Reports; };

    F.Doc.ClickShape(TSelectMode::selOne, A);
    EXPECT_EQ(F.Selected(), std::vector<int>{A});
    EXPECT_EQ(F.Doc.ShapeId(), A);
    F.Doc.ClickShape(TSelectMode::selMulti, C);
    EXPECT_EQ(F.Selected(), (std::vector<int>{A, C}));
    // A and C are both rectangles, so the selection has one kind; adding the ellipse B makes it
    // mixed, reported as shNone.
    EXPECT_EQ(F.Doc.GetSelectedKind(), TShapeType::shRectangle);
    F.Doc.ClickShape(TSelectMode::selMulti, B);
    EXPECT_EQ(F.Doc.GetSelectedKind(), TShapeType::shNone);
    // Inverting A removes it and keeps the other entries in the order they were selected: C, then
    // B.
    F.Doc.ClickShape(TSelectMode::selOneInvert, A);
    EXPECT_EQ(F.Selected(), (std::vector<int>{C, B}));
    F.Doc.ClickShape(TSelectMode::selOne, B);
    EXPECT_EQ(F.Selected(), std::vector<int>{B});
    // Each of the five clicks so far changed the selection and called the handler once.
    EXPECT_EQ(Reports, 5);
    F.Doc.ClickShape(TSelectMode::selOne, B); // unchanged: not reported again
    EXPECT_EQ(Reports, 5);

    F.Doc.SelectShape(TSelectMode::selAll, -1);
    EXPECT_EQ(F.Doc.ObjectSelectedCount(), 3);
    EXPECT_FALSE(F.Doc.IsSelected(D));
    // selSame selects every editable object of A's kind: A and C, but not the ellipse B.
    F.Doc.SelectShape(TSelectMode::selSame, A);
    EXPECT_TRUE(F.Doc.IsSelected(A) && F.Doc.IsSelected(C));
    EXPECT_FALSE(F.Doc.IsSelected(B));
    F.Doc.SelectShape(TSelectMode::selNone, -1);
    EXPECT_EQ(F.Doc.ObjectSelectedCount(), 0);
    // Clearing the selection also clears the current object id.
    EXPECT_EQ(F.Doc.ShapeId(), -1);
}

TEST(ObjectManagement, StackingMoves)
{
    using TMove = void (TImageDraw::*)();
    const struct {
        const char* Name;
        TMove Move;
        std::vector<int> Selected; // indexes of the starting order 0..5
        bool CropRow;
        std::vector<int> Expected;
    } Cases[] = {
        {"to back keeps selection order", &TImageDraw::SendToBack, {2, 5}, false, {2, 5, 0, 1, 3, 4}},
        {"to front keeps selection order", &TImageDraw::BringToFront, {0, 3}, false, {1, 2, 4, 5, 0, 3}},
        {"forward swaps with the one above", &TImageDraw::BringForward, {1, 3}, false, {0, 2, 1, 4, 3, 5}},
        {"forward on the topmost does nothing", &TImageDraw::BringForward, {5}, false, {0, 1, 2, 3, 4, 5}},
        {"forward under a selected top block", &TImageDraw::BringForward, {3, 5}, false, {0, 1, 2, 4, 3, 5}},
        {"backward swaps with the one below", &TImageDraw::SendBackward, {2, 4}, false, {0, 2, 1, 4, 3, 5}},
        {"backward on the bottom-most does nothing", &TImageDraw::SendBackward, {0}, false, {0, 1, 2, 3, 4, 5}},
        {"to back leaves the crop frame last", &TImageDraw::SendToBack, {4}, true, {4, 0, 1, 2, 3, 5, 99}},
        {"to front stays below the crop frame", &TImageDraw::BringToFront, {1}, true, {0, 2, 3, 4, 5, 1, 99}},
        {"forward stays below the crop frame", &TImageDraw::BringForward, {5}, true, {0, 1, 2, 3, 4, 5, 99}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TObjectsFixture F;
        std::vector<int> Ids;
        for (int i = 0; i < 6; ++i)
            Ids.push_back(F.Add({10 * i, 0, 10 * i + 8, 8}));
        if (C.CropRow)
            F.Doc.DT().AddItem(u"99,1"_s); // a crop frame's row
        // Starting from an empty selection, selMulti adds each listed object in order.
        for (int i : C.Selected)
            F.Doc.ClickShape(TSelectMode::selMulti, Ids[size_t(i)]);
        (F.Doc.*C.Move)();
        std::vector<int> Expected;
        for (int i : C.Expected)
            Expected.push_back(i == 99 ? 99 : Ids[size_t(i)]);
        EXPECT_EQ(F.Order(), Expected);
        // No stacking move may remove the crop frame row or lift objects above it.
        EXPECT_EQ(F.Doc.CropExists(), C.CropRow);
    }
}

TEST(ObjectManagement, StackingNeedsTwoEditableObjects)
{
    TObjectsFixture F;
    const int A = F.Add({0, 0, 10, 10});
    const int B = F.Add({20, 0, 30, 10});
    F.ShapeOfId(A).SetFixed(true);
    F.Doc.ClickShape(TSelectMode::selOne, B);
    // B is the only editable object besides the fixed A, so there is nothing to reorder it against
    // and the order stays.
    F.Doc.SendToBack();
    EXPECT_EQ(F.Order(), (std::vector<int>{A, B}));
}

TEST(ObjectManagement, DeletingFreesTheObjectWithItsRow)
{
    TObjectsFixture F;
    const int A = F.Add({0, 0, 10, 10});
    const int B = F.Add({20, 0, 30, 10});
    const int C = F.Add({40, 0, 50, 10});
    const std::weak_ptr<void> ObjectA = F.Doc.DT().Items(0)->IData();
    const std::weak_ptr<void> ObjectC = F.Doc.DT().Items(2)->IData();
    F.Doc.ClickShape(TSelectMode::selOne, A);
    F.Doc.ClickShape(TSelectMode::selMulti, C);

    F.Doc.DeleteShapes(nullptr);
    EXPECT_TRUE(ObjectA.expired());
    EXPECT_TRUE(ObjectC.expired());
    EXPECT_EQ(F.Order(), std::vector<int>{B});
    EXPECT_EQ(F.Doc.ObjectSelectedCount(), 0);
    EXPECT_EQ(F.Doc.ShapeId(), -1);
    // A deleted id, or -1, is no longer found, and the call reports false.
    EXPECT_FALSE(F.Doc.DeleteShapeById(A));
    EXPECT_FALSE(F.Doc.DeleteShapeById(-1));

    TRow Listed;
    // The listed row names B and an id no object has; B is deleted and the unknown id is ignored.
    Listed.Init({B, 12345});
    F.Doc.DeleteShapes(&Listed);
    EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
}

TEST(ObjectManagement, MovingSnapsEdgesToGuides)
{
    const struct {
        const char* Name;
        TRect Start;
        int Guide;
        int DY; // mouse move
        int ExpectedTop;
    } Cases[] = {
        {"bottom edge snaps", {0, 20, 10, 50}, 80, 28, 50},
        {"top edge snaps", {0, 20, 10, 50}, 60, 38, 60},
        {"too far away", {0, 20, 10, 50}, 80, 10, 30},
        {"one pixel high never snaps", {0, 20, 10, 21}, 30, 10, 30},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TObjectsFixture F;
        const int Id = F.Add(C.Start);
        // The cases show this puts a horizontal guide at y = C.Guide, which the moved edges snap
        // to.
        F.Doc.CreateGuides(0, C.Guide, true);
        F.Doc.ClickShape(TSelectMode::selOne, Id);
        // MovePrepare comes before MoveShape, so the move starts from the object's current
        // position.
        F.Doc.MovePrepare();
        // The mouse moves from (5, 5) straight down by DY.
        F.Doc.MoveShape(5, 5, 5, 5 + C.DY);
        EXPECT_EQ(F.ShapeOfId(Id).SRect().Top, C.ExpectedTop);
    }
}

TEST(ObjectManagement, SetPropertyChangesOnlyTheSelection)
{
    TObjectsFixture F;
    const int A = F.Add({0, 0, 40, 40});
    const int B = F.Add({50, 0, 90, 40});
    F.Doc.ClickShape(TSelectMode::selOne, A);
    F.Doc.SetProperty(u"OutWidth"_s, 7, true);
    F.Doc.SetProperty(u"FillColor"_s, 0x00FF00, false);
    // The rounded style has one style handle, checked through PointsCount below.
    F.Doc.SetProperty(u"StyleId"_s, 1, false); // rounded: one style handle
    F.Doc.SetProperty(u"ShadowMode"_s, 1, false);
    EXPECT_EQ(F.ShapeOfId(A).OutWidth(), 7);
    EXPECT_EQ(F.ShapeOfId(A).FillColor(), 0x00FF00);
    EXPECT_EQ(dynamic_cast<TImgRectangle&>(F.ShapeOfId(A)).PointsCount(), 1);
    // Shadow preset 1 is the first row of the shadow presets.
    EXPECT_EQ(F.ShapeOfId(A).ShadowDistance(), F.Presets.ShadowDT->Items(0)->Items(1).Value());
    // B was not selected, so it keeps the rectangle defaults: outline width 2 and style 0.
    EXPECT_EQ(F.ShapeOfId(B).OutWidth(), 2);
    EXPECT_EQ(F.ShapeOfId(B).StyleId(), 0);
    EXPECT_TRUE(F.Doc.Modified());
}

TEST(ObjectManagement, CursorFollowsWhatIsUnderTheMouse)
{
    TObjectsFixture F;
    const int A = F.Add({20, 20, 60, 60});
    F.Doc.CreateGuides(0, 100, true);
    // (20, 30) lies on A's left outline, so the cursor offers moving.
    EXPECT_EQ(F.Doc.GetShapeCursor(20, 30, 20, 30), TDocumentCursor::dcSizeAll); // on the outline
    EXPECT_EQ(F.Doc.GetShapeCursor(150, 120, 150, 120), TDocumentCursor::dcTool);
    // The point lies on the guide at y = 100, so the cursor offers dragging it, and the guide's
    // index is recorded.
    EXPECT_EQ(F.Doc.GetShapeCursor(150, 100, 150, 100), TDocumentCursor::dcSplitUpDown);
    EXPECT_EQ(F.Doc.HorzGuidesIndex(), 0);
    F.Doc.ClickShape(TSelectMode::selOne, A);
    // (60, 60) is the bottom-right handle of the now selected A, so a diagonal resize cursor is
    // shown.
    EXPECT_EQ(F.Doc.GetShapeCursor(60, 60, 60, 60), TDocumentCursor::dcSizeNWSE);
}

} // namespace
