#include "common/ProgramFilesDir.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

// QUILLET_DATA_FROM_BIN, set by the build, is the data folder relative to
// the executables' folder as the install rules lay them out
// ("../share/quillet").

namespace ka {

QString ProgramFilesDir(const QString& ExecutableDir)
{
    const QDir exeDir(ExecutableDir);
    const QString installed = exeDir.filePath(QStringLiteral(QUILLET_DATA_FROM_BIN));
    const bool useInstalled =
        !QFileInfo(exeDir.filePath(QStringLiteral("Media"))).isDir() && QFileInfo(installed).isDir();
    const QString dir = QDir::cleanPath(useInstalled ? installed : ExecutableDir);
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace ka
