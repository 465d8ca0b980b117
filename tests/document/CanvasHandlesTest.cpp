// The canvas handles around the picture and the size a handle drag gives.

#include "document/CanvasHandles.h"

#include "ObjectsFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CanvasHandles, SquaresSitJustOutsideThePicture)
{
    const auto R = ka::CanvasHandleRects(QRect(10, 20, 100, 50));
    EXPECT_EQ(R[0], QRect(4, 14, 6, 6));
    EXPECT_EQ(R[1], QRect(110, 14, 6, 6));
    EXPECT_EQ(R[2], QRect(110, 70, 6, 6));
    EXPECT_EQ(R[3], QRect(4, 70, 6, 6));
    EXPECT_EQ(R[4], QRect(57, 14, 6, 6));
    EXPECT_EQ(R[5], QRect(57, 70, 6, 6));
    EXPECT_EQ(R[6], QRect(4, 42, 6, 6));
    EXPECT_EQ(R[7], QRect(110, 42, 6, 6));

    // Sides of 20 view pixels or less have no middle handles.
    const auto Small = ka::CanvasHandleRects(QRect(0, 0, 21, 20));
    EXPECT_FALSE(Small[4].isEmpty());
    EXPECT_FALSE(Small[5].isEmpty());
    EXPECT_TRUE(Small[6].isEmpty());
    EXPECT_TRUE(Small[7].isEmpty());
}

TEST(CanvasHandles, DragChangesTheGrabbedSidesAndKeepsOnePixel)
{
    const struct {
        int Handle, Dx, Dy;
        QSize Size;
    } cases[] = {
        {3, 10, 5, {110, 55}},   // bottom-right outwards
        {1, -10, -5, {110, 55}}, // top-left outwards
        {1, 200, 80, {1, 1}},    // top-left past the opposite corner
        {2, 5, 49, {105, 1}},
        {4, 99, 5, {1, 55}},
        {5, 30, -4, {100, 54}},  // a side handle ignores the other axis
        {6, 30, -60, {100, 1}},
        {7, 30, 9, {70, 50}},
        {8, -30, 9, {70, 50}},
        {0, 30, 9, {100, 50}},   // no handle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Handle);
        EXPECT_EQ(ka::CanvasSizeAfterDrag(QSize(100, 50), c.Handle, c.Dx, c.Dy), c.Size);
    }
    EXPECT_EQ(ka::CanvasSizeText(QSize(110, 55)), u"110 × 55"_s);
}

} // namespace

namespace {

TEST(CanvasHandles, EachHandleMovesItsOwnSides)
{
    const struct {
        int Handle;
        ka::TCanvasSides Sides;
    } cases[] = {
        {1, {-30, 0, -20, 0}}, {2, {0, 30, -20, 0}}, {3, {0, 30, 0, 20}}, {4, {-30, 0, 0, 20}},
        {5, {0, 0, -20, 0}},   {6, {0, 0, 0, 20}},   {7, {-30, 0, 0, 0}}, {8, {0, 30, 0, 0}},
        {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ka::CanvasSidesOfDrag(c.Handle, 30, 20), c.Sides) << c.Handle;
}

TEST(CanvasHandles, ADraggedHandleGrowsTheCanvasInOneStepAndObjectsKeepTheirPixels)
{
    test::TObjectsFixture F;
    TDataTable History;
    F.Doc.SetUndoDT(&History);
    F.Doc.SaveUndoFirst();
    const int Id = F.Add({10, 10, 40, 40});
    F.Doc.SetModified(true);
    F.Doc.SaveUndo();
    const int Steps = F.Doc.UndoCount();

    // The top-left corner dragged out by (-30, -20): the picture grows
    // on the left and at the top, so the object moves with its pixels.
    F.Doc.SetCanvasCtrIndex(1);
    F.Doc.SetCanvasDx(-30);
    F.Doc.SetCanvasDy(-20);
    ASSERT_TRUE(ka::ExtendCanvasByHandle(F.Doc));
    EXPECT_EQ(QSize(F.Doc.Width(), F.Doc.Height()), QSize(230, 170));
    EXPECT_EQ(F.ShapeOfId(Id).SRect().Left, 40);
    EXPECT_EQ(F.ShapeOfId(Id).SRect().Top, 30);
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    EXPECT_EQ(F.Doc.CanvasCtrIndex(), 0);

    // Bottom-right by (30, 20) in the other direction shrinks it.
    F.Doc.SetCanvasCtrIndex(3);
    F.Doc.SetCanvasDx(-30);
    F.Doc.SetCanvasDy(-20);
    ASSERT_TRUE(ka::ExtendCanvasByHandle(F.Doc));
    EXPECT_EQ(QSize(F.Doc.Width(), F.Doc.Height()), QSize(200, 150));

    // A drag that ends where it began changes nothing and takes no step.
    const int Before = F.Doc.UndoCount();
    F.Doc.SetCanvasCtrIndex(8);
    EXPECT_FALSE(ka::ExtendCanvasByHandle(F.Doc));
    EXPECT_EQ(F.Doc.UndoCount(), Before);
}

TEST(CanvasHandles, OnlyWhatLiesUnderTheMouseIsPicked)
{
    test::TObjectsFixture F;
    F.Doc.CreateGuides(50, 50, true);
    const QRect View = F.Doc.PictureViewRect();
    const QPoint OnGuide = F.Doc.ViewPoint(60, 50);
    const QRect Handle = F.Doc.CanvasHandleRects()[2];

    F.Doc.GetShapeCursor(OnGuide.x(), OnGuide.y(), 60, 50);
    ASSERT_EQ(F.Doc.HorzGuidesIndex(), 0);
    // Moving on to plain picture lets go of the guide, else the next drag
    // would move it from anywhere.
    F.Doc.GetShapeCursor(View.left() + 5, View.top() + 5, 5, 5);
    EXPECT_EQ(F.Doc.HorzGuidesIndex() + F.Doc.VertGuidesIndex(), -2);

    F.Doc.GetShapeCursor(Handle.center().x(), Handle.center().y(), 0, 0);
    ASSERT_EQ(F.Doc.CanvasCtrIndex(), 3);
    F.Doc.GetShapeCursor(View.left() + 5, View.top() + 5, 5, 5);
    EXPECT_EQ(F.Doc.CanvasCtrIndex(), 0);
}

} // namespace
