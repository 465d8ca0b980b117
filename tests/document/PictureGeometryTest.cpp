// Turning, mirroring, resampling and new canvases of the document's
// picture: its pixels, its objects and guides, and the undo step after.

#include "document/ImageDraw.h"

#include "ObjectsFixture.h"
#include "objects/ImageLine.h"
#include "objects/ImgShape.h"
#include "raster/GeometryTransforms.h"

#include <gtest/gtest.h>

namespace {

struct TGeometryFixture : test::TObjectsFixture {
    TDataTable History;

    explicit TGeometryFixture(int Width = 200, int Height = 100)
    {
        Doc.SrcBmp() = test::Gradient(Width, Height);
        Doc.InitBitmap();
        Doc.SetUndoDT(&History);
    }

    TRect RectOf(int Id) { return ShapeOfId(Id).SRect(); }
    void Snapshot()
    {
        Doc.SetModified(true);
        Doc.SaveUndo();
    }
};

TEST(PictureGeometry, QuarterTurnClockwiseTurnsPixelsAndCarriesObjects)
{
    TGeometryFixture F;
    // A 20 x 10 box near the top-left corner.
    const int Id = F.Add({10, 4, 30, 14});
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Doc.Rotate(1);
    ASSERT_EQ(F.Doc.SrcBmp().Width(), 100);
    ASSERT_EQ(F.Doc.SrcBmp().Height(), 200);
    EXPECT_EQ(F.Doc.Width(), 100);
    for (int X = 0; X < 200; X += 37)
        EXPECT_EQ(F.Doc.SrcBmp().Pixel(99, X), Before.Pixel(X, 0)) << X;
    // The box's centre (20, 9) is now at (100 - 9, 20), and the box is
    // turned too: it frames the same pixels.
    const TRect R = F.RectOf(Id);
    EXPECT_EQ((R.Left + R.Right) / 2, 91);
    EXPECT_EQ((R.Top + R.Bottom) / 2, 20);
    EXPECT_EQ(R.Right - R.Left, 10);
    EXPECT_EQ(R.Bottom - R.Top, 20);
    EXPECT_TRUE(F.Doc.Modified());
}

// A new image size scales every object with the picture, and a free
// rotation, skew or perspective carries arrows by both ends and other
// objects by their centres to where their pixels went.
TEST(PictureGeometry, ObjectsFollowANewSizeAndFreeTurnsByTheirAnchors)
{
    TGeometryFixture F;
    const int Box = F.Add({10, 4, 30, 14});
    const int Arrow = F.Add({10, 20, 51, 31}, TShapeType::shArrow);
    const auto Ends = [&] {
        const auto& P = static_cast<TImgLine&>(F.ShapeOfId(Arrow)).Points();
        return std::pair(P[0], P[3]);
    };
    ASSERT_TRUE(F.Doc.ResizeImage(400, 300));
    EXPECT_EQ(F.RectOf(Box), (TRect{20, 12, 60, 42}));
    EXPECT_EQ(Ends(), std::pair(TPoint(20, 61), TPoint(100, 91)));

    // A half turn by the effect cycle: each pixel goes to (W - x, H - y).
    const auto Pixel = [](TPoint P) { return TPoint(399 - P.x(), 299 - P.y()); };
    const auto [From, To] = Ends();
    F.Doc.SetEffectMode(TEffectMode::emRotate);
    ASSERT_TRUE(F.Doc.EffectBegin());
    ASSERT_EQ(F.Doc.EffectDoRotate(180), ka::TGeometryRefusal::grNone);
    F.Doc.EffectEnd(true);
    EXPECT_EQ(Ends(), std::pair(Pixel(From), Pixel(To)));
    const TRect R = F.RectOf(Box);
    EXPECT_EQ(QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2), QPoint(360, 273));

    // Cancelled, a turn leaves the objects where they are.
    F.Doc.SetEffectMode(TEffectMode::emRotate);
    ASSERT_TRUE(F.Doc.EffectBegin());
    ASSERT_EQ(F.Doc.EffectDoRotate(30), ka::TGeometryRefusal::grNone);
    F.Doc.EffectEnd(false);
    EXPECT_EQ(F.RectOf(Box), R);
}

TEST(PictureGeometry, ArrowsTurnAndMirrorWithThePicture)
{
    TGeometryFixture F;
    // From (10, 20) to (50, 30).
    const int Id = F.Add({10, 20, 51, 31}, TShapeType::shArrow);
    const auto Ends = [&] {
        const auto& P = static_cast<TImgLine&>(F.ShapeOfId(Id)).Points();
        return std::pair(P[0], P[3]);
    };
    ASSERT_EQ(Ends(), std::pair(QPoint(10, 20), QPoint(50, 30)));
    F.Doc.Rotate(1);
    // Clockwise on 200 x 100: (x, y) -> (99 - y, x).
    EXPECT_EQ(Ends(), std::pair(QPoint(79, 10), QPoint(69, 50)));
    const TRect R = F.RectOf(Id);
    EXPECT_EQ(R.Top, 10);
    EXPECT_LE(R.Left, 69);
    F.Doc.Flip(0);
    EXPECT_EQ(Ends(), std::pair(QPoint(20, 10), QPoint(30, 50)));
}

