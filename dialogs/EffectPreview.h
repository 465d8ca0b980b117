#pragma once
// TEffectPreview: the live preview of an effect dialog on the document,
// which never holds the window up.
//
// A work that computes quickly runs at once on the window's thread. A
// larger one is handed to a worker as a copy shrunk to about a megapixel;
// the result comes back enlarged and is shown while the user goes on
// choosing. Shrinking and enlarging cost a good part of a second on 12
// megapixels, so an effect that an earlier run showed to be quicker than
// that is computed in full on the worker instead. Every request takes a new generation number and a result of an
// older one is dropped, so only the latest choice reaches the picture; a
// request made while the worker is busy waits for it and replaces any
// request waiting before it. OK computes the full picture (on the worker,
// behind a progress box) unless the picture already shows it exactly.
//
// The worker gets copies of the work and of the overlay picture and never
// touches the document.

#include "document/EffectJob.h"
#include "document/ImageDraw.h"

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>

#include <optional>

class QWidget;

class TEffectPreview : public QObject {
    Q_OBJECT
public:
    // Works up to this many pixels run at once, unless an earlier run of
    // the same effect says they would take more than DirectMs.
    static constexpr qint64 DefaultDirectPixels = 1'049'088;
    static constexpr double DirectMs = 100;
    static constexpr double ReducedMs = 250;

    explicit TEffectPreview(TImageDraw& Doc, QObject* Parent = nullptr);
    ~TEffectPreview() override;

    // The document's EffectBegin; false when the effect has nothing to act on.
    bool Begin();
    // The preview box: off gives the picture back, on begins again and
    // shows the last job.
    void SetEnabled(bool On);
    bool Enabled() const { return FEnabled; }
    // Shows Job on the picture while the preview is on.
    void Show(const TEffectJob& Job);
    // OK: the full result of Job, applied as one undo step. ProgressOwner
    // parents the progress box shown while a large picture is computed.
    void Apply(const TEffectJob& Job, QWidget* ProgressOwner);
    // Cancel: the picture as it was.
    void Cancel();

    // The picture shows the exact result of the last job.
    bool ShowsExactResult() const { return FExactShown; }
    // A worker is computing, or its result has not arrived yet.
    bool Working() const { return FWorking; }
    // For tests: works above Pixels go to the worker; no effect has been
    // measured yet.
    void SetDirectPixels(qint64 Pixels) { FDirectPixels = Pixels; }
    static void ForgetMeasuredSpeeds();

Q_SIGNALS:
    // A preview reached the picture.
    void Shown();
    // A worker started (true) or every requested preview is done (false).
    void WorkingChanged(bool Working);

private:
    struct TResult {
        quint64 Generation = 0;
        TBitmap32 Bitmap;
        bool Exact = false;
        double Ms = 0;
    };
    static TResult Compute(quint64 Generation, TBitmap32 Work, const TEffectJob& Job, const TBitmap32& Mask,
                           bool Reduced);
    // What an earlier exact run of the job's effect says Work would take;
    // none before one was measured.
    static std::optional<double> ExpectedMs(const TBitmap32& Work, const TEffectJob& Job);
    bool RunsDirectly(const TBitmap32& Work, const TEffectJob& Job) const;
    void StartWorker(const TEffectJob& Job);
    void WorkerFinished();
    // The measured time of a full computation: kept per effect to choose
    // the way of the next run, and shown in the diagnostic timing.
    void ReportTime(const TEffectJob& Job, qint64 Pixels, double Ms);

    TImageDraw& FDoc;
    qint64 FDirectPixels = DefaultDirectPixels;
    bool FEnabled = true;
    std::optional<TEffectJob> FLastJob;
    // Waits for the busy worker; shown when it is done.
    std::optional<TEffectJob> FWaiting;
    quint64 FGeneration = 0;
    bool FExactShown = false;
    bool FWorking = false;
    QFutureWatcher<TResult> FWatcher;
};
