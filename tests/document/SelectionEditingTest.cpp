// The region selection in a document: drawing one out, adding and taking
// away, select all and invert, lifting and moving its pixels, cut, copy
// and delete, undo, and the ants' tick.

#include "document/ImageDraw.h"

#include "ObjectsFixture.h"
#include "objects/ImageSelection.h"

#include "raster/BitmapDraw.h"
#include "storage/KaDataTable.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// Every test starts on a 200 by 150 gradient, so the whole-picture region checked below is {0, 0,
// 200, 150}. Antialiasing is turned off before any selection is drawn.
struct TSelectionFixture : test::TObjectsFixture {
    TSelectionFixture()
    {
        Doc.SrcBmp() = test::Gradient(200, 150);
        Doc.SetAntialiasing(false);
    }

    // A selection of Kind dragged from (X1, Y1) to (X2, Y2), both included.
    void Drag(int Kind, int X1, int Y1, int X2, int Y2, bool Adding = false)
    {
        // The expanding flag is set before the shape is made. As the tests below show, a drag with
        // Adding true unites its pixels with the selection, and a drag with Adding false over an
        // existing selection takes its pixels away.
        Doc.SetSelectionExpanding(Adding);
        Doc.CreateShape(TShapeType::shSelection);
        Doc.Shape()->SetStyleId(Kind);
        Doc.DrawShape(X1, Y1, X2, Y2);
        // The end corner is stored on the selection shape before CreateSelectionOver turns the
        // drawn shape into the region. The cast relies on CreateShape having just made a
        // shSelection shape.
        static_cast<TImgSelection*>(Doc.Shape())->SetPointMoved({X2, Y2});
        Doc.CreateSelectionOver();
    }

    // A history attached as the editor attaches it, its first step taken.
    void StartHistory()
    {
        // The history has to be attached before SaveUndoFirst so that the first step lands in
        // History. Later SaveUndo calls then add steps that Undo can return to.
        Doc.SetUndoDT(&History);
        Doc.SaveUndoFirst();
    }

    TImgSelection& Selection()
    {
        // EXPECT_TRUE marks the test failed when the document has no region selection, so callers
        // check SelectionExists first wherever one may be absent.
        TImgSelection* S = Doc.RegionSelection();
        EXPECT_TRUE(S);
        return *S;
    }

    // Owned by the fixture, so it lives as long as the document that saves its undo steps into it.
    TDataTable History;
};

TEST(SelectionEditing, DraggedShapesSelectTheirPixelsAndCombine)
{
    TSelectionFixture F;
    // Both corners are included, so 10..19 on each axis gives a 10 by 10 region of 100 pixels.
    F.Drag(ka::skRectangle, 10, 10, 19, 19);
    ASSERT_TRUE(F.Doc.SelectionExists());
    EXPECT_EQ(F.Selection().RegionHandle(), TPixelRegion::FromRect({10, 10, 10, 10}));
    EXPECT_EQ(F.Doc.SelectionSize(), 100);

    // Adding 30..39 on the same rows keeps one object in the table, and the bounding rect runs
    // from x 10 to 39, a width of 30.
    F.Drag(ka::skRectangle, 30, 10, 39, 19, true);
    EXPECT_EQ(F.Doc.DT().ItemCount(), 1);
    EXPECT_EQ(F.Selection().RegionRect(), QRect(10, 10, 30, 10));
    // Taking away everything leaves the selection as it was.
    const TPixelRegion Before = F.Selection().RegionHandle();
    // Without Adding, a drag over 0..100 covers the whole selection and would take all of it; the
    // region stays unchanged instead.
    F.Drag(ka::skRectangle, 0, 0, 100, 100);
    EXPECT_EQ(F.Selection().RegionHandle(), Before);
    // A single-row shape at y 15 takes that row out across the whole selection: (12, 15) leaves
    // and (12, 16) stays.
    F.Drag(ka::skSingleRow, 5, 15, 5, 15);
    EXPECT_FALSE(F.Selection().RegionHandle().Contains(12, 15));
    EXPECT_TRUE(F.Selection().RegionHandle().Contains(12, 16));
}

