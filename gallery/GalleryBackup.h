#pragma once
// The gallery's daily backup of its tables, and the restore from it.
//
// The backup packs every table file of the gallery folder into Backup.db;
// pictures and their documents are not part of it. The pack replaces the
// previous one only when it is complete.

#include "gallery/GalleryClock.h"
#include "storage/KaPackFile.h"

#include <QtCore/QString>

class TCell;

namespace gallery {

// True when LastDay (the day of the month of the last backup, as the
// settings keep it) is not Today's day of the month. Only the day counts:
// the same day of a later month is the same day.
bool IsBackupDue(const QString& LastDay, const QDate& Today);

// Packs the tables of the gallery in Folder into its backup, under the
// gallery's lock.
[[nodiscard]] ka::TPackResult MakeBackup(const QString& Folder);

// The backup of the day: made when due, and then today's day of the month
// is written into LastDay. Nothing happens for a folder that does not exist.
[[nodiscard]] ka::TPackResult RunDailyBackup(const QString& Folder, TCell& LastDay,
                                             const TGalleryClock& Clock = SystemClock());

// Puts the backed-up tables back in place of the current ones. A backup is
// outside input: it is refused, writing nothing, unless every file in it is
// a table of the gallery folder itself. The restored catalogue never hands
// out a file number again that the current one has handed out already.
[[nodiscard]] ka::TPackResult RestoreBackup(const QString& Folder);

} // namespace gallery
