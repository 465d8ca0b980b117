#include "gallery/GalleryLock.h"

#include "common/KaErrors.h"
#include "gallery/GalleryLayout.h"

#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace {

// How long one attempt waits before a lock that names no owner is looked at.
constexpr int AttemptMs = 250;
// A process killed while it created its lock leaves a file naming no owner.
// Nobody takes this long to write the few bytes it names an owner with.
constexpr qint64 OwnerlessStaleMs = 2000;

bool IsOwnerlessAndStale(const QLockFile& Lock, const QString& File)
{
    qint64 Pid = 0;
    QString Host;
    QString App;
    const QFileInfo Info(File);
    return Info.exists() && !Lock.getLockInfo(&Pid, &Host, &App) &&
           Info.lastModified().msecsTo(QDateTime::currentDateTime()) > OwnerlessStaleMs;
}

} // namespace

TGalleryLock::TGalleryLock(const QString& Folder, int TimeoutMs) : FLock(gallery::LockFile(Folder))
{
    // The lock of a process that died is taken over at once; only a lock
    // kept this long by a live one (another machine sharing the folder) is
    // taken as left behind.
    FLock.setStaleLockTime(5 * 60 * 1000);
    bool Locked = QDir().mkpath(Folder);
    if (Locked) {
        const QDeadlineTimer Deadline(TimeoutMs);
        while (!(Locked = FLock.tryLock(int(std::min<qint64>(AttemptMs, Deadline.remainingTime())))) &&
               FLock.error() == QLockFile::LockFailedError && !Deadline.hasExpired())
            if (IsOwnerlessAndStale(FLock, gallery::LockFile(Folder)))
                FLock.removeStaleLockFile();
    }
    if (!Locked)
        throw EInOutError(QStringLiteral("cannot lock the gallery \"%1\": %2")
                              .arg(Folder, FLock.error() == QLockFile::LockFailedError
                                               ? QStringLiteral("another program keeps it busy")
                                               : QStringLiteral("its lock file cannot be written"))
                              .toStdString());
}
