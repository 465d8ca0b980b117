/*
 * Makes, lists and restores the gallery's backups. MakeBackup lists the catalogue and every item
 * table that reads intact, renames an earlier day's Backup.db to its dated name, packs the list
 * into Backup.db and drops generations beyond KeptBackups; RunDailyBackup calls it at most once
 * per day of the month. Generations finds the backups by file name, ListBackups unpacks each into
 * a temporary folder to count its contents, and RestoreBackup checks a pack's entries, unpacks it
 * beside the tables and renames each table into place. The writing steps run inside Locked, which
 * holds the gallery lock.
 */
#include "gallery/GalleryBackup.h"

#include "common/KaErrors.h"
#include "common/KaFileUtils.h"
#include "common/KaFileWrite.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryLock.h"
#include "gallery/GalleryTableFiles.h"
#include "storage/KaDataTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace gallery {

namespace {

const QString DateFormat = u"yyyy-MM-dd"_s;

// A table of the gallery folder itself: a plain name ending in ".dat",
// nothing below it and nothing hidden.
bool IsGalleryTableName(const QString& RelativePath)
{
    // The first character may not be a dot, slash or backslash and no later one a slash or
    // backslash: "12.DAT" matches, ".x.dat" and "sub/1.dat" do not.
    static const QRegularExpression table(u"^[^./\\\\][^/\\\\]*\\.dat$"_s, QRegularExpression::CaseInsensitiveOption);
    return table.match(RelativePath).hasMatch();
}

QString KeptBackupFile(const QString& Folder, const QDate& Date)
{
    // Folder must end in a separator, as every caller passes it through WithSlash.
    return Folder + u"Backup-"_s + Date.toString(DateFormat) + u".db"_s;
}

// The kept backups, newest first, without their counts.
std::vector<TBackupGeneration> Generations(const QString& Folder)
{
    static const QRegularExpression kept(u"^Backup-(\\d{4}-\\d{2}-\\d{2})\\.db$"_s);
    std::vector<TBackupGeneration> found;
    // A folder that cannot be listed yields no generations.
    for (const QString& name : ka::ListFiles(Folder, u"db"_s, false).value_or(QStringList())) {
        TBackupGeneration generation;
        generation.FileName = Folder + name;
        // Backup.db is dated by its modification time, the dated files by the date in their name;
        // a name whose date is not a real day is left out by the validity check.
        if (name == u"Backup.db")
            generation.Date = QFileInfo(generation.FileName).lastModified().date();
        else if (const auto match = kept.match(name); match.hasMatch())
            generation.Date = QDate::fromString(match.captured(1), DateFormat);
        if (generation.Date.isValid())
            found.push_back(generation);
    }
    // Backup.db is the newest of its day.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Newest date first; on the same date Backup.db comes before a dated file, and the stable
        // sort keeps the listing order otherwise.
        return a.Date != b.Date ? a.Date > b.Date : a.FileName.endsWith(u"/Backup.db"_s);
    });
    return found;
}

// Backup.db of an earlier day is kept under its date before today's is made.
void KeepEarlierBackup(const QString& Folder, const QDate& Today)
{
    const QString newest = BackupFile(Folder);
    const QDate made = QFileInfo(newest).lastModified().date();
    // The isFile check comes first in effect: for a missing Backup.db nothing is renamed. Only a
    // file from an earlier day is renamed, so a second backup on the same day overwrites
    // Backup.db.
    if (QFileInfo(newest).isFile() && made < Today)
        std::rename(QFile::encodeName(newest).constData(), QFile::encodeName(KeptBackupFile(Folder, made)).constData());
}

void DropOldBackups(const QString& Folder)
{
    const std::vector<TBackupGeneration> kept = Generations(Folder);
    // Generations are newest first, so every index from KeptBackups onwards is an older one;
    // MakeBackup runs this after the new Backup.db exists, so it counts among those kept.
    for (size_t i = KeptBackups; i < kept.size(); ++i)
        QFile::remove(kept[i].FileName);
}

template <typename Work> ka::TPackResult Locked(const QString& Folder, Work&& work)
{
    // Both a lock that cannot be taken and an EInOutError from Work become a result carrying the
    // message; other exceptions pass through, and the lock is released as the scope ends.
    try {
        TGalleryLock lock(Folder);
        return work();
    } catch (const EInOutError& e) {
        return {QString::fromStdString(e.what())};
    }
}