TEST(SelectionEditing, RowColumnAndEmptyShapes)
{
    TSelectionFixture F;
    // The drag's y is ignored: a single column at x 42 spans the full height of 150, and a single
    // row at y 7 spans the full width of 200.
    F.Drag(ka::skSingleColumn, 42, 7, 42, 7);
    EXPECT_EQ(F.Selection().RegionHandle(), TPixelRegion::FromRect({42, 0, 1, 150}));
    // Clearing between cases makes the next drag create a fresh selection instead of taking pixels
    // away from this one.
    F.Doc.DeleteSelectionCropShape(false);
    F.Drag(ka::skSingleRow, 42, 7, 42, 7);
    EXPECT_EQ(F.Selection().RegionHandle(), TPixelRegion::FromRect({0, 7, 200, 1}));
    F.Doc.DeleteSelectionCropShape(false);
    // A wand click that matched nothing makes no selection.
    F.Drag(ka::skMagicWand, 3, 3, 3, 3);
    EXPECT_FALSE(F.Doc.SelectionExists());
    // Nor is any object left in the document's table.
    EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
}

TEST(SelectionEditing, TheWandSelectsPixelsOfTheClickedColour)
{
    TSelectionFixture F;
    // The white picture gets two blocks whose blue differs by 5, with white between them. A click
    // at (11, 11) falls inside the first block.
    F.Doc.SrcBmp().Clear(ka::Color32(255, 255, 255));
    ka::FillRect(F.Doc.SrcBmp(), QRect(10, 10, 5, 4), ka::Color32(0, 0, 200));
    ka::FillRect(F.Doc.SrcBmp(), QRect(50, 10, 5, 4), ka::Color32(0, 0, 205));
    for (const bool Continuous : {true, false}) {
        F.Doc.CreateShape(TShapeType::shSelection);
        F.Doc.Shape()->SetStyleId(ka::skMagicWand);
        // Continuous takes only the block joined to the clicked pixel. Not continuous also takes
        // the matching block at x 50.
        F.Doc.CalcSelectionWandPoints(11, 11, 10, Continuous);
        F.Doc.CreateSelectionOver();
        ASSERT_TRUE(F.Doc.SelectionExists());
        TPixelRegion Expected = TPixelRegion::FromRect({10, 10, 5, 4});
        if (!Continuous)
            Expected = Expected.United(TPixelRegion::FromRect({50, 10, 5, 4}));
        EXPECT_EQ(F.Selection().RegionHandle(), Expected) << Continuous;
        // Cleared so that the next pass starts with no selection.
        F.Doc.DeleteSelectionCropShape(false);
    }
}

TEST(SelectionEditing, SelectAllAndInvert)
{
    TSelectionFixture F;
    F.Doc.SelectImage(false); // invert without a selection: everything
    EXPECT_EQ(F.Selection().RegionHandle(), TPixelRegion::FromRect({0, 0, 200, 150}));
    F.Doc.SelectImage(false); // inverting everything leaves nothing
    EXPECT_FALSE(F.Doc.SelectionExists());

    // Inverting a 10 by 10 selection gives everything but that square: (15, 15) drops out and (0,
    // 0) comes in.
    F.Drag(ka::skRectangle, 10, 10, 19, 19);
    F.Doc.SelectImage(false);
    EXPECT_FALSE(F.Selection().RegionHandle().Contains(15, 15));
    EXPECT_TRUE(F.Selection().RegionHandle().Contains(0, 0));
    // With true, the whole picture is selected whatever was selected before.
    F.Doc.SelectImage(true);
    EXPECT_EQ(F.Selection().RegionHandle(), TPixelRegion::FromRect({0, 0, 200, 150}));
}

