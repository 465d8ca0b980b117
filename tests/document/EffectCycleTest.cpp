// The effect cycle of the document: what each target receives, what a
// selection protects, and that cancel gives every bit back.

#include "ObjectsFixture.h"

#include "document/EffectJob.h"
#include "document/EffectKinds.h"
#include "objects/ImageSelection.h"
#include "objects/ImageSmall.h"
#include "objects/ShapeRows.h"

#include <gtest/gtest.h>

namespace {

// Reference grayscale that the grayscale effect must match exactly, since the tests compare with
// ASSERT_EQ. The three weights sum to 256, so the shift by 8 gives a weighted mean within 0..255;
// a white pixel gives 255 × 256 >> 8 = 255.
TColor32 Gray(TColor32 C)
{
    const TColor32 V = (ka::RedOf(C) * 61 + ka::GreenOf(C) * 174 + ka::BlueOf(C) * 21) >> 8;
    // The mask keeps the source alpha byte, and the mean goes into all three colour bytes.
    return (C & 0xFF000000) | (V << 16) | (V << 8) | V;
}

// Only Brightness is set; every other field keeps the default of TAdjustParams.
ka::TAdjustParams Brighter(int Amount)
{
    ka::TAdjustParams P;
    P.Brightness = Amount;
    return P;
}

// A document on a 200×150 gradient with an undo table, so any change to any pixel shows up in
// SamePixels.
struct TEffectFixture : test::TObjectsFixture {
    // The undo table is handed to the document by pointer in the constructor.
    TDataTable History;

    TEffectFixture()
    {
        Doc.SrcBmp() = test::Gradient(200, 150);
        Doc.SetAntialiasing(false);
        Doc.SetUndoDT(&History);
        // The first snapshot is taken before the document is marked unchanged. Tests therefore
        // start with the picture already in the history and with Changed() false, and the
        // UndoCount comparisons count from there.
        Doc.SaveUndoFirst();
        Doc.SetUnchanged();
    }

    // Builds a selection the way the editor does. A selection shape of the given style is drawn
    // over the rectangle and its moved point is set to the far corner. It then becomes the region
    // selection, is marked modified and is snapshotted as its own undo step.
    void Select(int Kind, int X1, int Y1, int X2, int Y2)
    {
        Doc.CreateShape(TShapeType::shSelection);
        Doc.Shape()->SetStyleId(Kind);
        Doc.DrawShape(X1, Y1, X2, Y2);
        // The cast relies on CreateShape having just made the current shape a selection.
        static_cast<TImgSelection*>(Doc.Shape())->SetPointMoved({X2, Y2});
        Doc.CreateSelectionOver();
        Doc.SetModified(true);
        Doc.SaveUndo();
    }

    // The mode is set first because EffectBegin decides by mode whether it can act; the style
    // effects, for one, need a mask. Begin's answer is returned so tests can assert on refusals.
    bool Begin(TEffectMode Mode)
    {
        Doc.SetEffectMode(Mode);
        return Doc.EffectBegin();
    }
};

TEST(EffectCycle, ASelectionLimitsTheEffectAndCancelGivesEveryBitBack)
{
    TEffectFixture F;
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Select(ka::skEllipse, 20, 30, 79, 89);
    // The region is copied before the effect, so each pixel is checked against the shape that was
    // selected.
    const TPixelRegion Region = F.Doc.RegionSelection()->RegionHandle();
    F.Doc.SetUnchanged(); // as after a save

    ASSERT_TRUE(F.Begin(TEffectMode::emGrayscale));
    F.Doc.EffectDo(0, false);
    int Inside = 0;
    for (int Y = 0; Y < 150; ++Y)
        for (int X = 0; X < 200; ++X) {
            const bool In = Region.Contains(X, Y);
            // Counting the inside pixels guards against a vacuous pass, where an empty region
            // would leave every pixel equal to Before.
            Inside += In;
            ASSERT_EQ(F.Doc.SrcBmp().Pixel(X, Y), In ? Gray(Before.Pixel(X, Y)) : Before.Pixel(X, Y)) << X << "," << Y;
        }
    ASSERT_GT(Inside, 0);

    // Several previews of different kinds, then cancel.
    F.Doc.ImageAdjust(Brighter(60));
    // The mode changes in the middle of the cycle without a new begin; the cancel below must still
    // restore the pixels saved at begin.
    F.Doc.SetEffectMode(TEffectMode::emInvert);
    F.Doc.EffectDo(0, false);
    F.Doc.EffectEnd(false);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before));
    EXPECT_FALSE(F.Doc.EffectBegun());
    // Nothing is left to save or to undo.
    EXPECT_FALSE(F.Doc.Changed());
    // A SaveUndo after cancel must add no step, because the picture equals the last snapshot.
    const int Steps = F.Doc.UndoCount();
    F.Doc.SaveUndo();
    EXPECT_EQ(F.Doc.UndoCount(), Steps);
}