qint64 CounterOf(const QString& CatalogFileName)
{
    auto catalog = NewCatalogTable();
    catalog->Load(CatalogFileName);
    // Read before the restore replaces the catalogue, so the counter of the current catalogue
    // survives it.
    return CellNumber(*catalog->PropertyRow(), CatPropCounter);
}

// The restored catalogue goes on counting from where the current one stood.
void KeepCounter(const QString& CatalogFileName, qint64 Counter)
{
    auto catalog = NewCatalogTable();
    catalog->Load(CatalogFileName);
    // Example: current counter 120, restored 80: the restored one is set to 120; a restored 150
    // stays. A catalogue without rows is left alone.
    if (catalog->ItemCount() == 0 || CellNumber(*catalog->PropertyRow(), CatPropCounter) >= Counter)
        return;
    catalog->EnsurePropCount(CatProps);
    catalog->Props(CatPropCounter).SetText(QString::number(Counter));
    catalog->SaveAs(CatalogFileName);
}

// Live categories and their pictures in the tables of Folder.
void CountTables(const QString& Folder, TBackupGeneration& Generation)
{
    auto catalog = NewCatalogTable();
    // A catalogue that does not read leaves both counts at -1, which marks the backup as
    // unreadable.
    if (LoadGalleryTable(*catalog, CatalogFile(Folder), TTableKind::tkCatalog) != TTableFileState::tsRead)
        return;
    Generation.Categories = 0;
    Generation.Pictures = 0;
    for (int id = 0; id < catalog->ItemCount(); ++id) {
        // Deleted categories are not counted and their tables not read; a category's id is its
        // catalogue row.
        if (CellBool(*catalog->Items(id), CatDeleted))
            continue;
        ++Generation.Categories;
        auto items = NewItemTable();
        // A missing or damaged item table adds no pictures but its category still counts.
        if (LoadGalleryTable(*items, ItemTableFile(Folder, id), TTableKind::tkItems) == TTableFileState::tsRead)
            Generation.Pictures += items->ItemCount();
    }
}

} // namespace

bool IsBackupDue(const QString& LastDay, const QDate& Today)
{
    // Compared as text after trimming: " 5" on the 5th is not due, while an empty or non-numeric
    // LastDay always is.
    return LastDay.trimmed() != QString::number(Today.day());
}

ka::TPackResult MakeBackup(const QString& Folder, const TGalleryClock& Clock)
{
    const QString folder = WithSlash(Folder);
    return Locked(folder, [&]() -> ka::TPackResult {
        auto catalog = NewCatalogTable();
        // The refusal comes before KeepEarlierBackup, so nothing in the folder changes.
        if (LoadGalleryTable(*catalog, CatalogFile(folder), TTableKind::tkCatalog) != TTableFileState::tsRead)
            return {u"the gallery catalogue \"%1\" is missing or damaged; no backup was made"_s.arg(
                CatalogFile(folder))};
        TDataTable list(QString(), MakeColumnSet({1}));
        auto add = [&list](const QString& fileName) {
            // Each row names one table by its bare file name; RestoreBackup later accepts only
            // such names.
            list.AddItem(std::make_unique<TRow>())
                ->Init(QStringList{{}, QFileInfo(fileName).fileName(), u"0"_s, u"0"_s, u"0"_s, u"0"_s});
        };
        add(CatalogFile(folder));
        // Every catalogue row is tried, deleted categories included; a table that is missing or
        // damaged is left out of the pack.
        for (int id = 0; id < catalog->ItemCount(); ++id) {
            auto items = NewItemTable();
            if (LoadGalleryTable(*items, ItemTableFile(folder, id), TTableKind::tkItems) == TTableFileState::tsRead)
                add(ItemTableFile(folder, id));
        }
        // Before packing, so that an earlier day's backup is not overwritten by today's.
        KeepEarlierBackup(folder, Clock.Now().date());
        ka::TPackResult packed = ka::PackFiles(BackupFile(folder), folder, QString(), QString(), list,
                                                    ka::TWriteTarget::wtOwnFile);
        if (packed.Ok()) {
            // The file's time is the backup's date.
            QFile made(BackupFile(folder));
            if (made.open(QIODevice::ReadOnly))
                made.setFileTime(Clock.Now(), QFileDevice::FileModificationTime);
            // Pruning happens only after a successful pack, so a failed backup never costs an
            // older one.
            DropOldBackups(folder);
        }
        return packed;
    });
}

