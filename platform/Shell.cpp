/*
 * Decides for a name whether it is a link, a program or a document. Links and files that are not
 * programs go to QDesktopServices. Programs, found by path or through PATH, start detached with
 * their parameters split. A file counts as a program only when IsProgramFile accepts it.
 */
#include "platform/Shell.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace ka {

namespace {

bool IsLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

// The absolute path of the program FileName names; empty when it names none.
QString ProgramPath(const QString& FileName)
{
    // A bare name that is no file in the current directory is looked up in PATH, so "gimp" goes
    // through findExecutable, while "./gimp", or a "gimp" present here, is taken as given.
    const bool bareName = !FileName.contains(u'/') && !QFileInfo::exists(FileName);
    const QString path = bareName ? QStandardPaths::findExecutable(FileName) : FileName;
    // An absolute path also keeps QProcess from searching PATH itself.
    return !path.isEmpty() && IsProgramFile(path) ? QFileInfo(path).absoluteFilePath() : QString();
}

std::optional<qint64> OpenWithDesktop(const QUrl& url)
{
    if (!QDesktopServices::openUrl(url))
        return std::nullopt;
    // 0 marks a start handed to the desktop, whose process id is not known here.
    return 0;
}

} // namespace

bool IsProgramFile(const QString& FileName)
{
    const QFileInfo info(FileName);
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    // The first four bytes must be the ELF magic, or must start with "#!"; a file shorter than
    // that fails both tests.
    return head == "\x7f" "ELF" || head.startsWith("#!");
}

std::optional<qint64> RunProgram(const QString& FileName, const QString& Params)
{
    const QUrl url(FileName);
    if (IsLink(url))
        return OpenWithDesktop(url);

    const QString program = ProgramPath(FileName);
    if (!program.isEmpty()) {
        qint64 pid = 0;
        if (!QProcess::startDetached(program, QProcess::splitCommand(Params), QString(), &pid))
            return std::nullopt;
        return pid;
    }
    // What is not a program is opened by its absolute path with the desktop's application, if it
    // exists; anything else fails.
    if (FileName.isEmpty() || !QFileInfo::exists(FileName))
        return std::nullopt;
    return OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath()));
}

} // namespace ka
