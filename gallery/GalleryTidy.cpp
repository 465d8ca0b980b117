#include "gallery/GalleryTidy.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <cerrno>
#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace gallery {

namespace {

// A copy is written within moments; a minute-old one of a dead process is
// certainly abandoned, even when its number was given to another process.
constexpr qint64 StaleAfterSeconds = 60;

bool ProcessIsGone(qint64 Pid)
{
    return Pid > 0 && Pid != qint64(getpid()) && ::kill(pid_t(Pid), 0) != 0 && errno == ESRCH;
}

} // namespace

int RemoveStaleStagedFiles(const QString& Folder)
{
    static const QRegularExpression staged(u"^\\.staged-([0-9]{1,9})-"_s);
    const QDateTime oldest = QDateTime::currentDateTime().addSecs(-StaleAfterSeconds);
    int removed = 0;
    const QFileInfoList entries = QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const auto match = staged.match(entry.fileName());
        if (match.hasMatch() && !entry.isSymLink() && entry.ownerId() == getuid() && entry.lastModified() < oldest &&
            ProcessIsGone(match.captured(1).toLongLong()) && QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace gallery
