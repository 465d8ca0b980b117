#pragma once
// The gallery's thumbnail reader: a lower-priority thread that makes one
// thumbnail at a time. The window hands it a job; the result comes back
// through Done, a signal delivered on the receiver's (user-interface)
// thread, where the window takes it in and hands out the next job. The
// thread never touches the gallery's tables.

#include "gallery/GalleryThumbnail.h"

#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <functional>
#include <optional>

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

    // The next job; one handed earlier and not started yet is replaced.
    void Post(const TThumbJob& Job);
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
    std::optional<TThumbJob> FJob;
};
