/*
 * Renders the pane's previews on a low-priority worker thread, one job at a time. The item list,
 * the finished previews and the done flags stay on this object's thread. PostNext picks the next
 * item that is not done, giving the shown tab first turn, and queues its render to the worker
 * object. The worker queues Finished back here. SetItems and SetPicture raise the generation, so
 * Finished drops any result of an older list or picture. FJobOut limits the queue to a single job
 * out; each Finished posts the next one.
 */
#include "editor/PreviewQueue.h"

TPreviewQueue::TPreviewQueue(QObject* Parent)
    : QObject(Parent), FWorker(std::make_unique<QObject>())
{
    // The worker is moved before the thread starts, so every call queued to it runs in that
    // thread's event loop.
    FWorker->moveToThread(&FThread);
    FThread.start(QThread::LowPriority);
}

TPreviewQueue::~TPreviewQueue()
{
    // The job in hand finishes; its result, queued to this object, goes
    // with it.
    FThread.quit();
    FThread.wait();
}

void TPreviewQueue::SetItems(std::vector<TItem> Items, int BoxWidth, int BoxHeight)
{
    // A job already out keeps its old generation, so Finished throws its result away.
    ++FGeneration;
    FItems = std::move(Items);
    FBoxWidth = BoxWidth;
    FBoxHeight = BoxHeight;
    // Every preview goes blank and undone, so all items are rendered again.
    FPreviews.assign(FItems.size(), TBitmap32());
    FDone.assign(FItems.size(), false);
    PostNext();
}

void TPreviewQueue::SetPicture(const TBitmap32& Thumb)
{
    // The same pixels again (copies share them until one is written to):
    // the previews already show them.
    const bool Same = Thumb.Width() == FThumb.Width() && Thumb.Height() == FThumb.Height()
                      && (Thumb.Empty() || Thumb.ScanLine(0) == std::as_const(FThumb).ScanLine(0));
    // The skip needs items in place and a generation above 0, so a first picture is never skipped,
    // even if it matches the empty FThumb.
    if (Same && !FItems.empty() && FGeneration > 0)
        return;
    ++FGeneration;
    FThumb = Thumb;
    // Only picture-based items lose their previews. Another item whose job was out when the
    // generation rose stays undone, so it is simply posted again.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Job.FromPicture) {
            FPreviews[i] = TBitmap32();
            FDone[i] = false;
        }
    PostNext();
}

void TPreviewQueue::SetShownTab(int Tab)
{
    FShownTab = Tab;
    // A job already out is not cancelled; the new tab only decides the next pick.
    PostNext();
}

bool TPreviewQueue::AllDone() const
{
    // An outdated job still out keeps this false, even when every item is done.
    return NextIndex() < 0 && !FJobOut;
}

int TPreviewQueue::NextIndex() const
{
    // The first undone item of the shown tab wins; otherwise the first undone item of any tab. For
    // example, with tab 1 shown and undone items on tabs 0 and 1 in that order, the item on tab 1
    // comes back. When every item is done, the result is -1.
    int Other = -1;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (FDone[i])
            continue;
        if (FItems[i].Tab == FShownTab)
            return int(i);
        if (Other < 0)
            Other = int(i);
    }
    return Other;
}

void TPreviewQueue::PostNext()
{
    // Finished clears the flag and calls back here, so jobs run in a chain.
    if (FJobOut)
        return;
    const int Index = NextIndex();
    if (Index < 0)
        return;
    // Nothing the worker gets is shared with this thread.
    TBitmap32 Thumb = FThumb;
    Thumb.Unshare();
    ka::TPaneThumbJob Job = FItems[Index].Job;
    Job.Picture.Unshare();
    // The flag is set before posting, so calls made before Finished cannot post a second job.
    FJobOut = true;
    QMetaObject::invokeMethod(
        FWorker.get(),
        [this, Thumb = std::move(Thumb), Job = std::move(Job), Index, Generation = FGeneration, W = FBoxWidth,
         H = FBoxHeight] {
            TBitmap32 Preview;
            try {
                Preview = ka::RenderPaneThumb(Thumb, Job, W, H);
            } catch (...) {
                // A preview that fails stays blank; the pane goes on.
            }
            // The result is queued to this object, so Finished runs on the thread that owns
            // FItems.
            QMetaObject::invokeMethod(
                this, [this, Generation, Index, Preview = std::move(Preview)] { Finished(Generation, Index, Preview); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void TPreviewQueue::Finished(unsigned Generation, int Index, const TBitmap32& Preview)
{
    // The flag is cleared for stale results too, or the queue would stop.
    FJobOut = false;
    // Only a result of the current generation is stored. The index is checked against the list as
    // well.
    if (Generation == FGeneration && Index < int(FItems.size())) {
        FPreviews[Index] = Preview;
        FDone[Index] = true;
        Q_EMIT PreviewReady(Index);
    }
    // After a dropped result, the same index is usually picked again, now for the current
    // generation.
    PostNext();
}
