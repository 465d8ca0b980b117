// The live preview of the effect dialogs: at once for small works, on a
// worker for large ones, only the latest request shown, and OK always
// applying the exact result of the full picture as one undo step.

#include "dialogs/EffectDialog.h"
#include "dialogs/EffectPreview.h"

#include "settings/Global.h"
#include "tests/document/DocumentTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

namespace {

// Builds a job that changes only the brightness by Amount. The other adjust parameters stay as a
// default TAdjustParams has them.
TEffectJob Brighter(int Amount)
{
    ka::TAdjustParams Params;
    Params.Brightness = Amount;
    return TEffectJob(Params);
}

// The reference result: the job run directly on a copy of the picture, without the preview. Every
// pixel check below compares against this.
TBitmap32 Expected(const TBitmap32& Picture, const TEffectJob& Job)
{
    TBitmap32 Out = Picture;
    RunEffectJob(Out, Job, nullptr);
    return Out;
}

struct TPreviewFixture {
    TDataTable History;
    TImageDraw Doc;
    TBitmap32 Original;

    // The working picture is a W x H gradient, copied into Original for later checks. A first undo
    // step is saved and the document marked unchanged, so tests can count steps and check Changed.
    // Colour adjust is the mode that Brighter's jobs belong to.
    explicit TPreviewFixture(int W = 64, int H = 48) : Doc(test::NewPicture(W, H))
    {
        Doc.SrcBmp() = test::Gradient(W, H);
        Original = Doc.SrcBmp();
        Doc.InitBitmap();
        Doc.SetUndoDT(&History);
        Doc.SaveUndoFirst();
        Doc.SetUnchanged();
        Doc.SetEffectMode(TEffectMode::emColorAdjust);
    }
};

// Lets every requested preview be computed and arrive.
void Settle(TEffectPreview& Preview)
{
    // Pumps events in slices of up to 20 ms until the preview has no work left. The last pass
    // delivers what the final computation queued, such as the Shown signal.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (Preview.Working());
    QCoreApplication::processEvents();
}

TEST(EffectPreview, PreviewOffGivesThePictureBackAndOnShowsTheSameAgain)
{
    TPreviewFixture F;
    TEffectPreview Preview(F.Doc);
    ASSERT_TRUE(Preview.Begin());
    // TimingMode is global, so it is switched off right after Show to keep it from reaching other
    // tests.
    TimingMode = true; // the diagnostic timing of the computation
    Preview.Show(Brighter(30));
    TimingMode = false;
    EXPECT_TRUE(F.Doc.TimeString().endsWith(QStringLiteral(" ms"))) << qPrintable(F.Doc.TimeString());
    const TBitmap32 Once = F.Doc.SrcBmp();
    EXPECT_TRUE(test::SamePixels(Once, Expected(F.Original, Brighter(30))));
    // Switching the preview off must put back the original pixels exactly.
    Preview.SetEnabled(false);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), F.Original));
    Preview.Show(Brighter(60)); // remembered, not shown while off
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), F.Original));
    Preview.SetEnabled(true);
    // Switched on again, the preview shows the job remembered last, 60, not the 30 shown before.
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Expected(F.Original, Brighter(60))));

    // Apply must add exactly one undo step and end the effect session.
    const int Steps = F.Doc.UndoCount();
    Preview.Apply(Brighter(60), nullptr);
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    EXPECT_FALSE(F.Doc.EffectBegun());
}

TEST(EffectPreview, AWorkerShowsOnlyTheLatestRequest)
{
    TPreviewFixture F;
    TEffectPreview Preview(F.Doc);
    Preview.SetDirectPixels(0); // every work goes to the worker
    ASSERT_TRUE(Preview.Begin());
    // Three quick requests may give one or more Shown signals, so only at least one is required.
    // The pixels must be those of the last request.
    QSignalSpy Shown(&Preview, &TEffectPreview::Shown);
    Preview.Show(Brighter(10));
    Preview.Show(Brighter(20));
    Preview.Show(Brighter(50));
    Settle(Preview);
    ASSERT_GE(Shown.count(), 1);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Expected(F.Original, Brighter(50))));
    // The 64 x 48 picture is small enough for the worker to compute in full.
    EXPECT_TRUE(Preview.ShowsExactResult());
    Preview.Apply(Brighter(50), nullptr);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Expected(F.Original, Brighter(50))));
}

