// The painting tools, fill and gradient on a document: strokes as the
// editor drives them, the limits a region selection sets, and undo.

#include "document/ImageDraw.h"

#include "ObjectsFixture.h"
#include "objects/ImageSelection.h"

#include "raster/GradientFill.h"
#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor32 White = 0xFFFFFFFFu;
constexpr TColor32 Red = 0xFFFF0000u;

struct TPaintFixture : test::TObjectsFixture {
    explicit TPaintFixture(TProcessBitmapMode Mode = TProcessBitmapMode::pbmPencil, int Width = 1)
    {
        Doc.SetProcessMode(Mode);
        Doc.SetProcessWidth(Width);
        Doc.SetProcessX(TImageDraw::NoPosition);
        Doc.SetUndoDT(&History);
        Doc.SaveUndoFirst();
    }

    // A stroke through the points as the editor sends it: press, moves, release.
    void Stroke(std::initializer_list<QPoint> Path, int StyleIndex = -1, int Opacity = 255)
    {
        const QPoint First = *Path.begin();
        Doc.SetLeftMouseDown(true);
        Doc.ProcessBitmapBegin(First.x(), First.y(), Opacity, Red, StyleIndex);
        Doc.ProcessBitmap(false, First.x(), First.y());
        for (auto P = Path.begin() + 1; P != Path.end(); ++P)
            Doc.ProcessBitmap(true, P->x(), P->y());
        Doc.ProcessBitmapEnd();
        Doc.SetLeftMouseDown(false);
        Doc.SaveUndo();
    }

    void Select(const QRect& R)
    {
        Doc.SetAntialiasing(false);
        Doc.CreateShape(TShapeType::shSelection);
        Doc.Shape()->SetStyleId(ka::skRectangle);
        Doc.DrawShape(R.left(), R.top(), R.right(), R.bottom());
        static_cast<TImgSelection*>(Doc.Shape())->SetPointMoved(R.bottomRight());
        Doc.CreateSelectionOver();
        ASSERT_TRUE(Doc.RegionSelection());
    }

    TColor32 At(int X, int Y) const { return Doc.SrcBmp().Pixel(X, Y); }

    TDataTable History;
};

TEST(PaintTools, AClickPaintsOneSquareAndUndoGivesBackTheExactPixels)
{
    TPaintFixture F(TProcessBitmapMode::pbmPencil, 4);
    F.Doc.SrcBmp() = test::Gradient(200, 150);
    F.Doc.SaveUndoFirst();
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Stroke({{10, 20}});
    EXPECT_EQ(F.At(10, 20), Red);
    EXPECT_EQ(F.At(13, 23), Red);
    EXPECT_EQ(F.At(14, 20), Before.Pixel(14, 20));
    EXPECT_EQ(F.Doc.UndoIndex(), 1);
    F.Doc.Undo();
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before));
}

TEST(PaintTools, TheViewRepaintsWhatEachMovePainted)
{
    TPaintFixture F(TProcessBitmapMode::pbmPencil, 3);
    F.Doc.SetLeftMouseDown(true);
    F.Doc.ProcessBitmapBegin(10, 10, 255, Red, -1);
    F.Doc.ProcessBitmap(false, 10, 10);
    F.Doc.ProcessBitmap(true, 40, 10);
    EXPECT_TRUE(F.Doc.LastDrawRect().contains(QRect(10, 10, 33, 3)));
    EXPECT_EQ(F.Doc.Bitmap().Pixel(25, 11), Red);
    // With an object over the picture the view is composed, not shared.
    F.Add({100, 100, 120, 120});
    F.Doc.Draw();
    F.Doc.ProcessBitmap(true, 40, 60);
    EXPECT_TRUE(F.Doc.LastDrawRect().contains(QRect(40, 10, 3, 53)));
    EXPECT_EQ(F.Doc.Bitmap().Pixel(41, 30), Red);
    F.Doc.ProcessBitmapEnd();
}

