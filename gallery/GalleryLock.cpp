#include "gallery/GalleryLock.h"

#include "common/KaErrors.h"
#include "gallery/GalleryLayout.h"

#include <QtCore/QDir>

TGalleryLock::TGalleryLock(const QString& Folder, int TimeoutMs) : FLock(gallery::LockFile(Folder))
{
    // The lock of a process that died is taken over at once; only a lock
    // kept this long by a live one (another machine sharing the folder) is
    // taken as left behind.
    FLock.setStaleLockTime(5 * 60 * 1000);
    if (!QDir().mkpath(Folder) || !FLock.tryLock(TimeoutMs))
        throw EInOutError(QStringLiteral("cannot lock the gallery \"%1\": %2")
                              .arg(Folder, FLock.error() == QLockFile::LockFailedError
                                               ? QStringLiteral("another program keeps it busy")
                                               : QStringLiteral("its lock file cannot be written"))
                              .toStdString());
}
