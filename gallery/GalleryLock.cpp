#include "gallery/GalleryLock.h"

#include "common/KaErrors.h"
#include "gallery/GalleryLayout.h"

#include <QtCore/QDir>

TGalleryLock::TGalleryLock(const QString& Folder, int TimeoutMs) : FLock(gallery::LockFile(Folder))
{
    if (!QDir().mkpath(Folder) || !FLock.tryLock(TimeoutMs))
        throw EInOutError(QStringLiteral("cannot lock the gallery \"%1\": %2")
                              .arg(Folder, FLock.error() == QLockFile::LockFailedError
                                               ? QStringLiteral("another program keeps it busy")
                                               : QStringLiteral("its lock file cannot be written"))
                              .toStdString());
}
