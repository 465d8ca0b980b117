#pragma once
// The gallery's thumbnail reader: a lower-priority thread that makes one
// thumbnail at a time, in the order asked. The window hands it the list of
// thumbnails the shown category lacks; each result comes back through Done,
// a signal delivered on the receiver's (user-interface) thread. Handing the
// whole list at once spares a round trip between the threads per picture,
// which on a busy machine costs more than reading a cached thumbnail. The
// thread never touches the gallery's tables.

#include "gallery/GalleryThumbnail.h"

#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <deque>
#include <functional>
#include <vector>

class TReadImageThread : public QThread {
    Q_OBJECT
public:
    using TMaker = std::function<TThumbResult(const TThumbJob&)>;

    // Maker runs on the thread (MakeGalleryThumbnail with a cache, or a
    // stand-in in tests). The thread starts at once.
    explicit TReadImageThread(TMaker Maker, QObject* Parent = nullptr);
    // Stops the thread (see Stop).
    ~TReadImageThread() override;
    TReadImageThread(const TReadImageThread&) = delete;
    TReadImageThread& operator=(const TReadImageThread&) = delete;

    // The jobs to do next, in order; those handed earlier and not started
    // yet are dropped.
    void Post(std::vector<TThumbJob> Jobs);
    // Asks the thread to end and waits until it has: a thumbnail being made
    // is finished and dropped, nothing is delivered afterwards.
    void Stop();

Q_SIGNALS:
    void Done(const TThumbResult& Result);

protected:
    void run() override;

private:
    TMaker FMaker;
    QMutex FLock;
    QWaitCondition FWake;
    std::deque<TThumbJob> FJobs;
};
