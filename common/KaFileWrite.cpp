/*
 * Writes whole files and turns write failures into EFileWriteError. WriteAll and WriteErrorText
 * serve any unbuffered QFileDevice, and SaveTargetOf decides which path a save may replace. Refuse
 * and ThrowWriteError build the exception so that its message and its reason fields agree.
 * WriteFileAtomically leaves staging, writing and committing to TStagedFile.
 */
#include "common/KaFileWrite.h"

#include "common/KaErrors.h"
#include "common/KaStagedFile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstring>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

// A refusal carries no system error number: ErrorNumber is 0 and Why becomes the Detail.
[[noreturn]] void Refuse(const QString& FileName, EFileWriteError::TReason Reason, const QString& Why)
{
    throw EFileWriteError(FileName.toStdString(), Reason, 0, Why.toStdString(),
                          u"cannot write \"%1\": %2"_s.arg(FileName, Why).toStdString());
}

} // namespace

bool WriteAll(QFileDevice& File, QByteArrayView Bytes)
{
    qint64 done = 0;
    while (done < Bytes.size()) {
        const qint64 n = File.write(Bytes.data() + done, Bytes.size() - done);
        // A write that returns 0 makes no progress, so it ends the loop as a failure instead of
        // repeating forever.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString WriteErrorText(const QFileDevice& File)
{
    if (File.error() != QFileDevice::NoError)
        return File.errorString();
    // A write that returned 0 without setting an error leaves the device at NoError, so a fixed
    // text stands in for the system's message.
    return u"the system accepted no more bytes (is the disk full?)"_s;
}

QString SystemErrorText(int ErrorNumber)
{
    return QString::fromLocal8Bit(std::strerror(ErrorNumber));
}

void ThrowWriteError(const QString& FileName, int ErrorNumber, const QString& Detail)
{
    // The system's text wins over Detail. With neither, the same full-disk text as in
    // WriteErrorText is used.
    const QString reason = ErrorNumber != 0 ? SystemErrorText(ErrorNumber)
                           : Detail.isEmpty() ? u"the system accepted no more bytes (is the disk full?)"_s
                                              : Detail;
    throw EFileWriteError(FileName.toStdString(), EFileWriteError::TReason::frSystem, ErrorNumber,
                          reason.toStdString(), u"cannot write \"%1\": %2"_s.arg(FileName, reason).toStdString());
}

QString SaveTargetOf(const QString& FileName, TWriteTarget Kind)
{
    const QByteArray name = QFile::encodeName(FileName);
    struct stat info {};
    // Nothing there yet, or a folder that is missing: the write itself says so.
    if (::lstat(name.constData(), &info) != 0 || S_ISREG(info.st_mode))
        return FileName;
    // Only a link gets past this point; anything else that is not a regular file is refused.
    if (!S_ISLNK(info.st_mode))
        Refuse(FileName, EFileWriteError::TReason::frNotRegular,
               u"it is not a regular file (a folder, pipe, socket or device), so it is not replaced"_s);
    if (Kind == TWriteTarget::wtOwnFile)
        return FileName;
    // stat follows the link, so only a regular file at its end is written, under its canonical
    // path, and the link itself stays in place.
    if (::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode))
        if (const QString target = QFileInfo(FileName).canonicalFilePath(); !target.isEmpty())
            return target;
    Refuse(FileName, EFileWriteError::TReason::frLinkNotToRegular,
           u"it is a link that leads to no regular file, so nothing is written through it"_s);
}

void WriteFileAtomically(const QString& FileName, QByteArrayView Bytes, TWriteTarget Kind)
{
    // Commit runs only after Write has returned; an exception from Write skips it.
    TStagedFile file(FileName, Kind);
    file.Write(Bytes);
    file.Commit();
}

} // namespace ka
