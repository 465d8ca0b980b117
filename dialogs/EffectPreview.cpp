/*
 * Runs an effect's live preview on a TImageDraw document, deciding for each request whether to
 * compute on the calling thread or to hand copies to a QtConcurrent worker. Show and Apply both
 * ask RunsDirectly, which weighs the pixel count and the per-effect speed that ReportTime records
 * after each exact run. A worker's result comes back through FWatcher to WorkerFinished. Show,
 * SetEnabled, Apply and Cancel each raise the generation counter, so WorkerFinished drops results
 * of superseded requests, and FWaiting keeps at most one request behind the busy worker. Show does
 * nothing until the document's effect has begun; Apply and Cancel end it.
 */
#include "dialogs/EffectPreview.h"

#include "settings/Global.h"
#include "settings/LangText.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QLocale>
#include <QtWidgets/QProgressDialog>

#include <map>

namespace {

// Text of the progress box that Apply shows while a full picture is computed on a worker.
constexpr TTextId ComputingText{1, 9908};

// The reduced copy a worker previews from: about this many pixels.
constexpr double ReducedPixels = 1'000'000;

// Milliseconds per megapixel of the last exact run of each effect.
std::map<TEffectMode, double>& MeasuredSpeed()
{
    // Shared by every TEffectPreview. It is touched only through ReportTime and ExpectedMs, which
    // run on the calling thread; Compute never reads it.
    static std::map<TEffectMode, double> Speed;
    return Speed;
}

qint64 PixelsOf(const TBitmap32& B)
{
    // Multiplies in 64 bits because 50,000 by 50,000 pixels is 2.5e9, which would overflow int.
    return qint64(B.Width()) * B.Height();
}

} // namespace

TEffectPreview::TEffectPreview(TImageDraw& Doc, QObject* Parent) : QObject(Parent), FDoc(Doc)
{
    // Connected once; each setFuture replaces the watched future, and WorkerFinished runs on this
    // object's thread.
    connect(&FWatcher, &QFutureWatcher<TResult>::finished, this, &TEffectPreview::WorkerFinished);
}

// A worker holds only copies and never this object: one still running
// finishes on its own and its result goes nowhere.
TEffectPreview::~TEffectPreview() = default;

bool TEffectPreview::Begin()
{
    return FDoc.EffectBegin();
}

TEffectPreview::TResult TEffectPreview::Compute(quint64 Generation, TBitmap32 Work, const TEffectJob& Job,
                                                const TBitmap32& Mask, bool Reduced)
{
    // Work arrives by value, so the timed span covers only the effect itself. Exact starts true,
    // and in the reduced branch it is handed to PreviewEffectJob along with the target of about a
    // megapixel.
    QElapsedTimer Clock;
    Clock.start();
    TResult Result{Generation, {}, true, 0};
    if (Reduced) {
        Result.Bitmap = PreviewEffectJob(Work, Job, &Mask, ReducedPixels, Result.Exact);
    } else {
        RunEffectJob(Work, Job, &Mask);
        Result.Bitmap = std::move(Work);
    }
    // Nanoseconds to milliseconds: 12,500,000 ns gives 12.5.
    Result.Ms = double(Clock.nsecsElapsed()) / 1e6;
    return Result;
}

void TEffectPreview::ForgetMeasuredSpeeds()
{
    MeasuredSpeed().clear();
}

std::optional<double> TEffectPreview::ExpectedMs(const TBitmap32& Work, const TEffectJob& Job)
{
    const auto Speed = MeasuredSpeed().find(Job.Mode);
    if (Speed == MeasuredSpeed().end())
        return std::nullopt;
    // With 40 ms per megapixel measured, a 12,000,000-pixel work is expected to take 40 * 12e6 /
    // 1e6 = 480 ms.
    return Speed->second * double(PixelsOf(Work)) / 1e6;
}

bool TEffectPreview::RunsDirectly(const TBitmap32& Work, const TEffectJob& Job) const
{
    // An unmeasured effect counts as 0 ms, so its first run is direct whenever the size allows it;
    // 1024x1024 = 1,048,576 pixels fits the default. A measured 150 ms per megapixel sends even
    // that size to the worker.
    return PixelsOf(Work) <= FDirectPixels && ExpectedMs(Work, Job).value_or(0) <= DirectMs;
}

void TEffectPreview::SetEnabled(bool On)
{
    if (On == FEnabled)
        return;
    FEnabled = On;
    ++FGeneration; // whatever a worker brings now is stale
    FWaiting.reset();
    FExactShown = false;
    if (!On) {
        FDoc.EffectEnd(false);
        return;
    }
    // Shows the last job again only when the effect could begin anew and a job has already been
    // requested.
    if (FDoc.EffectBegin() && FLastJob)
        Show(*FLastJob);
}

void TEffectPreview::Show(const TEffectJob& Job)
{
    // Kept even while the preview is off, so that turning it on shows the latest choice.
    FLastJob = Job;
    if (!FEnabled || !FDoc.EffectBegun())
        return;
    ++FGeneration;
    FExactShown = false;
    const TImageDraw::TEffectWork Work = FDoc.EffectWork();
    if (RunsDirectly(Work.Bitmap, Job)) {
        TResult Result = Compute(FGeneration, Work.Bitmap, Job, FDoc.EffectMaskBmp(), false);
        ReportTime(Job, PixelsOf(Work.Bitmap), Result.Ms);
        FDoc.EffectPutWork(Result.Bitmap);
        FExactShown = true;
        Q_EMIT Shown();
        return;
    }
    // Only the newest request waits; any request already waiting is replaced.
    if (Working())
        FWaiting = Job;
    else
        StartWorker(Job);
}