TEST(EffectPreview, ALargePicturePreviewsReducedButOkAppliesTheExactResult)
{
    // Measured speeds outlast a preview, so earlier tests' measurements are cleared first. That
    // way the first preview of the large picture starts reduced.
    TEffectPreview::ForgetMeasuredSpeeds();
    TPreviewFixture F(1500, 1000); // above the worker's reduced size
    {
        TEffectPreview Preview(F.Doc);
        Preview.SetDirectPixels(0);
        ASSERT_TRUE(Preview.Begin());
        Preview.Show(Brighter(40));
        Settle(Preview);
        EXPECT_FALSE(Preview.ShowsExactResult());
        // Even the reduced preview is shown at the document's full width.
        EXPECT_EQ(F.Doc.SrcBmp().Width(), 1500);
        Preview.Apply(Brighter(40), nullptr);
        EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Expected(F.Original, Brighter(40))));
    }
    // The full run was measured quick: the next preview is computed in full.
    const TBitmap32 Applied = F.Doc.SrcBmp();
    // A new preview for the same document uses the speed that Apply just measured, so its result
    // is exact.
    TEffectPreview Next(F.Doc);
    Next.SetDirectPixels(0);
    ASSERT_TRUE(Next.Begin());
    Next.Show(Brighter(-40));
    Settle(Next);
    EXPECT_TRUE(Next.ShowsExactResult());
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Expected(Applied, Brighter(-40))));
    Next.Cancel();
}

TEST(EffectPreview, CancelWhileTheWorkerRunsRestoresEveryBitAndDropsItsResult)
{
    TEffectPreview::ForgetMeasuredSpeeds();
    TPreviewFixture F(1500, 1000);
    TEffectPreview Preview(F.Doc);
    Preview.SetDirectPixels(0);
    ASSERT_TRUE(Preview.Begin());
    Preview.Show(Brighter(40));
    Preview.Show(Brighter(70));
    // Cancel comes right after two requests, while the worker may still run. Settle then lets any
    // late result arrive, which must not reach the picture.
    Preview.Cancel();
    Settle(Preview);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), F.Original));
    EXPECT_FALSE(F.Doc.EffectBegun());
    // The unchanged state set by the fixture survives the cancelled preview.
    EXPECT_FALSE(F.Doc.Changed());
}

TEST(EffectDialog, SlidersPreviewAndOkRemembersTheValues)
{
    TPreviewFixture F;
    TRow Settings;
    {
        TEffectDialog Dialog(F.Doc, *ka::EffectDialogSpec(TEffectMode::emColorAdjust), QStringLiteral("Adjust"), nullptr);
        ASSERT_TRUE(Dialog.Preview().Begin());
        Dialog.SpinBox(3)->setValue(25); // brightness
        // Checked right after setValue with no event processing: this small picture is previewed
        // at once, not on the worker.
        EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Expected(F.Original, Brighter(25))));
        Dialog.PreviewBox()->setChecked(false);
        EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), F.Original));
        Dialog.Preview().Cancel();
    }
    // The mode is switched to match the blur spec before the second dialog opens.
    F.Doc.SetEffectMode(TEffectMode::emBlur);
    TEffectDialog Blur(F.Doc, *ka::EffectDialogSpec(TEffectMode::emBlur), QStringLiteral("Blur"), &Settings);
    // The zero-delay timer fires once events are processed inside Run. It moves the first slider
    // and accepts the dialog.
    QTimer::singleShot(0, &Blur, [&Blur] {
        Blur.Slider(0)->setValue(17);
        Blur.accept();
    });
    EXPECT_TRUE(Blur.Run());
    // Accepting stores the slider value in Settings, at the cell that the spec names for slider 0.
    EXPECT_EQ(Settings.Items(ka::EffectDialogSpec(TEffectMode::emBlur)->Sliders[0].Cell).Value(), 17);
    EXPECT_FALSE(F.Doc.EffectBegun());
}

} // namespace
