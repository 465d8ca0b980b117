/*
 * Reads a file's device, inode, nanosecond modification time and size with POSIX stat.
 */
#include "gallery/GalleryFileStamp.h"

#include <QtCore/QFile>

#include <sys/stat.h>

TFileStamp StampOf(const QString& FileName)
{
    struct stat st {};
    // A missing or unreadable file gives the default stamp, whose Exists is false.
    if (::stat(QFile::encodeName(FileName).constData(), &st) != 0)
        return {};
    // Seconds and nanoseconds are combined into one nanosecond count.
    return {true, std::uint64_t(st.st_dev), std::uint64_t(st.st_ino),
            std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, std::int64_t(st.st_size)};
}