TEST(EffectCycle, RunsStartFromTheBackupSoPreviewOffAndOnEqualsOnePreview)
{
    // Once previews a single time. Toggled previews twice, cancels, begins again and previews once
    // more. Equal pixels show that each run starts from the backup taken at begin, not from the
    // previous run's output.
    TEffectFixture Once, Toggled;
    ASSERT_TRUE(Once.Begin(TEffectMode::emColorAdjust));
    Once.Doc.ImageAdjust(Brighter(40));

    ASSERT_TRUE(Toggled.Begin(TEffectMode::emColorAdjust));
    Toggled.Doc.ImageAdjust(Brighter(40));
    Toggled.Doc.ImageAdjust(Brighter(40)); // never on top of the last run
    Toggled.Doc.EffectEnd(false);
    ASSERT_TRUE(Toggled.Doc.EffectBegin());
    Toggled.Doc.ImageAdjust(Brighter(40));

    EXPECT_TRUE(test::SamePixels(Once.Doc.SrcBmp(), Toggled.Doc.SrcBmp()));
    // This guards against both documents being unchanged, which would make the equality above
    // meaningless.
    EXPECT_FALSE(test::SamePixels(Once.Doc.SrcBmp(), test::Gradient(200, 150)));
}

TEST(EffectCycle, ApplyingTakesOneUndoStep)
{
    TEffectFixture F;
    const TBitmap32 Before = F.Doc.SrcBmp();
    const int Steps = F.Doc.UndoCount();
    ASSERT_TRUE(F.Begin(TEffectMode::emInvert));
    F.Doc.EffectDo(0, false);
    // This is a second run of the same invert; starting from the backup, it inverts once rather
    // than twice.
    F.Doc.EffectDo(0, false);
    F.Doc.EffectEnd(true);
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    EXPECT_TRUE(F.Doc.Changed());
    // Invert flips the three colour bytes and keeps alpha, hence the XOR with 0x00FFFFFF on a
    // single inversion.
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(5, 7), Before.Pixel(5, 7) ^ 0x00FFFFFF);
    // The editor's own snapshot after the command adds nothing.
    F.Doc.SaveUndo();
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    F.Doc.Undo();
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before));
}

