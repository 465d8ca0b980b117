#pragma once
// The pack file: several files in one, each as a zlib block, with an
// enciphered directory table at the end. The gallery backs its tables up
// in one and the clip-art set is delivered as one.
//
// Layout, front to back:
//   blocks       one zlib stream (level 9) per directory row, in row order, no gaps
//   directory    EncryptStr(directory text form, Key, 0, 0), one byte per character
//   length       byte length of the directory, 32-bit little-endian signed
//   key part     10 (keys shorter than 10 characters)
//   extra part   20 (no extra text)
//   last byte    2
//
// Directory rows: 0 folder part (relative, "\" or "/"), 1 file name,
// 2 block size, 3 original size, 4 unpack straight into the base folder,
// 5 (packing only) the folder part is relative to the parent of the base folder.
//
// Only the short form of the trailer is written: long keys, extra texts and
// "$"-prefixed folder parts (system-folder placeholders) are refused.
//
// A pack is outside input. Reading checks every size and path of the
// directory against the file before it writes anything, follows no symbolic
// link below the base folder, and stops at the first damaged entry with a
// text naming it.

#include "common/KaFileWrite.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

class TDataTable;

namespace ka {

// Success, or what went wrong and where.
struct TPackResult {
    QString Error; // empty on success
    bool Ok() const { return Error.isEmpty(); }
};

// One file of a pack as UnpackFiles would write it.
struct TPackEntry {
    QString RelativePath; // "/"-separated, below the base folder
    std::int64_t Offset = 0;
    std::int64_t BlockSize = 0;
    std::int64_t Size = 0;
};

// Percentage of the original bytes written so far, 0..100.
using TPackProgress = std::function<void(int Percent)>;

// Writes the files named by List into PackName, replacing it only when the
// whole pack is written. Sets cells 2 and 3 of every row (rows get at least
// four cells). The file name in cell 1 may not have a folder part: unpacking
// keeps only the name, so such rows would collide. Without a key the pack's
// bytes depend on the files alone. Kind says whose file the pack is.
[[nodiscard]] TPackResult PackFiles(const QString& PackName, const QString& BaseFolder, const QString& Key,
                                    const QString& Extra, TDataTable& List, TWriteTarget Kind);

// The checked directory of a pack; nothing is written.
[[nodiscard]] TPackResult ReadPackDirectory(const QString& PackName, const QString& Key,
                                            std::vector<TPackEntry>& Entries);

// Writes every file of the pack below BaseFolder (created when missing),
// replacing existing regular files (never a link, folder, FIFO or device).
// Each file appears under its name only when it is complete; files written
// before a damaged entry stay.
[[nodiscard]] TPackResult UnpackFiles(const QString& PackName, const QString& BaseFolder, const QString& Key,
                                      const TPackProgress& Progress = {});

} // namespace ka