TEST(SelectionEditing, CutCopyAndDelete)
{
    TSelectionFixture F;
    const TBitmap32 Before = F.Doc.SrcBmp();
    // Corners (10, 20) and (14, 22), both included, give a 5 by 3 block, so the copy's (2, 1) is
    // picture pixel (12, 21).
    F.Drag(ka::skRectangle, 10, 20, 14, 22);
    F.Doc.CopySelection(false);
    ASSERT_TRUE(TImageDraw::CopiedImage());
    const TBitmap32& Copied = *TImageDraw::CopiedImage();
    ASSERT_EQ(Copied.Width(), 5);
    EXPECT_EQ(Copied.Pixel(2, 1), Before.Pixel(12, 21));
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before)); // copying leaves the picture

    // Cut fills the selected pixels with 0x00FFFFFF, white with zero alpha, and leaves pixels
    // beside them, such as (9, 21), untouched.
    F.Doc.CutSelection();
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(12, 21), 0x00FFFFFFu);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(9, 21), Before.Pixel(9, 21));

    // A fresh 2 by 2 selection for Delete, which fills in the same way and marks the picture as
    // changed.
    F.Doc.DeleteSelectionCropShape(false);
    F.Drag(ka::skRectangle, 50, 50, 51, 51);
    F.Doc.DeleteSelection();
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(51, 51), 0x00FFFFFFu);
    EXPECT_TRUE(F.Doc.SrcBmpChanged());
}

TEST(SelectionEditing, SelectionOutsideThePictureCopiesNothing)
{
    TSelectionFixture F;
    F.Drag(ka::skRectangle, 10, 10, 19, 19);
    F.Doc.MovePrepare();
    // The drag moves the 10..19 region by 390, to x 400..409, wholly past the 200-wide picture, so
    // crop is turned off.
    F.Doc.MoveSelection(10, 10, 400, 10); // outline only: off the picture
    EXPECT_FALSE(F.Doc.CropEnabled());
    const TBitmap32 Before = F.Doc.SrcBmp();
    // Copy returns nothing, and cut and delete leave every pixel as it was.
    EXPECT_TRUE(F.Doc.CopySelection(false).isEmpty());
    F.Doc.CutSelection();
    F.Doc.DeleteSelection();
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before));
}

TEST(SelectionEditing, MovingWithTheMoveToolLiftsThePixels)
{
    // Alt held during the move, and whether the pixels under the original place stay there.
    struct TCase {
        bool Alt;
        bool SourceKept;
    };
    for (const TCase C : {TCase{false, false}, TCase{true, true}}) {
        TSelectionFixture F;
        const TBitmap32 Before = F.Doc.SrcBmp();
        F.Drag(ka::skRectangle, 10, 10, 19, 19);
        // With the move tool flag set, the Click that follows MovePrepare acts as a press, so the
        // drag lifts the pixels into a floating bitmap.
        F.Selection().SetUseMoveSelection(true);
        F.Doc.SetPressAlt(C.Alt);
        F.Doc.MovePrepare();
        F.Selection().Click();
        // A drag of (30, 0) moves the rect from x 10 to x 40. Without Alt the source turns
        // transparent white; with Alt it keeps its pixels.
        F.Doc.MoveSelection(12, 12, 42, 12);
        ASSERT_TRUE(F.Doc.SelectionBitmapExists());
        EXPECT_EQ(F.Selection().RegionRect(), QRect(40, 10, 10, 10));
        EXPECT_EQ(F.Doc.SrcBmp().Pixel(15, 15), C.SourceKept ? Before.Pixel(15, 15) : 0x00FFFFFFu) << C.Alt;
        // Put down at the new place.
        EXPECT_TRUE(F.Doc.FlattenSelectionBitmap(true));
        // The old (15, 15) now lies at (45, 15).
        EXPECT_EQ(F.Doc.SrcBmp().Pixel(45, 15), Before.Pixel(15, 15));
    }
}

TEST(SelectionEditing, AltDraggingFloatingPixelsLeavesACopyBehind)
{
    TSelectionFixture F;
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Drag(ka::skRectangle, 10, 10, 19, 19);
    F.Selection().SetUseMoveSelection(true);
    F.Doc.MovePrepare();
    F.Selection().Click();
    F.Doc.MoveSelection(12, 12, 42, 12);
    // A second press, this time with Alt, on pixels that already float stamps them at x 40. The
    // float then moves down by 60, to y 70.
    F.Doc.SetPressAlt(true);
    F.Doc.MovePrepare();
    F.Selection().Click();
    F.Doc.MoveSelection(42, 12, 42, 72);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(45, 15), Before.Pixel(15, 15));
    EXPECT_EQ(F.Selection().RegionRect(), QRect(40, 70, 10, 10));
}

