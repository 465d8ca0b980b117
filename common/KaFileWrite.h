#pragma once
// Writing whole files so that a failure is never taken for success.
//
// A buffered QSaveFile hides a write that fails while it flushes (a full
// disk): commit() then replaces the file with a truncated one and reports
// success. These helpers write unbuffered, write again after a short write
// so that the system gives its reason (no space left, file too large), and
// commit only when every byte is written.

#include <QtCore/QByteArrayView>
#include <QtCore/QFileDevice>
#include <QtCore/QString>

namespace ka {

// Writes all of Bytes to File (opened Unbuffered); false when the system
// refuses part of it, with the reason in WriteErrorText.
bool WriteAll(QFileDevice& File, QByteArrayView Bytes);

// The system's message for the last failure of File, never "Unknown error".
QString WriteErrorText(const QFileDevice& File);

// Writes Bytes to FileName through a temporary file in the same folder that
// replaces it only when complete. Throws EInOutError "cannot write "name":
// reason"; an earlier file of that name is then left as it was.
void WriteFileAtomically(const QString& FileName, QByteArrayView Bytes);

} // namespace ka