TEST(PaintTools, ShiftClickJoinsThePreviousStrokeAndShiftDragLocks)
{
    TPaintFixture F;
    F.Stroke({{10, 10}, {20, 10}});
    F.Doc.SetPressSht(true);
    F.Stroke({{20, 30}}); // a straight line from (20, 10)
    EXPECT_EQ(F.At(20, 20), Red);
    // Shift+drag locks once 5 pixels away; 45 degrees locks vertically.
    F.Stroke({{50, 50}, {52, 51}, {55, 55}, {58, 70}});
    EXPECT_EQ(F.At(50, 70), Red);
    EXPECT_EQ(F.At(58, 70), White);
    EXPECT_EQ(F.At(52, 51), White); // too close to decide: nothing yet
}

TEST(PaintTools, LeavingAndReenteringThePictureDrawsNoChord)
{
    TPaintFixture F;
    // Out through the left edge on row 20, back in on row 60.
    F.Stroke({{5, 20}, {-8, 20}, {-8, 60}, {5, 60}});
    EXPECT_EQ(F.At(0, 20), Red);
    EXPECT_EQ(F.At(0, 60), Red);
    for (int Y = 21; Y < 60; ++Y)
        for (int X = 0; X < 6; ++X)
            ASSERT_EQ(F.At(X, Y), White) << X << "," << Y;
}

TEST(PaintTools, ARefusedBrushStylePaintsNothing)
{
    TPaintFixture F(TProcessBitmapMode::pbmBrush, 10);
    TDataTable Brushes;
    Brushes.AddItem(QStringLiteral("0,0,0,0,0,0,0,0,0,0,1")); // divisor 0
    F.Doc.SetBrushDT(&Brushes);
    F.Doc.SetLeftMouseDown(true);
    EXPECT_FALSE(F.Doc.ProcessBitmapBegin(20, 20, 255, Red, 0));
    F.Doc.ProcessBitmap(false, 20, 20);
    EXPECT_TRUE(test::AllPixelsAre(F.Doc.SrcBmp(), White));
    // A stored index past the table's end is its last row, not a built-in tip.
    EXPECT_FALSE(F.Doc.ProcessBitmapBegin(20, 20, 255, Red, 7));
    // The built-in tips serve without a table, or with an empty one, for any index.
    F.Doc.SetBrushDT(nullptr);
    EXPECT_TRUE(F.Doc.ProcessBitmapBegin(20, 20, 255, Red, 0));
    const TDataTable Empty;
    F.Doc.SetBrushDT(&Empty);
    for (const int Index : {-1, 0, 5})
        EXPECT_TRUE(F.Doc.ProcessBitmapBegin(20, 20, 255, Red, Index)) << Index;
}

TEST(PaintTools, TheCloneOffsetIsKeptAcrossStrokes)
{
    TPaintFixture F(TProcessBitmapMode::pbmStamp, 4);
    F.Doc.SrcBmp() = test::Gradient(200, 150);
    const TBitmap32 Source = F.Doc.SrcBmp();
    F.Doc.PickCloneSource(10, 10);
    // The first stroke sets the start: its tip corner maps onto the source
    // point less half the width.
    // (The middle of the round tip is fully opaque.)
    F.Stroke({{30, 30}});
    EXPECT_EQ(F.At(31, 31), Source.Pixel(9, 9));
    F.Stroke({{60, 40}});
    EXPECT_EQ(F.At(61, 41), Source.Pixel(39, 19));
    // A new source starts anew.
    F.Doc.PickCloneSource(100, 100);
    F.Stroke({{50, 100}});
    EXPECT_EQ(F.At(51, 101), Source.Pixel(99, 99));
}

TEST(PaintTools, ASelectionLimitsBrushAndFill)
{
    TPaintFixture Brush(TProcessBitmapMode::pbmBrush, 12);
    Brush.Select({40, 40, 20, 20});
    Brush.Stroke({{30, 45}, {70, 45}});
    EXPECT_NE(Brush.At(50, 50), White);
    EXPECT_EQ(Brush.At(35, 50), White);
    EXPECT_EQ(Brush.At(65, 50), White);

    // Filling inside a selection colours every selected pixel, connected or not.
    TPaintFixture Fill;
    for (int Y = 0; Y < 150; ++Y)
        Fill.Doc.SrcBmp().SetPixel(50, Y, 0xFF000000u);
    Fill.Select({40, 40, 20, 20});
    Fill.Doc.Fill(45, 45, Red);
    for (const QPoint P : {QPoint(40, 40), QPoint(50, 50), QPoint(59, 59)})
        EXPECT_EQ(Fill.At(P.x(), P.y()), Red) << P.x() << "," << P.y();
    EXPECT_EQ(Fill.At(39, 45), White);
    EXPECT_EQ(Fill.At(60, 45), White);
}

