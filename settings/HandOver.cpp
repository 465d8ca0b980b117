/*
 * Checks text handed in from outside before it is used. A picture path must be absolute, bounded
 * in length, free of NUL and name an existing regular file, and a caller id must fit an int.
 * Command-line arguments are dropped whole when the first one's bytes would not survive as text.
 */
#include "settings/HandOver.h"

#include "common/KaFileUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <limits>

bool IsWellFormedHandOverPath(const QString& Path)
{
    return !Path.isEmpty() && Path.size() <= MaxHandOverPathLength && !Path.contains(QChar(0)) &&
           QFileInfo(Path).isAbsolute();
}

bool IsAcceptableHandOverPath(const QString& Path)
{
    return IsWellFormedHandOverPath(Path) && QFileInfo(Path).isFile();
}

std::optional<int> ParseCallerId(const QString& Text)
{
    bool ok = false;
    const int id = Text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

std::optional<int> ParseCallerId(qint64 Value)
{
    // A value outside int's range, such as 2^31, gives nothing rather than a wrapped id.
    if (Value < std::numeric_limits<int>::min() || Value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(Value);
}

QStringList CommandLineArguments(int Argc, const char* const* Argv, QString& Refused)
{
    QStringList Args;
    for (int i = 1; i < Argc; ++i)
        Args << QFile::decodeName(Argv[i]);
    if (Argc > 1 && !ka::KeepsFileNameBytes(QByteArray(Argv[1]))) {
        Refused = Args.first();
        return {};
    }
    return Args;
}
