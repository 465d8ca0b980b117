#include "gallery/GalleryBackup.h"

#include "common/KaErrors.h"
#include "common/KaFileUtils.h"
#include "common/KaFileWrite.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryLock.h"
#include "storage/KaDataTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace gallery {

namespace {

// A table of the gallery folder itself: a plain name ending in ".dat",
// nothing below it and nothing hidden.
bool IsGalleryTableName(const QString& RelativePath)
{
    static const QRegularExpression table(u"^[^./\\\\][^/\\\\]*\\.dat$"_s, QRegularExpression::CaseInsensitiveOption);
    return table.match(RelativePath).hasMatch();
}

template <typename Work> ka::TPackResult Locked(const QString& Folder, Work&& work)
{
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
    return CellNumber(*catalog->PropertyRow(), CatPropCounter);
}

// The restored catalogue goes on counting from where the current one stood.
void KeepCounter(const QString& CatalogFileName, qint64 Counter)
{
    auto catalog = NewCatalogTable();
    catalog->Load(CatalogFileName);
    if (catalog->ItemCount() == 0 || CellNumber(*catalog->PropertyRow(), CatPropCounter) >= Counter)
        return;
    if (catalog->PropCount() < CatProps)
        catalog->SetPropCount(CatProps);
    catalog->Props(CatPropCounter).SetText(QString::number(Counter));
    catalog->SaveAs(CatalogFileName);
}

} // namespace

bool IsBackupDue(const QString& LastDay, const QDate& Today)
{
    return LastDay.trimmed() != QString::number(Today.day());
}

ka::TPackResult MakeBackup(const QString& Folder)
{
    const QString folder = WithSlash(Folder);
    return Locked(folder, [&]() -> ka::TPackResult {
        const auto tables = ka::ListFiles(folder, u"dat"_s, false);
        if (!tables)
            return {u"cannot list the gallery folder \"%1\""_s.arg(folder)};
        TDataTable list(QString(), MakeColumnSet({1}));
        for (const QString& name : *tables)
            list.AddItem(std::make_unique<TRow>())->Init(QStringList{{}, name, u"0"_s, u"0"_s, u"0"_s, u"0"_s});
        return ka::PackFiles(BackupFile(folder), folder, QString(), QString(), list, ka::TWriteTarget::wtOwnFile);
    });
}

ka::TPackResult RunDailyBackup(const QString& Folder, TCell& LastDay, const TGalleryClock& Clock)
{
    const QDate today = Clock.Now().date();
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir() || !IsBackupDue(LastDay.Text(), today))
        return {};
    ka::TPackResult result = MakeBackup(Folder);
    if (result.Ok())
        LastDay.SetText(QString::number(today.day()));
    return result;
}

ka::TPackResult RestoreBackup(const QString& Folder)
{
    const QString folder = WithSlash(Folder);
    std::vector<ka::TPackEntry> entries;
    if (ka::TPackResult read = ka::ReadPackDirectory(BackupFile(folder), QString(), entries); !read.Ok())
        return read;
    for (const ka::TPackEntry& entry : entries)
        if (!IsGalleryTableName(entry.RelativePath))
            return {u"the gallery backup holds \"%1\", which is not a table of the gallery; nothing was restored"_s.arg(
                entry.RelativePath)};

    return Locked(folder, [&]() -> ka::TPackResult {
        // Unpacked beside the tables first, so that a damaged pack leaves
        // every table as it was; then each is renamed into place.
        QTemporaryDir unpacked(folder + u".restore-XXXXXX"_s);
        if (!unpacked.isValid())
            return {u"cannot write in the gallery folder \"%1\""_s.arg(folder)};
        const QString staging = WithSlash(unpacked.path());
        if (ka::TPackResult unpack = ka::UnpackFiles(BackupFile(folder), staging, QString()); !unpack.Ok())
            return unpack;
        const qint64 counter = CounterOf(CatalogFile(folder));
        // Only tables (or links at their names) are replaced, never a
        // folder, FIFO or device put there; then nothing is.
        try {
            for (const ka::TPackEntry& entry : entries)
                ka::SaveTargetOf(folder + entry.RelativePath, ka::TWriteTarget::wtOwnFile);
        } catch (const EInOutError& e) {
            return {QString::fromStdString(e.what())};
        }
        for (const ka::TPackEntry& entry : entries) {
            const QString target = folder + entry.RelativePath;
            if (std::rename(QFile::encodeName(staging + entry.RelativePath).constData(),
                            QFile::encodeName(target).constData()) != 0)
                return {u"cannot restore \"%1\""_s.arg(target)};
        }
        try {
            KeepCounter(CatalogFile(folder), counter);
        } catch (const EInOutError& e) {
            return {QString::fromStdString(e.what())};
        }
        return {};
    });
}

} // namespace gallery
