/*
 * Reads files the program does not own, such as files a user names, without hanging on pipes or
 * devices and without reading past a limit. OpenOutsideFile gives a QFile a descriptor from
 * OpenRegularFile, which checks both the name and the opened descriptor. ReadOutsideFile adds
 * ReadBounded, which holds the limit on the bytes actually read. Each failure is a
 * TOutsideFileStatus, and OutsideFileProblem turns it into the English end of a message.
 */
#include "common/KaOutsideFile.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

// The read step used once the reserved room is used up.
constexpr qint64 ReadChunk = qint64(1) << 20;

TOutsideFileStatus StatusOfErrno()
{
    // A missing file, or a path through something that is not a folder, counts as missing; any
    // other failure counts as unreadable.
    return errno == ENOENT || errno == ENOTDIR ? TOutsideFileStatus::fsMissing : TOutsideFileStatus::fsUnreadable;
}

// The descriptor of a regular file of at most MaxBytes, or -1 with Status set.
int OpenRegularFile(const QByteArray& Name, qint64 MaxBytes, TOutsideFileStatus& Status)
{
    struct stat info {};
    if (::stat(Name.constData(), &info) != 0) {
        Status = StatusOfErrno();
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        Status = TOutsideFileStatus::fsNotRegular;
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting if the name was swapped for a FIFO after the stat.
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(Name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Status = StatusOfErrno();
        return -1;
    }
    Status = TOutsideFileStatus::fsOk;
    // The descriptor is checked again because the name may now lead to something other than what
    // stat saw. A negative MaxBytes means no limit.
    if (::fstat(fd, &info) != 0)
        Status = TOutsideFileStatus::fsUnreadable;
    else if (!S_ISREG(info.st_mode))
        Status = TOutsideFileStatus::fsNotRegular;
    else if (MaxBytes >= 0 && info.st_size > MaxBytes)
        Status = TOutsideFileStatus::fsTooLarge;
    if (Status != TOutsideFileStatus::fsOk) {
        ::close(fd);
        return -1;
    }
    // Reading a regular file never blocks; the flag only guarded the opening.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace

TOutsideFileStatus OpenOutsideFile(QFile& File, qint64 MaxBytes, QIODevice::OpenMode Mode)
{
    const QByteArray name = QFile::encodeName(File.fileName());
    // An empty name leaves nothing to open.
    if (name.isEmpty())
        return TOutsideFileStatus::fsMissing;
    TOutsideFileStatus status = TOutsideFileStatus::fsOk;
    const int fd = OpenRegularFile(name, MaxBytes, status);
    if (fd < 0)
        return status;
    // AutoCloseHandle makes the QFile own the descriptor; when open fails, it is closed here
    // instead.
    if (!File.open(fd, Mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return TOutsideFileStatus::fsUnreadable;
    }
    return TOutsideFileStatus::fsOk;
}

std::optional<QByteArray> ReadOutsideFile(const QString& FileName, qint64 MaxBytes, TOutsideFileStatus* Status)
{
    QFile file(FileName);
    if (const TOutsideFileStatus opened = OpenOutsideFile(file, MaxBytes); opened != TOutsideFileStatus::fsOk) {
        if (Status)
            *Status = opened;
        return std::nullopt;
    }
    return ReadBounded(file, MaxBytes, Status);
}

std::optional<QByteArray> ReadBounded(QIODevice& Device, qint64 MaxBytes, TOutsideFileStatus* Status)
{
    const auto fail = [Status](TOutsideFileStatus Why) {
        if (Status)
            *Status = Why;
        return std::nullopt;
    };
    // A file may grow while it is read: the limit holds for what is read,
    // not only for the size it had when opened.
    const qint64 limit = MaxBytes >= 0 ? MaxBytes : std::numeric_limits<qint64>::max() - 1;
    QByteArray bytes;
    // One byte more than the size, so that the end shows without growing.
    bytes.reserve(qsizetype(std::min(Device.size() - Device.pos(), limit) + 1));
    while (true) {
        const qsizetype used = bytes.size();
        const qint64 spare = bytes.capacity() - used;
        // Example: MaxBytes 10 and a 10-byte file reserve 11 bytes. The first read asks for 11 and
        // gets 10, and the next asks for 1 and gets 0, ending with 10 bytes. A 12-byte file gives
        // 11 bytes in the first read, more than the limit, so the result is fsTooLarge.
        const qint64 room = std::min(spare > 0 ? spare : ReadChunk, limit + 1 - used);
        bytes.resize(used + qsizetype(room));
        const qint64 n = Device.read(bytes.data() + used, room);
        if (n < 0)
            return fail(TOutsideFileStatus::fsUnreadable);
        bytes.resize(used + qsizetype(n));
        // The size is checked before the end of input, so reaching limit + 1 bytes fails even on
        // the last read.
        if (bytes.size() > limit)
            return fail(TOutsideFileStatus::fsTooLarge);
        if (n == 0)
            break;
    }
    if (Status)
        *Status = TOutsideFileStatus::fsOk;
    return bytes;
}

QString OutsideFileProblem(TOutsideFileStatus Status)
{
    switch (Status) {
    case TOutsideFileStatus::fsOk:
        return {};
    case TOutsideFileStatus::fsMissing:
        return u"does not exist"_s;
    case TOutsideFileStatus::fsNotRegular:
        return u"is not a regular file (a folder, pipe or device), so it is not read"_s;
    case TOutsideFileStatus::fsTooLarge:
        return u"is too large to be read"_s;
    case TOutsideFileStatus::fsUnreadable:
        return u"cannot be read"_s;
    }
    return {};
}

} // namespace ka
