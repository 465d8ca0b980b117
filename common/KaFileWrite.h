#pragma once
// Writing whole files so that a failure is never taken for success, and a
// save never replaces what it must not.
//
// A buffered QSaveFile hides a write that fails while it flushes (a full
// disk): commit() then replaces the file with a truncated one and reports
// success. These helpers write unbuffered, write again after a short write
// so that the system gives its reason (no space left, file too large), and
// commit only when every byte is written.
//
// A save only ever replaces a regular file: never a folder, FIFO, socket or
// device, whatever a link at the name leads to. Every writer says whose file
// it writes, which decides what happens to a symbolic link at the name.

#include <QtCore/QByteArrayView>
#include <QtCore/QFileDevice>
#include <QtCore/QString>

namespace ka {

enum class TWriteTarget {
    // The program's own state and caches: a link at the name is replaced by
    // the new file, and what it leads to is left alone.
    wtOwnFile,
    // A file the user named (a picture, a PDF, an output): a link is followed
    // when it leads to a regular file, which is then replaced.
    wtUserFile,
};

// Writes all of Bytes to File (opened Unbuffered); false when the system
// refuses part of it, with the reason in WriteErrorText.
bool WriteAll(QFileDevice& File, QByteArrayView Bytes);

// The system's message for the last failure of File, never "Unknown error".
QString WriteErrorText(const QFileDevice& File);

// The file a save of FileName replaces or creates: FileName itself, or for
// a user's file behind a link the regular file the link leads to. Throws
// EFileWriteError when a save must not write there.
QString SaveTargetOf(const QString& FileName, TWriteTarget Kind);

// Writes Bytes to FileName through a hidden file in the same folder that
// replaces it only when complete. Throws EFileWriteError "cannot write
// "name": reason"; an earlier file of that name is then left as it was.
void WriteFileAtomically(const QString& FileName, QByteArrayView Bytes, TWriteTarget Kind);

// The English reason of a failed write for error lines: the system's text
// for ErrorNumber.
QString SystemErrorText(int ErrorNumber);

// Throws EFileWriteError for FileName with the system's ErrorNumber, or with
// Detail when the number is not known (0).
[[noreturn]] void ThrowWriteError(const QString& FileName, int ErrorNumber, const QString& Detail = {});

} // namespace ka
