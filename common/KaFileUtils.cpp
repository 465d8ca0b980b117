/*
 * Answers questions about files by name: their name parts, the name a save should use, the plain
 * files in a folder, and their sizes, times and version. Each question goes through QFileInfo,
 * QDir or QFile, and no state is kept between calls. SetFileAside is the one function that changes
 * the disk: it asks FileAsideName for a free name, renames the file, and looks again when that
 * name is taken in the meantime. Failures come back as an empty or null result, -1 or nullopt. The
 * exceptions are EnsureExtension, which throws std::out_of_range for a bad index, and
 * SetFileAside, which throws EInOutError.
 */
#include "common/KaFileUtils.h"

#include "common/KaErrors.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <stdexcept>

namespace ka {

QString NameWithoutExt(const QString& FileName)
{
    return QFileInfo(FileName).completeBaseName();
}

QString ExtWithoutDot(const QString& FileName)
{
    return QFileInfo(FileName).suffix();
}

QString EnsureExtension(const QString& FileName, const QString& Filters, int FilterIndex, const QString& DefaultExt)
{
    // Entries are not trimmed, so "jpg, png" gives " png" at index 1. With "jpg,png" and index 1,
    // the name "a" becomes "a.png".
    const QStringList entries = Filters.split(u',');
    if (FilterIndex < 0 || FilterIndex >= entries.size())
        throw std::out_of_range("filter index " + std::to_string(FilterIndex) + " outside the filter list");
    const QString& entry = entries[FilterIndex];
    if (entry == u"*") {
        // Only the name counts: a dot in a folder name is not an extension.
        if (QFileInfo(FileName).fileName().contains(u'.') || DefaultExt.isEmpty())
            return FileName;
        // With DefaultExt "txt", "dir.x/name" becomes "dir.x/name.txt", while "dir/name.tar" is
        // kept as it is.
        return FileName + u'.' + DefaultExt;
    }
    const QString ext = u'.' + entry;
    return FileName.endsWith(ext) ? FileName : FileName + ext;
}

std::optional<QStringList> ListFiles(const QString& Folder, const QString& Ext, bool WithPath)
{
    const QFileInfo folderInfo(Folder);
    // A folder that can be read but not entered (no execute right) cannot give its entries, so it
    // counts as unlistable too.
    if (!folderInfo.isDir() || !folderInfo.isReadable() || !folderInfo.isExecutable())
        return std::nullopt;
    // "*" stands for every file, also those without a dot.
    const QStringList filter{Ext == u"*" ? QStringLiteral("*") : QStringLiteral("*.") + Ext};
    const QStringList names = QDir(Folder).entryList(filter, QDir::Files, QDir::Name);
    if (!WithPath)
        return names;
    // The separator is added only when it is missing, so "pics/" and "pics" both give
    // "pics/a.png".
    const QString prefix = Folder.endsWith(u'/') ? Folder : Folder + u'/';
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names)
        paths.append(prefix + name);
    return paths;
}

bool KeepsFileNameBytes(const QByteArray& Name)
{
    return QFile::encodeName(QFile::decodeName(Name)) == Name;
}

std::int64_t FileSizeOf(const QString& FileName)
{
    const QFileInfo info(FileName);
    // isFile follows a link to its target, so a link to a file gives the target's size, and a
    // folder gives -1.
    return info.isFile() ? info.size() : -1;
}

QDateTime FileTimeOf(const QString& FileName, TFileTimeKind Kind)
{
    const QFileInfo info(FileName);
    if (!info.isFile() || !info.isReadable())
        return {};
    switch (Kind) {
    case TFileTimeKind::ftCreation: {
        const QDateTime birth = info.birthTime();
        return birth.isValid() ? birth : info.metadataChangeTime();
    }
    case TFileTimeKind::ftLastAccess:
        return info.lastRead();
    case TFileTimeKind::ftLastWrite:
        return info.lastModified();
    }
    return {};
}

QDateTime FileDateOf(const QString& FileName, TFileTimeKind Kind)
{
    const QDateTime time = FileTimeOf(FileName, Kind);
    return time.isValid() ? time : QDateTime(QDate(2001, 1, 1), QTime(0, 0));
}

QString FileVersionString(const QString& FileName)
{
    // applicationFilePath needs a running QCoreApplication, so without one no file is taken for
    // this program.
    if (!QCoreApplication::instance())
        return {};
    const QString file = QFileInfo(FileName).canonicalFilePath();
    // Both paths are canonical, so a link or a relative path to the running executable still
    // matches. A missing file gives an empty path and so no version.
    if (file.isEmpty() || file != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return {};
    return QCoreApplication::applicationVersion();
}

QString FileAsideName(const QString& FileName)
{
    const QString first = FileName + QStringLiteral(".old");
    QString name = first;
    // QFileInfo::exists follows links and is false for a link that leads nowhere, so isSymLink is
    // checked as well. A dangling "a.dat.old" link therefore also moves the name on to
    // "a.dat.old-2".
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = first + u'-' + QString::number(n);
    return name;
}

QString SetFileAside(const QString& FileName)
{
    // QFile::rename never replaces its target; another program may take a
    // free name between the look and the rename, so look again.
    for (int tries = 0; tries < 100; ++tries) {
        const QString aside = FileAsideName(FileName);
        QFile file(FileName);
        if (file.rename(aside))
            return aside;
        // A failed rename while the chosen name is still free is a real refusal, so it is reported
        // at once. When the name has appeared meanwhile, the loop picks the next free one, up to
        // 100 times.
        if (!QFileInfo::exists(aside))
            throw EInOutError("cannot rename \"" + FileName.toStdString() + "\": " + file.errorString().toStdString());
    }
    throw EInOutError("cannot find a free name to keep \"" + FileName.toStdString() + "\" aside");
}

} // namespace ka
