#include "cli/PrivateFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace cli {

QString PrivateFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/quillet-cli-") + QString::number(::getuid());
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), 0700); // fails harmlessly when it exists; checked below
    struct stat info {};
    // lstat: a symbolic link planted in its place is not followed.
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return {};
    if ((info.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return {};
    return folder;
}

} // namespace cli
