/*
 * Runs thumbnail jobs on a low-priority worker thread that the constructor starts. Post replaces
 * the pending queue under FLock and wakes the loop. run takes jobs from the front one at a time,
 * calls FMaker outside the lock, and emits Done for each result. Stop, which the destructor also
 * calls, requests interruption and clears the queue under the lock, then waits for run to return.
 */
#include "gallery/ReadImageThread.h"

#include <QtCore/QMutexLocker>

TReadImageThread::TReadImageThread(TMaker Maker, QObject* Parent)
    : QThread(Parent)
    , FMaker(std::move(Maker))
{
    // The function-local static registers TThumbResult only once per process, so Done can carry it
    // across threads.
    static const int registered = qRegisterMetaType<TThumbResult>();
    Q_UNUSED(registered);
    start(QThread::LowPriority);
}

TReadImageThread::~TReadImageThread()
{
    Stop();
}

void TReadImageThread::Post(std::vector<TThumbJob> Jobs)
{
    const QMutexLocker lock(&FLock);
    FJobs.assign(std::make_move_iterator(Jobs.begin()), std::make_move_iterator(Jobs.end()));
    FWake.wakeOne();
}

void TReadImageThread::Stop()
{
    {
        const QMutexLocker lock(&FLock);
        // Setting the request while holding FLock means run cannot miss it between its check and
        // its wait.
        requestInterruption();
        FJobs.clear();
        FWake.wakeOne();
    }
    wait();
}

void TReadImageThread::run()
{
    for (;;) {
        TThumbJob job;
        {
            QMutexLocker lock(&FLock);
            // The loop re-checks after each wake, because a wake can come with no job and no stop
            // request.
            while (FJobs.empty() && !isInterruptionRequested())
                FWake.wait(&FLock);
            if (isInterruptionRequested())
                return;
            job = std::move(FJobs.front());
            FJobs.pop_front();
        }
        TThumbResult result;
        // An exception from the maker becomes a result marked Error for the same job.
        try {
            result = FMaker(job);
        } catch (const std::exception&) {
            result.Job = job;
            result.Error = true;
        }
        // A result finished after Stop is dropped and never emitted.
        if (isInterruptionRequested())
            return;
        Q_EMIT Done(result);
    }
}
