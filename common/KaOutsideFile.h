#pragma once
// Opening files that come from outside (pictures, documents, table files,
// packages, packs) for reading.
//
// Only regular files are read: a FIFO blocks the opening or the reading for
// ever, and a device such as /dev/zero never ends. The kind of file is
// checked before opening, the file is opened without blocking (so a FIFO
// put in its place after the check cannot hang the opening) and checked
// again on the open handle, which is the file actually read. Sizes come
// from that handle; every read is bounded by the caller's limit.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <optional>

namespace ka {

enum class TOutsideFileStatus {
    fsOk,
    fsMissing,    // no such file
    fsNotRegular, // a folder, FIFO, socket or device
    fsTooLarge,   // larger than the reader's limit
    fsUnreadable, // no permission, or a read error
};

// Opens File (its file name set, not open) for reading with Mode when it
// names a regular file of at most MaxBytes bytes (no bound when negative).
TOutsideFileStatus OpenOutsideFile(QFile& File, qint64 MaxBytes,
                                   QIODevice::OpenMode Mode = QIODevice::ReadOnly);

// The whole of a regular file of at most MaxBytes bytes; nullopt with the
// reason in Status (when given) otherwise.
std::optional<QByteArray> ReadOutsideFile(const QString& FileName, qint64 MaxBytes,
                                          TOutsideFileStatus* Status = nullptr);

// The rest of an open Device (a file or a stream such as standard input),
// at most MaxBytes bytes; nullopt with fsTooLarge or fsUnreadable in Status
// (when given) otherwise.
std::optional<QByteArray> ReadBounded(QIODevice& Device, qint64 MaxBytes, TOutsideFileStatus* Status = nullptr);

// What went wrong, in words for error lines: "is not a regular file ...".
QString OutsideFileProblem(TOutsideFileStatus Status);

} // namespace ka