TEST(EffectCycle, AStickerOrTheLiftedPixelsAloneReceiveTheEffect)
{
    {
        TEffectFixture F;
        const TBitmap32 Picture = F.Doc.SrcBmp();
        const TBitmap32 Image = test::Gradient(20, 10);
        F.Doc.Paste(5, 5, &Image);
        // The last item of the data table is taken as the pasted sticker, and the cast to
        // TImgSmall is asserted.
        auto* Sticker = dynamic_cast<TImgSmall*>(ka::ShapeOf(*F.Doc.DT().Items(F.Doc.DT().ItemCount() - 1)));
        ASSERT_TRUE(Sticker);
        F.Doc.SelectShape(TSelectMode::selOne, Sticker->Id());
        // With this set, the effect works on the selected sticker's own bitmap instead of the
        // picture.
        F.Doc.SetEffectSmall(true);
        ASSERT_TRUE(F.Begin(TEffectMode::emInvert));
        F.Doc.EffectDo(0, false);
        // Pixel (3, 4) is in the sticker's own coordinates, so it is compared with the same pixel
        // of Image.
        EXPECT_EQ(Sticker->SrcBmp().Pixel(3, 4), Image.Pixel(3, 4) ^ 0x00FFFFFF);
        EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Picture));
        F.Doc.EffectEnd(false);
        EXPECT_TRUE(test::SamePixels(Sticker->SrcBmp(), Image));
    }
    {
        TEffectFixture F;
        F.Select(ka::skRectangle, 10, 10, 19, 19);
        TImgSelection& Selection = *F.Doc.RegionSelection();
        // With move-selection on, the prepare, the click and a drag from (12, 12) to (42, 12) lift
        // the selected pixels into SelBitmap. The effect then targets that bitmap.
        Selection.SetUseMoveSelection(true);
        F.Doc.MovePrepare();
        Selection.Click();
        F.Doc.MoveSelection(12, 12, 42, 12);
        ASSERT_TRUE(Selection.SelBitmap());
        // This copy is taken before the effect, both for the gray check and for the cancel check.
        const TBitmap32 Lifted = *Selection.SelBitmap();
        const TBitmap32 Picture = F.Doc.SrcBmp();
        ASSERT_TRUE(F.Begin(TEffectMode::emGrayscale));
        F.Doc.EffectDo(0, false);
        // Pixel (2, 3) is in the lifted bitmap's coordinates.
        EXPECT_EQ(Selection.SelBitmap()->Pixel(2, 3), Gray(Lifted.Pixel(2, 3)));
        EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Picture));
        F.Doc.EffectEnd(false);
        EXPECT_TRUE(test::SamePixels(*Selection.SelBitmap(), Lifted));
    }
}

TEST(EffectCycle, BeginRefusesWhatItCannotActOn)
{
    TEffectFixture F;
    // A style effect whose catalogue row brought an empty picture.
    F.Doc.EffectMaskBmp() = TBitmap32();
    EXPECT_FALSE(F.Begin(TEffectMode::emStyleSnow));
    // A zero-width mask with a non-zero height is refused just like a default-constructed one.
    F.Doc.EffectMaskBmp() = TBitmap32(0, 5);
    EXPECT_FALSE(F.Begin(TEffectMode::emStyleHeart));
    // Any non-empty mask, here 4×4 white, lets a style effect begin.
    F.Doc.EffectMaskBmp() = TBitmap32(4, 4, 0xFFFFFFFF);
    EXPECT_TRUE(F.Begin(TEffectMode::emStyleHeart));
    F.Doc.EffectEnd(false);
    // A sticker asked for without one selected.
    F.Doc.SetEffectSmall(true);
    EXPECT_FALSE(F.Begin(TEffectMode::emInvert));
    F.Doc.SetEffectSmall(false);
    // A selection moved off the picture.
    F.Select(ka::skRectangle, 10, 10, 19, 19);
    // After this offset the square spans x 510..519, entirely past the 200-pixel width, so nothing
    // is left to act on.
    F.Doc.RegionSelection()->OffsetShape(500, 0);
    EXPECT_FALSE(F.Begin(TEffectMode::emInvert));
    EXPECT_FALSE(F.Doc.EffectBegun());
    F.Doc.EffectDo(0, false); // nothing begun: nothing happens
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), test::Gradient(200, 150)));
}

