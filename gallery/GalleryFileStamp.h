#pragma once
// What a table file looked like when it was last read or written, so that a
// file replaced by another holder (or by a restore) is noticed before it is
// overwritten. Files are replaced by renaming, so the inode alone tells
// most changes; time and size cover the rest.

#include <QtCore/QString>

#include <cstdint>

struct TFileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t Size = 0;

    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const QString& FileName);
