#pragma once
// File names, folder listings and file facts. Paths use "/".

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>

namespace ka {

// "pics/a.b.png" -> "a.b"; ExtWithoutDot gives "png". A name without a dot
// has an empty extension.
QString NameWithoutExt(const QString& FileName);
QString ExtWithoutDot(const QString& FileName);

// The name a save dialog should write to. Filters lists one extension per
// filter of the dialog, comma-separated ("jpg,png,gif,bmp"); FilterIndex
// picks one (0 = the first; out of range throws std::out_of_range).
// - An extension entry: appended with a dot unless the name already ends
//   with exactly "." + entry (case counts: "A.JPG" becomes "A.JPG.jpg").
// - The entry "*" (any file): DefaultExt is appended only when the file
//   name itself has no dot and DefaultExt is not empty.
QString EnsureExtension(const QString& FileName, const QString& Filters, int FilterIndex, const QString& DefaultExt);

// The plain files of Folder whose names match "*." + Ext (case-insensitive,
// "*" for every file), sorted by name, as names or, with WithPath, as
// Folder + "/" + name. Folders, hidden files and other non-files are
// skipped; nothing below Folder is searched. nullopt when Folder cannot be
// listed (missing, not a folder, not readable).
std::optional<QStringList> ListFiles(const QString& Folder, const QString& Ext, bool WithPath);

// Names are QStrings inside the program, and bytes that are not valid UTF-8
// have no QString form: they would come back as other bytes, so a file
// would be read or written under another name. True when the system's
// Name survives the round trip.
bool KeepsFileNameBytes(const QByteArray& Name);

// The size in bytes; -1 when FileName is not an existing file.
std::int64_t FileSizeOf(const QString& FileName);

enum class TFileTimeKind { ftCreation, ftLastAccess, ftLastWrite };

// A time of a readable file in local time; a null QDateTime when there is
// no such file or it cannot be read. Creation is the birth time where the
// file system keeps one, else the last change of the file's status.
QDateTime FileTimeOf(const QString& FileName, TFileTimeKind Kind);

// As FileTimeOf, with 2001-01-01 00:00 local time in place of a null time.
QDateTime FileDateOf(const QString& FileName, TFileTimeKind Kind);

// Moves a damaged file out of the way without deleting it, so that it can
// be looked at or mended later: "a.dat" becomes "a.dat.old", or ".old-2",
// ".old-3" ... when that is taken; an existing file is never replaced.
// Returns the new name; throws EInOutError when the file cannot be renamed.
QString SetFileAside(const QString& FileName);
// The name SetFileAside would give FileName now.
QString FileAsideName(const QString& FileName);

// Executables on Linux carry no version resource: the running program's
// own executable answers with the application version, anything else with
// an empty text.
QString FileVersionString(const QString& FileName);

} // namespace ka