TEST(EffectCycle, GeometryEffectsTakeTheWholePictureAndCancelReinitialises)
{
    TEffectFixture F;
    F.Select(ka::skRectangle, 10, 10, 19, 19);
    int Done = 0;
    // Only transform notifications are counted; the callback's other arguments are ignored.
    F.Doc.OnProcessingDone = [&Done](TImageDraw*, TProcessingMode Mode, bool) {
        Done += Mode == TProcessingMode::pmTransform;
    };
    ASSERT_TRUE(F.Begin(TEffectMode::emRotate));
    const TImageDraw::TEffectWork Work = F.Doc.EffectWork();
    // Even with a selection present, the geometry work covers the full 200×150 picture at origin
    // (0, 0).
    EXPECT_EQ(Work.Bitmap.BoundsRect(), QRect(0, 0, 200, 150));
    EXPECT_EQ(Work.Origin, QPoint(0, 0));
    // A turned picture of another size, as the geometry operations give.
    F.Doc.EffectPutWork(TBitmap32(150, 200, 0xFF000000));
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 150);
    F.Doc.EffectEnd(false);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), test::Gradient(200, 150)));
    EXPECT_EQ(F.Doc.Width(), 200);
    EXPECT_EQ(Done, 2); // the new size, then the old one back
}

TEST(EffectCycle, FreeRotationSkewAndTransformPreviewThenCancelGiveEverythingBack)
{
    TEffectFixture F;
    // The object lets the test check that geometry previews and cancel leave its rectangle where
    // it was.
    const int Id = F.Add(TRect(30, 40, 70, 90));
    const TRect ObjectRect = F.ShapeOfId(Id).SRect();
    F.Doc.SetUnchanged();
    int Done = 0;
    F.Doc.OnProcessingDone = [&Done](TImageDraw*, TProcessingMode Mode, bool) {
        Done += Mode == TProcessingMode::pmTransform;
    };

    ASSERT_TRUE(F.Begin(TEffectMode::emRotate));
    // A turn of 0 degrees leaves the gradient as it was but still sends one transform
    // notification.
    EXPECT_EQ(F.Doc.EffectDoRotate(0), ka::TGeometryRefusal::grNone);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), test::Gradient(200, 150)));
    EXPECT_EQ(Done, 1);
    EXPECT_EQ(F.Doc.EffectDoRotate(90), ka::TGeometryRefusal::grNone);
    EXPECT_EQ(F.Doc.Width(), 150);
    EXPECT_EQ(F.Doc.Height(), 200);
    EXPECT_EQ(F.Doc.EffectDoRotate(45), ka::TGeometryRefusal::grNone);
    EXPECT_NEAR(F.Doc.SrcBmp().Width(), 248, 1); // (200 + 150) / sqrt 2
    // The corner of the 45-degree result lies outside the turned picture and is transparent.
    EXPECT_EQ(ka::AlphaOf(F.Doc.SrcBmp().Pixel(0, 0)), 0);
    // The other modes share the cycle: each run starts from the backup.
    F.Doc.SetEffectMode(TEffectMode::emSkew);
    EXPECT_EQ(F.Doc.EffectDoSkew(-50, 0), ka::TGeometryRefusal::grNone);
    // 275 is 200 plus half of the 150 height, and the height stays 150. So this run started from
    // the 200×150 backup, not from the rotated picture.
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 275);
    EXPECT_EQ(F.Doc.SrcBmp().Height(), 150);
    F.Doc.SetEffectMode(TEffectMode::emTransform);
    // Four unit corners are followed by the two scales. The right corners sit at 0.25 and 0.75 of
    // the height, and the scales 50 and 100 turn 200×150 into 100×150.
    EXPECT_EQ(F.Doc.EffectDoTransform(0, 0, 1, 0.25, 1, 0.75, 0, 1, 50, 100), ka::TGeometryRefusal::grNone);
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 100);
    EXPECT_EQ(F.Doc.SrcBmp().Height(), 150);
    EXPECT_EQ(ka::AlphaOf(F.Doc.SrcBmp().Pixel(99, 0)), 0); // above the narrowed right edge

    F.Doc.EffectEnd(false);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), test::Gradient(200, 150)));
    EXPECT_EQ(F.Doc.Width(), 200);
    EXPECT_EQ(F.Doc.Height(), 150);
    // Cancel also puts the object back in its rectangle from before the cycle.
    EXPECT_EQ(F.ShapeOfId(Id).SRect(), ObjectRect);
    EXPECT_FALSE(F.Doc.Changed());
}