TEST(SelectionEditing, UndoGivesTheRegionBack)
{
    TSelectionFixture F;
    F.StartHistory();
    // The history is started before anything is selected. Two saved steps follow: the ellipse
    // alone, then the ellipse plus a rectangle. The first Undo returns to the ellipse, and the
    // second returns to no selection.
    F.Drag(ka::skEllipse, 10, 10, 29, 19);
    const TPixelRegion Ellipse = F.Selection().RegionHandle();
    F.Doc.SaveUndo();
    F.Drag(ka::skRectangle, 40, 40, 49, 49, true);
    F.Doc.SaveUndo();
    F.Doc.Undo();
    ASSERT_TRUE(F.Doc.SelectionExists());
    EXPECT_EQ(F.Selection().RegionHandle(), Ellipse);
    F.Doc.Undo();
    EXPECT_FALSE(F.Doc.SelectionExists());
}

TEST(SelectionEditing, LiftedPixelsComeBackWithUndoAndSurviveParking)
{
    TSelectionFixture F;
    F.StartHistory();
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Drag(ka::skRectangle, 10, 10, 19, 19);
    F.Doc.SaveUndo();
    // Arrow keys with the move tool lift the pixels on the first step.
    F.Selection().SetUseMoveSelection(true);
    // The first Right arrow lifts the pixels and moves them by one, so (10, 15) becomes
    // transparent white.
    F.Doc.MoveShapeByArrowKey(Qt::Key_Right);
    // Modified is set before each SaveUndo so that the move is recorded as a step.
    F.Doc.SetModified(true);
    F.Doc.SaveUndo();
    ASSERT_TRUE(F.Doc.SelectionBitmapExists());
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(10, 15), 0x00FFFFFFu);
    F.Doc.MoveShapeByArrowKey(Qt::Key_Right);
    F.Doc.SetModified(true);
    F.Doc.SaveUndo();

    // Undoing the second move puts the float back at x 11, still lifted. Putting it down without
    // keeping it then leaves (11, 15) holding what was at (10, 15).
    F.Doc.Undo();
    ASSERT_TRUE(F.Doc.SelectionBitmapExists());
    EXPECT_EQ(F.Selection().RegionRect(), QRect(11, 10, 10, 10));
    EXPECT_TRUE(F.Doc.FlattenSelectionBitmap(false));
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(11, 15), Before.Pixel(10, 15));

    // Parked, the lifted pixels are put down where they float.
    F.Doc.Redo();
    // Redo brings back the float at x 12. Saved to a stream and reopened, the document holds those
    // pixels put down at (12, 15) and the gap at (10, 15).
    TDocumentSource Parked;
    Parked.DocumentStream = F.Doc.SaveToStream();
    TImageDraw Back(std::move(Parked));
    EXPECT_EQ(Back.SrcBmp().Pixel(12, 15), Before.Pixel(10, 15));
    EXPECT_EQ(Back.SrcBmp().Pixel(10, 15), 0x00FFFFFFu);
}

TEST(SelectionEditing, MoveToolDragsTheSelectionBroughtBackByUndo)
{
    TSelectionFixture F;
    F.StartHistory();
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Drag(ka::skRectangle, 10, 10, 19, 19);
    F.Doc.SaveUndo();
    // Delete, then Undo, brings the selection back as a step from the history rather than from a
    // fresh drag.
    F.Doc.DeleteSelection();
    F.Doc.SaveUndo();
    F.Doc.Undo();
    ASSERT_TRUE(F.Doc.SelectionExists());

    // A press of the move tool on the selection, then a drag.
    F.Selection().SetUseMoveSelection(true);
    // Clicking the selection by its id acts as the press, so the drag below lifts the pixels and
    // leaves transparent white at (15, 15).
    F.Doc.ClickShape(TSelectMode::selOne, F.Selection().Id());
    F.Doc.MovePrepare();
    F.Doc.MoveSelection(12, 12, 42, 12);
    EXPECT_EQ(F.Selection().RegionRect(), QRect(40, 10, 10, 10));
    EXPECT_TRUE(F.Doc.FlattenSelectionBitmap(true));
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(45, 15), Before.Pixel(15, 15));
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(15, 15), 0x00FFFFFFu);
}