void TEffectPreview::StartWorker(const TEffectJob& Job)
{
    TBitmap32 Work = FDoc.EffectWork().Bitmap;
    // An unmeasured effect counts as ReducedMs + 1 and so always takes the reduced path. At 20 ms
    // per megapixel, 12 Mpx is expected to take 240 ms, which is at most 250, so it runs in full;
    // at 30 ms per megapixel it would take 360 ms and runs reduced.
    const bool Reduced = ExpectedMs(Work, Job).value_or(ReducedMs + 1) > ReducedMs;
    FWatcher.setFuture(QtConcurrent::run(&TEffectPreview::Compute, FGeneration, std::move(Work), Job,
                                         TBitmap32(FDoc.EffectMaskBmp()), Reduced));
    FWorking = true;
    Q_EMIT WorkingChanged(true);
}

void TEffectPreview::WorkerFinished()
{
    const TResult Result = FWatcher.result();
    // Only an exact run's time is recorded, because a reduced run does not measure the cost of the
    // full picture.
    if (Result.Exact && FLastJob)
        ReportTime(*FLastJob, PixelsOf(Result.Bitmap), Result.Ms);
    // The result reaches the picture only if no newer request came, the preview is still on, and
    // the effect is still begun.
    if (Result.Generation == FGeneration && FEnabled && FDoc.EffectBegun()) {
        FDoc.EffectPutWork(Result.Bitmap);
        FExactShown = Result.Exact;
        Q_EMIT Shown();
    }
    if (FWaiting) {
        const TEffectJob Next = *FWaiting;
        FWaiting.reset();
        if (FEnabled && FDoc.EffectBegun()) {
            // Returns without clearing FWorking, so no WorkingChanged(false) is sent between two
            // back-to-back workers.
            StartWorker(Next);
            return;
        }
    }
    FWorking = false;
    Q_EMIT WorkingChanged(false);
}

void TEffectPreview::Apply(const TEffectJob& Job, QWidget* ProgressOwner)
{
    FWaiting.reset();
    ++FGeneration; // a preview still computing is stale now
    if (!FDoc.EffectBegun() && !FDoc.EffectBegin())
        return;
    // Recomputes unless the picture already shows the exact result of this very job.
    const bool Exact = FExactShown && FLastJob && *FLastJob == Job;
    FLastJob = Job;
    if (!Exact) {
        const TImageDraw::TEffectWork Work = FDoc.EffectWork();
        if (RunsDirectly(Work.Bitmap, Job)) {
            const TResult Result = Compute(FGeneration, Work.Bitmap, Job, FDoc.EffectMaskBmp(), false);
            ReportTime(Job, PixelsOf(Work.Bitmap), Result.Ms);
            FDoc.EffectPutWork(Result.Bitmap);
        } else {
            // The window stays painted and answers while the full picture
            // is computed; the modal progress box keeps input away from it.
            QProgressDialog Progress(LangText(ComputingText), QString(), 0, 0, ProgressOwner);
            Progress.setWindowModality(Qt::ApplicationModal);
            // There is no cancel button, so the full computation cannot be abandoned halfway; the
            // box appears only if the work outlasts 200 ms.
            Progress.setMinimumDuration(200);
            Progress.setCancelButton(nullptr);
            QEventLoop Loop;
            QFutureWatcher<TResult> Full;
            connect(&Full, &QFutureWatcher<TResult>::finished, &Loop, &QEventLoop::quit);
            Full.setFuture(QtConcurrent::run(&TEffectPreview::Compute, FGeneration, Work.Bitmap, Job,
                                             TBitmap32(FDoc.EffectMaskBmp()), false));
            // When the future has already finished, the local loop is not entered.
            if (!Full.isFinished())
                Loop.exec();
            const TResult Result = Full.result();
            ReportTime(Job, PixelsOf(Work.Bitmap), Result.Ms);
            FDoc.EffectPutWork(Result.Bitmap);
        }
    }
    FExactShown = true;
    FDoc.SetEffectGeometryJob(Job);
    // The geometry job is set before EffectEnd(true) commits the result.
    FDoc.EffectEnd(true);
}

void TEffectPreview::Cancel()
{
    FWaiting.reset();
    ++FGeneration;
    FExactShown = false;
    FDoc.EffectEnd(false);
}

void TEffectPreview::ReportTime(const TEffectJob& Job, qint64 Pixels, double Ms)
{
    // Skips empty works to avoid dividing by zero. 480 ms on 12,000,000 pixels is stored as 40 ms
    // per megapixel.
    if (Pixels > 0)
        MeasuredSpeed()[Job.Mode] = Ms * 1e6 / double(Pixels);
    if (TimingMode)
        FDoc.SetTimeString(QLocale().toString(Ms, 'f', 2) + QStringLiteral(" ms"));
}