TEST(PictureGeometry, GuidesTurnAndMirrorWithThePicture)
{
    TGeometryFixture F;
    F.Doc.CreateGuides(0, 30, true);
    F.Doc.CreateGuides(50, 0, false);
    F.Doc.Rotate(0);
    // Counter-clockwise: y = 30 becomes x = 30, x = 50 becomes y = 200 - 50.
    EXPECT_EQ(F.Doc.VertGuides(), std::vector<int>{30});
    EXPECT_EQ(F.Doc.HorzGuides(), std::vector<int>{150});
    F.Doc.Flip(1);
    EXPECT_EQ(F.Doc.HorzGuides(), std::vector<int>{50});
}

TEST(PictureGeometry, FlipMirrorsPixelsAndObjects)
{
    TGeometryFixture F;
    const int Id = F.Add({10, 4, 30, 14});
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Doc.Flip(0);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(0, 7), Before.Pixel(199, 7));
    EXPECT_EQ(F.RectOf(Id).Left, 170);
    F.Doc.Flip(1);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(0, 0), Before.Pixel(199, 99));
    EXPECT_EQ(F.RectOf(Id).Top, 86);
}

TEST(PictureGeometry, UndoRestoresSizePixelsAndObjectsExactly)
{
    TGeometryFixture F;
    const int Id = F.Add({10, 4, 30, 14});
    F.Doc.SaveUndoFirst();
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Doc.Rotate(0);
    F.Snapshot();
    ASSERT_TRUE(F.Doc.ExtendCanvas(5, 0, 7, 0));
    F.Snapshot();
    F.Doc.Undo();
    F.Doc.Undo();
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before));
    EXPECT_EQ(F.Doc.Width(), 200);
    EXPECT_EQ(F.RectOf(Id), (TRect{10, 4, 30, 14}));
    F.Doc.Redo();
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 100);
}

TEST(PictureGeometry, ResizeCanvasCentresWithTruncatedOffsets)
{
    TGeometryFixture F(101, 50);
    const int Id = F.Add({10, 10, 20, 20});
    const TBitmap32 Before = F.Doc.SrcBmp();
    ASSERT_TRUE(F.Doc.ResizeCanvas(100, 50));
    // -1 / 2 truncates to 0: drawn at x = 0, the last column cut.
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 100);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(99, 3), Before.Pixel(99, 3));
    EXPECT_EQ(F.RectOf(Id).Left, 10);
    // Grown by 10 each way: the picture and the objects move by 5.
    ASSERT_TRUE(F.Doc.ResizeCanvas(110, 60));
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(5, 5), Before.Pixel(0, 0));
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(0, 0), 0xFFFFFFFFu); // the canvas colour
    EXPECT_EQ(F.RectOf(Id).Left, 15);
}

TEST(PictureGeometry, SameSizeComparesSidesNotTheirProduct)
{
    TGeometryFixture F(100, 50);
    EXPECT_FALSE(F.Doc.ResizeCanvas(100, 50));
    EXPECT_FALSE(F.Doc.ResizeImage(100, 50));
    // Same pixel count, other shape: a real change.
    EXPECT_TRUE(F.Doc.ResizeCanvas(50, 100));
    EXPECT_EQ(F.Doc.SrcBmp().Height(), 100);
    EXPECT_TRUE(F.Doc.ResizeImage(100, 50));
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 100);
}

TEST(PictureGeometry, ExtendingPastThePictureKeepsOneColumnAndMovesObjectsByTheCut)
{
    TGeometryFixture F(8, 4);
    const int Id = F.Add({6, 1, 8, 3});
    const TBitmap32 Before = F.Doc.SrcBmp();
    ASSERT_TRUE(F.Doc.ExtendCanvas(-10, 0, 0, 0));
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 1);
    EXPECT_EQ(F.Doc.SrcBmp().Height(), 4);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(0, 2), Before.Pixel(7, 2));
    // Moved by the 7 columns really cut, not by 10.
    EXPECT_EQ(F.RectOf(Id).Left, -1);
    EXPECT_FALSE(F.Doc.ExtendCanvas(0, 0, 0, 0));
}

TEST(PictureGeometry, NewCanvasTakesTheCanvasColourOrTransparency)
{
    TGeometryFixture F(4, 4);
    F.Doc.DT().Props(TImageDraw::CanvasColorCell).SetValue(0x0000FF); // red as a table colour
    ASSERT_TRUE(F.Doc.ExtendCanvas(0, 2, 0, 0));
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(5, 0), 0xFFFF0000u);
    F.Doc.DT().Props(TImageDraw::CanvasTransparentCell).SetAsBool(true);
    ASSERT_TRUE(F.Doc.ExtendCanvas(0, 0, 0, 1));
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(0, 4), 0x00FFFFFFu);
}

TEST(PictureGeometry, RefusedSizesChangeNothing)
{
    TGeometryFixture F(40, 20);
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Doc.SaveUndoFirst();
    EXPECT_FALSE(F.Doc.ResizeImage(0, 20));
    EXPECT_FALSE(F.Doc.ResizeImage(40000, 40000));
    EXPECT_FALSE(F.Doc.ResizeCanvas(40000, 40000));
    EXPECT_FALSE(F.Doc.ExtendCanvas(0, 2'000'000'000, 0, 2'000'000'000));
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before));
    EXPECT_FALSE(F.Doc.Modified());
}

} // namespace
