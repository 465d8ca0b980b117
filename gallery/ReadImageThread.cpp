#include "gallery/ReadImageThread.h"

#include <QtCore/QMutexLocker>

TReadImageThread::TReadImageThread(TMaker Maker, QObject* Parent)
    : QThread(Parent)
    , FMaker(std::move(Maker))
{
    static const int registered = qRegisterMetaType<TThumbResult>();
    Q_UNUSED(registered);
    start(QThread::LowPriority);
}

TReadImageThread::~TReadImageThread()
{
    Stop();
}

void TReadImageThread::Post(const TThumbJob& Job)
{
    const QMutexLocker lock(&FLock);
    FJob = Job;
    FWake.wakeOne();
}

void TReadImageThread::Stop()
{
    {
        const QMutexLocker lock(&FLock);
        requestInterruption();
        FJob.reset();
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
            while (!FJob && !isInterruptionRequested())
                FWake.wait(&FLock);
            if (isInterruptionRequested())
                return;
            job = std::move(*FJob);
            FJob.reset();
        }
        TThumbResult result;
        try {
            result = FMaker(job);
        } catch (const std::exception&) {
            result.Job = job;
            result.Error = true;
        }
        if (isInterruptionRequested())
            return;
        Q_EMIT Done(result);
    }
}