TEST(PaintTools, FillWithoutASelectionFollowsTheColourTest)
{
    TPaintFixture F;
    for (int Y = 0; Y < 150; ++Y)
        F.Doc.SrcBmp().SetPixel(50, Y, ka::Color32(250, 250, 250));
    F.Doc.SetFillTolerance(0);
    F.Doc.Fill(10, 10, Red);
    EXPECT_EQ(F.At(49, 149), Red);
    EXPECT_EQ(F.At(51, 0), White);
    F.Doc.SetFillTolerance(5);
    F.Doc.Fill(60, 60, 0xFF0000FFu);
    EXPECT_EQ(F.At(50, 7), 0xFF0000FFu);
    F.Doc.Fill(500, 5, Red); // outside: nothing
}

TGradientStops BlackToWhite()
{
    return {{0.0f, 1.0f}, {0xFF000000u, White}};
}

TEST(PaintTools, AGradientDragThatReturnsToItsStartDrawsNothing)
{
    TPaintFixture F;
    F.Doc.SetGradientStartX(30);
    F.Doc.SetGradientStartY(30);
    F.Doc.SetMovedX(30);
    F.Doc.SetMovedY(30);
    F.Doc.GradientDo(0, BlackToWhite());
    EXPECT_TRUE(test::AllPixelsAre(F.Doc.SrcBmp(), White));
}

TEST(PaintTools, AGradientStaysInsideTheSelection)
{
    TPaintFixture F;
    F.Select({40, 40, 20, 20});
    F.Doc.SetGradientStartX(40);
    F.Doc.SetGradientStartY(0);
    F.Doc.SetMovedX(60);
    F.Doc.SetMovedY(0);
    F.Doc.GradientDo(0, BlackToWhite());
    EXPECT_EQ(F.At(40, 45), 0xFF000000u);
    EXPECT_EQ(F.At(39, 45), White);
    EXPECT_EQ(F.At(45, 39), White);
}

TEST(PaintTools, AGradientOnLiftedPixelsLandsWhereTheyAreShown)
{
    TPaintFixture F;
    F.Select({30, 30, 10, 10});
    TImgSelection* Selection = F.Doc.RegionSelection();
    // A feathered cut floats with a margin: its pixels are shown offset.
    Selection->SetFeatherAmount(3);
    Selection->SetUseMoveSelection(true);
    F.Doc.MovePrepare();
    Selection->Click();
    F.Doc.MoveSelection(32, 32, 62, 32);
    ASSERT_TRUE(Selection->SelBitmap());
    ASSERT_NE(Selection->SelBitmapOX(), 0);
    const QPoint Shown = Selection->RegionRect().topLeft() - QPoint(Selection->SelBitmapOX(), Selection->SelBitmapOY());
    // A ramp along x whose colour tells the column.
    F.Doc.SetGradientStartX(0);
    F.Doc.SetGradientStartY(0);
    F.Doc.SetMovedX(255);
    F.Doc.SetMovedY(0);
    F.Doc.GradientDo(0, BlackToWhite());
    TBitmap32 Expected(200, 1);
    ka::PaintGradientFill(Expected, {0, 0}, {0, 0}, {255, 0}, 0, BlackToWhite());
    const TBitmap32& Floating = *Selection->SelBitmap();
    for (int X = 0; X < Floating.Width(); ++X) {
        const TColor32 P = Floating.Pixel(X, Floating.Height() / 2);
        if (Selection->RegionHandle().Contains(Shown.x() + X, Shown.y() + Floating.Height() / 2))
            EXPECT_EQ(P, Expected.Pixel(Shown.x() + X, 0)) << X;
    }
    EXPECT_TRUE(Selection->BitmapChanged());
}

} // namespace