TEST(EffectCycle, AGeometryResultThePictureCannotTakeChangesNothing)
{
    TEffectFixture F;
    F.Doc.SetEffectMode(TEffectMode::emTransform);
    EXPECT_EQ(F.Doc.EffectDoTransform(0, 0, 1, 0, 1, 1, 0, 1, 100, 100), ka::TGeometryRefusal::grEmpty); // not begun
    ASSERT_TRUE(F.Doc.EffectBegin());
    // A valid half-width result is shown first, so each refusal below can be seen to leave it
    // untouched.
    ASSERT_EQ(F.Doc.EffectDoTransform(0, 0, 0.5, 0, 0.5, 1, 0, 1, 100, 100), ka::TGeometryRefusal::grNone);
    const TBitmap32 Shown = F.Doc.SrcBmp();
    // Each case varies only the right corners' X and the horizontal scale; the left corners stay
    // at 0.
    const struct {
        double X1, X2;
        int ScaleX;
        ka::TGeometryRefusal Refusal;
    } Cases[] = {
        {0, 0, 100, ka::TGeometryRefusal::grDegenerate},     // the right edge onto the left one
        {1, 1, 0, ka::TGeometryRefusal::grEmpty},            // scaled to nothing
        {1, 1, 2000000, ka::TGeometryRefusal::grTooLarge},   // past what any memory holds
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(F.Doc.EffectDoTransform(0, 0, C.X1, 0, C.X2, 1, 0, 1, C.ScaleX, 100), C.Refusal) << C.ScaleX;
        // A refused run keeps the preview already shown; it neither goes back to the backup nor
        // shows a partial result.
        EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Shown));
    }
    F.Doc.EffectEnd(false);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), test::Gradient(200, 150)));
}

TEST(EffectCycle, AnAppliedRotationIsOneUndoStep)
{
    TEffectFixture F;
    const int Steps = F.Doc.UndoCount();
    ASSERT_TRUE(F.Begin(TEffectMode::emRotate));
    // Each run starts from the backup, so the later angle is the one applied. Either turn leaves
    // the picture wider than 200.
    F.Doc.EffectDoRotate(30);
    F.Doc.EffectDoRotate(-20);
    F.Doc.EffectEnd(true);
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    EXPECT_GT(F.Doc.SrcBmp().Width(), 200);
    F.Doc.Undo();
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), test::Gradient(200, 150)));
    EXPECT_EQ(F.Doc.Width(), 200);
}

// The dialogs preview through jobs: a geometry job has a size of its own,
// so even a preview of a large picture is computed in full.
TEST(EffectCycle, AGeometryJobPreviewIsTheExactResult)
{
    TEffectJob Job(TEffectMode::emSkew);
    Job.Params.Value = 100;
    bool Exact = false;
    // The size limit of 100 is far below 40 × 30 = 1200, yet the skew preview comes back exact.
    const TBitmap32 Preview = PreviewEffectJob(test::Gradient(40, 30), Job, nullptr, 100, Exact);
    EXPECT_TRUE(Exact);
    // A Value of 100 turns 40×30 into 70×30: the 30 added columns equal the 30 rows.
    EXPECT_EQ(Preview.Width(), 70);
    EXPECT_EQ(Preview.Height(), 30);
    TBitmap32 Refused = test::Gradient(40, 30);
    Job.Params.Value = 0;
    Job.Mode = TEffectMode::emTransform; // all corners at (0, 0): flat
    // A refused geometry job leaves the bitmap passed in as it was.
    RunEffectJob(Refused, Job, nullptr);
    EXPECT_TRUE(test::SamePixels(Refused, test::Gradient(40, 30)));
}

} // namespace
