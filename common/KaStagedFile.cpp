#include "common/KaStagedFile.h"

#include "common/KaErrors.h"
#include "common/KaStrUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace ka {

TStagedFile::TStagedFile(const QString& Target, TWriteTarget Kind)
    : FTarget(Target), FKind(Kind)
{
    // A user's file behind a link is replaced where the link leads, so it is
    // staged there (a rename cannot cross file systems), and a link to
    // something a save must not replace is refused before anything is written.
    const QString folder =
        QFileInfo(Kind == TWriteTarget::wtUserFile ? SaveTargetOf(Target, Kind) : Target).absolutePath();
    FFile.setFileName(folder + u"/.staged-%1-%2"_s.arg(QCoreApplication::applicationPid())
                                   .arg(RandomText(12, rkDigits | rkSmall)));
    // A new file of our own: never one that someone put under that name.
    errno = 0;
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        ThrowWriteError(FTarget, errno, FFile.errorString());
}

TStagedFile::~TStagedFile()
{
    if (!FDone)
        QFile::remove(FFile.fileName());
}

void TStagedFile::Write(QByteArrayView Bytes)
{
    const char* data = Bytes.data();
    qsizetype left = Bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(FFile.handle(), data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A short write is written again so that the system says why.
        if (n <= 0)
            ThrowWriteError(FTarget, n < 0 ? errno : 0);
        data += n;
        left -= n;
    }
}

void TStagedFile::CommitAs(const QString& Target)
{
    if (FFile.error() != QFileDevice::NoError)
        ThrowWriteError(Target, 0, FFile.errorString());
    // A disk that fills up late says so here, not after the rename.
    if (::fsync(FFile.handle()) != 0 && errno != EINVAL && errno != EROFS)
        ThrowWriteError(Target, errno);
    FFile.close();
    const QString final = SaveTargetOf(Target, FKind);
    // A replaced file keeps who may read it; a replaced link gives nothing.
    struct stat info {};
    if (::lstat(QFile::encodeName(final).constData(), &info) == 0 && S_ISREG(info.st_mode))
        ::chmod(QFile::encodeName(FFile.fileName()).constData(), info.st_mode & 07777);
    if (std::rename(QFile::encodeName(FFile.fileName()).constData(), QFile::encodeName(final).constData()) != 0)
        ThrowWriteError(Target, errno);
    FDone = true;
}

} // namespace ka
