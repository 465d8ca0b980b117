/*
 * Takes an exclusive flock on the gallery's lock file, creating the folder and file when needed,
 * and holds it until the object is destroyed. The constructor checks that the path is a regular
 * file before and after opening it, then retries a non-blocking lock every 50 ms until the
 * timeout, throwing EInOutError with the reason on any failure.
 */
#include "gallery/GalleryLock.h"

#include "common/KaErrors.h"
#include "gallery/GalleryLayout.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int RetryMs = 50;

QString SystemReason(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

// What a lock file that is no regular file is instead.
QString KindOf(mode_t Mode)
{
    if (S_ISDIR(Mode))
        return u"a folder"_s;
    if (S_ISLNK(Mode))
        return u"a symbolic link"_s;
    if (S_ISFIFO(Mode))
        return u"a FIFO"_s;
    if (S_ISSOCK(Mode))
        return u"a socket"_s;
    return u"a device"_s;
}

} // namespace

TGalleryLock::TGalleryLock(const QString& Folder, int TimeoutMs)
{
    const QString file = gallery::LockFile(Folder);
    // A constructor that throws runs no destructor, so the handle is closed here before throwing.
    const auto fail = [&](const QString& Why) {
        if (FHandle >= 0)
            ::close(FHandle);
        throw EInOutError(u"cannot lock the gallery \"%1\": %2"_s.arg(Folder, Why).toStdString());
    };
    if (!QDir().mkpath(Folder))
        fail(u"the folder cannot be created"_s);
    const QByteArray name = QFile::encodeName(file);
    // Only a regular file is opened, without waiting and without following
    // a link: opening a FIFO of that name would wait for a writer for ever.
    const auto refuseOther = [&](mode_t Mode) {
        fail(u"its lock file \"%1\" is %2, not a regular file; remove it"_s.arg(file, KindOf(Mode)));
    };
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        refuseOther(info.st_mode);
    // O_NOFOLLOW makes opening a symbolic link fail, and the lstat that follows then reports what
    // the name is.
    FHandle = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (FHandle < 0) {
        const int error = errno;
        if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            refuseOther(info.st_mode);
        fail(u"its lock file \"%1\" cannot be created: %2"_s.arg(file, SystemReason(error)));
    }
    // The path may be replaced between lstat and open, so the opened handle itself is checked
    // again.
    if (::fstat(FHandle, &info) != 0 || !S_ISREG(info.st_mode))
        refuseOther(info.st_mode);

    const QDeadlineTimer deadline(TimeoutMs);
    // With the default 30000 ms timeout this is about 600 attempts; a busy or interrupted lock is
    // retried, and any other error fails at once.
    while (::flock(FHandle, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            fail(u"its lock file \"%1\" cannot be locked: %2"_s.arg(file, SystemReason(errno)));
        if (deadline.hasExpired())
            fail(u"another program keeps it busy (it holds \"%1\")"_s.arg(file));
        QThread::msleep(RetryMs);
    }
}

TGalleryLock::~TGalleryLock()
{
    ::close(FHandle); // releases the lock
}
