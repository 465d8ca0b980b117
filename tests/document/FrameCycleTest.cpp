// The frame cycle of the document: the picture grows by the border and the
// objects keep their place on it; cancel gives back the pixels, the size
// and the objects' places exactly; apply is one undo step; a sticker grows
// about its top-left corner.

#include "ObjectsFixture.h"

#include "document/FrameCycle.h"
#include "objects/ImageSmall.h"

#include <gtest/gtest.h>

namespace {

// A 100×50 gradient holding one object at (20, 10, 40, 30), with the first snapshot taken and the
// document marked unchanged.
struct TFrameFixture : test::TObjectsFixture {
    TDataTable History;
    int Box = 0;

    TFrameFixture()
    {
        Doc.SrcBmp() = test::Gradient(100, 50);
        Doc.InitBitmap();
        Doc.SetUndoDT(&History);
        // The object is added before SaveUndoFirst, so the first snapshot already holds it.
        Box = Add({20, 10, 40, 30});
        Doc.SaveUndoFirst();
        Doc.SetUnchanged();
    }

    TRect BoxRect() { return ShapeOfId(Box).SRect(); }
};

// Only V1 and the colour C1 are set. The tests show a V1 of 10 adding 10 on every side, so 100×50
// becomes 120×70.
ka::TPadValues Pad(int V1)
{
    ka::TPadValues V;
    V.V1 = V1;
    V.C1 = 0xFFFF0000;
    return V;
}

TEST(FrameCycle, PreviewsMoveTheObjectsWithThePicture)
{
    TFrameFixture F;
    const TRect Before = F.BoxRect();
    // With false the cycle frames the picture; with true, as in the sticker test, it frames the
    // selected sticker.
    TFrameCycle Frame(F.Doc, false);
    ASSERT_TRUE(Frame.Begin());
    // 100 + 2 × 10 = 120 and 50 + 2 × 10 = 70, and the object moves by 10 in both directions.
    ASSERT_TRUE(Frame.Pad(1, Pad(10)));
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 120);
    EXPECT_EQ(F.Doc.SrcBmp().Height(), 70);
    EXPECT_EQ(F.Doc.Width(), 120);
    EXPECT_EQ(F.BoxRect().Left, Before.Left + 10);
    EXPECT_EQ(F.BoxRect().Top, Before.Top + 10);
    // A second preview with a narrower border moves them back by the difference.
    ASSERT_TRUE(Frame.Pad(1, Pad(4)));
    // 100 + 2 × 4 = 108.
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 108);
    EXPECT_EQ(F.BoxRect().Left, Before.Left + 4);
    EXPECT_EQ(F.BoxRect().Top, Before.Top + 4);
    // A pattern frame puts the picture after its left and top widths.
    ka::TPatternLayer Layer;
    Layer.InUse = Layer.Solid = true;
    Layer.Top = 2;
    Layer.Left = 5;
    // Only the left and top widths are set, so the picture grows to 105×52 and the object moves by
    // 5 and 2.
    ASSERT_TRUE(Frame.Pattern({Layer}));
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 105);
    EXPECT_EQ(F.Doc.SrcBmp().Height(), 52);
    EXPECT_EQ(F.BoxRect().Left, Before.Left + 5);
    EXPECT_EQ(F.BoxRect().Top, Before.Top + 2);
}

TEST(FrameCycle, CancelAfterSeveralPreviewsRestoresEverything)
{
    TFrameFixture F;
    const TBitmap32 Picture = F.Doc.SrcBmp();
    const TRect Before = F.BoxRect();
    const int Steps = F.Doc.UndoCount();
    TFrameCycle Frame(F.Doc, false);
    ASSERT_TRUE(Frame.Begin());
    Frame.Pad(1, Pad(10));
    ka::TBandValues Band;
    Band.Width = 7;
    Band.Shape = 20;
    Frame.Band(3, Band);
    Frame.Pad(2, {3, 4, 5, 0xFF000000, 0xFF00FF00, 0xFF0000FF});
    // Three previews of different kinds are cancelled at once.
    Frame.End(false);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Picture));
    EXPECT_EQ(F.Doc.Width(), 100);
    EXPECT_EQ(F.Doc.Height(), 50);
    EXPECT_EQ(F.BoxRect().Left, Before.Left);
    EXPECT_EQ(F.BoxRect().Top, Before.Top);
    // Cancel adds no undo step, leaves the document unchanged and ends the cycle.
    EXPECT_EQ(F.Doc.UndoCount(), Steps);
    EXPECT_FALSE(F.Doc.Changed());
    EXPECT_FALSE(Frame.Begun());
}

TEST(FrameCycle, ApplyIsOneUndoStep)
{
    TFrameFixture F;
    const int Steps = F.Doc.UndoCount();
    TFrameCycle Frame(F.Doc, false);
    ASSERT_TRUE(Frame.Begin());
    Frame.Pad(1, Pad(10));
    // The applied width 112 = 100 + 2 × 6 shows that only the last preview is applied.
    Frame.Pad(1, Pad(6));
    Frame.End(true);
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 112);
    F.Doc.Undo();
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 100);
}

TEST(FrameCycle, AFrameTooLargeChangesNothing)
{
    TFrameFixture F;
    TFrameCycle Frame(F.Doc, false);
    ASSERT_TRUE(Frame.Begin());
    // The too-large frame is refused with false, and the picture keeps its width of 100.
    EXPECT_FALSE(Frame.Pad(1, Pad(1'000'000)));
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 100);
    Frame.End(false);
}

TEST(FrameCycle, AStickerGrowsAboutItsTopLeftCorner)
{
    TFrameFixture F;
    const TBitmap32 Image = test::Gradient(20, 10);
    F.Doc.Paste(5, 5, &Image);
    auto* Sticker = dynamic_cast<TImgSmall*>(ka::ShapeOf(*F.Doc.DT().Items(F.Doc.DT().ItemCount() - 1)));
    ASSERT_TRUE(Sticker);
    F.Doc.SelectShape(TSelectMode::selOne, Sticker->Id());
    const TRect Before = Sticker->SRect();
    TFrameCycle Frame(F.Doc, true);
    ASSERT_TRUE(Frame.Begin());
    Frame.Pad(1, Pad(3));
    // 20 + 2 × 3 = 26. The left edge stays, so the sticker widens from that side.
    EXPECT_EQ(Sticker->SrcBmp().Width(), 26);
    EXPECT_EQ(Sticker->SRect().Left, Before.Left);
    EXPECT_EQ(Sticker->SRect().Right - Sticker->SRect().Left, 26);
    // Only the sticker is framed; the picture itself keeps its width of 100.
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 100); // the picture itself stays
    Frame.End(false);
    // Cancel gives back both the sticker's pixels and its rectangle.
    EXPECT_TRUE(test::SamePixels(Sticker->SrcBmp(), Image));
    EXPECT_EQ(Sticker->SRect(), Before);
}

} // namespace