ka::TPackResult RunDailyBackup(const QString& Folder, TCell& LastDay, const TGalleryClock& Clock)
{
    const QDate today = Clock.Now().date();
    // When nothing is done the result is empty and LastDay is left as it was.
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir() || !IsBackupDue(LastDay.Text(), today))
        return {};
    ka::TPackResult result = MakeBackup(Folder, Clock);
    // LastDay moves only on success, so a failed backup is tried again on the next call.
    if (result.Ok())
        LastDay.SetText(QString::number(today.day()));
    return result;
}

std::vector<TBackupGeneration> ListBackups(const QString& Folder)
{
    std::vector<TBackupGeneration> generations = Generations(WithSlash(Folder));
    for (TBackupGeneration& generation : generations) {
        // Each backup gets its own temporary folder, removed when it goes out of scope; a failed
        // unpack leaves the counts at -1.
        QTemporaryDir unpacked;
        if (unpacked.isValid() &&
            ka::UnpackFiles(generation.FileName, WithSlash(unpacked.path()), QString()).Ok())
            CountTables(WithSlash(unpacked.path()), generation);
    }
    return generations;
}

ka::TPackResult RestoreBackup(const QString& Folder, const QString& Backup)
{
    const QString folder = WithSlash(Folder);
    const QString backup = Backup.isEmpty() ? BackupFile(folder) : Backup;
    const auto generations = Generations(folder);
    // Backup must match a path exactly as Generations builds it, the folder with its separator
    // followed by the file name.
    if (std::none_of(generations.begin(), generations.end(), [&](const auto& g) { return g.FileName == backup; }))
        return {u"\"%1\" is not a backup of the gallery \"%2\""_s.arg(backup, folder)};
    std::vector<ka::TPackEntry> entries;
    // Only the pack's directory is read here; nothing is unpacked before all names pass the checks
    // below.
    if (ka::TPackResult read = ka::ReadPackDirectory(backup, QString(), entries); !read.Ok())
        return read;
    QStringList restored;
    for (const ka::TPackEntry& entry : entries) {
        // One entry with a foreign name refuses the whole backup.
        if (!IsGalleryTableName(entry.RelativePath))
            return {u"the gallery backup holds \"%1\", which is not a table of the gallery; nothing was restored"_s.arg(
                entry.RelativePath)};
        restored << entry.RelativePath;
    }
    if (!restored.contains(QFileInfo(CatalogFile(folder)).fileName()))
        return {u"the gallery backup \"%1\" holds no catalogue; nothing was restored"_s.arg(backup)};

    return Locked(folder, [&]() -> ka::TPackResult {
        // Unpacked beside the tables first, so that a damaged pack leaves
        // every table as it was; then each is renamed into place.
        QTemporaryDir unpacked(folder + u".restore-XXXXXX"_s);
        // The template puts the temporary folder inside the gallery folder, so the renames below
        // stay on one file system.
        if (!unpacked.isValid())
            return {u"cannot write in the gallery folder \"%1\""_s.arg(folder)};
        const QString staging = WithSlash(unpacked.path());
        if (ka::TPackResult unpack = ka::UnpackFiles(backup, staging, QString()); !unpack.Ok())
            return unpack;
        // Read before any table is replaced; KeepCounter writes it into the restored catalogue.
        const qint64 counter = CounterOf(CatalogFile(folder));
        // Only tables (or links at their names) are replaced, never a
        // folder, FIFO or device put there; then nothing is.
        try {
            // Every target is checked before any table is moved, so a refused target leaves all
            // tables as they were.
            for (const QString& name : std::as_const(restored))
                ka::SaveTargetOf(folder + name, ka::TWriteTarget::wtOwnFile);
        } catch (const EInOutError& e) {
            return {QString::fromStdString(e.what())};
        }
        try {
            // Tables the backup does not hold would come back with new
            // categories of the same ids: they are kept aside.
            static const QRegularExpression itemTable(u"^[0-9]+\\.dat$"_s);
            // Only names made of digits are item tables; one the backup lacks is set aside rather
            // than removed.
            for (const QString& name : ka::ListFiles(folder, u"dat"_s, false).value_or(QStringList()))
                if (itemTable.match(name).hasMatch() && !restored.contains(name))
                    ka::SetFileAside(folder + name);
            for (const QString& name : std::as_const(restored)) {
                const QString target = folder + name;
                if (std::rename(QFile::encodeName(staging + name).constData(), QFile::encodeName(target).constData()) !=
                    0)
                    return {u"cannot restore \"%1\""_s.arg(target)};
            }
            // Runs after all renames, on the catalogue that came from the backup.
            KeepCounter(CatalogFile(folder), counter);
        } catch (const EInOutError& e) {
            return {QString::fromStdString(e.what())};
        }
        return {};
    });
}

} // namespace gallery
