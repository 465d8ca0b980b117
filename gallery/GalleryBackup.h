#pragma once
// The gallery's daily backup of its tables, and the restore from it.
//
// A backup packs the tables of the gallery folder that read intact; a
// damaged catalogue is never backed up, and a damaged item table is left
// out. Pictures and their documents are not part of it. The newest backup
// is Backup.db; when a later day's backup is made, the older one is kept as
// "Backup-<its date>.db", and the KeptBackups newest are kept.

#include "gallery/GalleryClock.h"
#include "storage/KaPackFile.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <vector>

class TCell;

namespace gallery {

inline constexpr int KeptBackups = 7;

// One kept backup, as the restore offers it.
struct TBackupGeneration {
    QString FileName; // full path
    QDate Date;
    int Categories = -1; // live categories; -1 when the backup cannot be read
    int Pictures = -1;
};

// True when LastDay (the day of the month of the last backup, as the
// settings keep it) is not Today's day of the month. Only the day counts:
// the same day of a later month is the same day.
bool IsBackupDue(const QString& LastDay, const QDate& Today);

// Packs the intact tables of the gallery in Folder into Backup.db, under
// the gallery's lock; an earlier day's Backup.db is kept under its date and
// generations beyond KeptBackups go. Refused, writing nothing, when the
// catalogue is missing or damaged.
[[nodiscard]] ka::TPackResult MakeBackup(const QString& Folder, const TGalleryClock& Clock = SystemClock());

// The backup of the day: made when due, and then today's day of the month
// is written into LastDay. Nothing happens for a folder that does not exist.
[[nodiscard]] ka::TPackResult RunDailyBackup(const QString& Folder, TCell& LastDay,
                                             const TGalleryClock& Clock = SystemClock());

// The kept backups of the gallery in Folder, newest first, with what each holds.
std::vector<TBackupGeneration> ListBackups(const QString& Folder);

// Puts the tables of a backup (Backup: one of ListBackups' files; empty:
// the newest) in place of the current ones; tables the backup does not
// hold are kept aside as ".old". A backup is outside input: it is refused,
// writing nothing, unless every file in it is a table of the gallery folder
// itself. The restored catalogue never hands out a file number again that
// the current one has handed out already. Pictures added since the backup
// are taken in again by the next opening (see TGalleryCatalog).
[[nodiscard]] ka::TPackResult RestoreBackup(const QString& Folder, const QString& Backup = QString());

} // namespace gallery