TEST(SelectionEditing, NamedSelectionsComeBackByName)
{
    TSelectionFixture F;
    F.Drag(ka::skEllipse, 10, 10, 29, 19);
    const TPixelRegion Ellipse = F.Selection().RegionHandle();
    // Feather 4 is saved only with "Face". "Other" is saved from a fresh ellipse and loads with
    // feather 0.
    F.Selection().SetFeatherAmount(4);
    ASSERT_TRUE(F.Doc.SaveSelection(QStringLiteral("Face")));
    F.Doc.DeleteSelectionCropShape(false);
    F.Drag(ka::skRectangle, 50, 50, 59, 59);
    // The same name in other letters replaces the region.
    ASSERT_TRUE(F.Doc.SaveSelection(QStringLiteral("face")));
    // Names match without regard to case, so the table still has one row.
    EXPECT_EQ(F.Doc.SelectionDT().ItemCount(), 1);
    F.Doc.DeleteSelectionCropShape(false);
    F.Drag(ka::skEllipse, 10, 10, 29, 19);
    ASSERT_TRUE(F.Doc.SaveSelection(QStringLiteral("Other")));

    // Loading "FACE" gives back the rectangle saved as "face". It replaces the current selection,
    // leaves one object in the table, and ends up selected.
    ASSERT_TRUE(F.Doc.LoadSelection(QStringLiteral("FACE")));
    EXPECT_EQ(F.Doc.DT().ItemCount(), 1);
    EXPECT_EQ(F.Selection().RegionHandle(), TPixelRegion::FromRect({50, 50, 10, 10}));
    EXPECT_TRUE(F.Selection().Selected());
    ASSERT_TRUE(F.Doc.LoadSelection(QStringLiteral("Other")));
    EXPECT_EQ(F.Selection().RegionHandle(), Ellipse);
    EXPECT_EQ(F.Selection().FeatherAmount(), 0);

    // A row from a damaged file is refused and changes nothing.
    F.Doc.SelectionDT().AddItem(QStringLiteral("bad,1.2.3,-1,0,,,,"));
    // Both the damaged row and an unknown name return false, and the ellipse stays in place.
    EXPECT_FALSE(F.Doc.LoadSelection(QStringLiteral("bad")));
    EXPECT_FALSE(F.Doc.LoadSelection(QStringLiteral("missing")));
    EXPECT_EQ(F.Selection().RegionHandle(), Ellipse);
}

TEST(SelectionEditing, AntTickRepaintsTheOutlineOnlyWhenNotBusy)
{
    TSelectionFixture F;
    EXPECT_TRUE(F.Doc.SelectionAntTick().isEmpty());
    F.Drag(ka::skRectangle, 10, 10, 19, 19);
    EXPECT_TRUE(F.Doc.SelectionAntTick().isEmpty()); // no outline drawn yet
    // Painting the overlay once draws the outline that the tick repaints.
    QImage View(300, 300, QImage::Format_ARGB32);
    {
        QPainter P(&View);
        F.Doc.PaintOverlay(P, View.size());
    }
    // At scale 2 the 10..19 region covers 20..39 in the view, and the tick advances the ant phase
    // to 1.
    F.Doc.SetScale(2);
    // The outline follows the zoom.
    EXPECT_EQ(F.Doc.SelectionAntTick(), QRect(20, 20, 20, 20));
    EXPECT_EQ(F.Selection().AntPhase(), 1);
    // While the document is busy, the tick returns an empty rect and the phase stays at 1.
    F.Doc.SetBusing(true);
    EXPECT_TRUE(F.Doc.SelectionAntTick().isEmpty());
    EXPECT_EQ(F.Selection().AntPhase(), 1);
}

} // namespace
