// make_pack_corpus DIR: the seeds of the pack reader's fuzzing: a pack of
// a few small files in a folder and below it, and the backup of a new
// gallery.

#include "CorpusSupport.h"

#include "common/KaErrors.h"
#include "gallery/GalleryBackup.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"
#include "storage/KaDataTable.h"
#include "storage/KaPackFile.h"

#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Reads the whole file, throwing EInOutError with the file's name when it cannot be opened.
QByteArray ReadAll(const QString& Name)
{
    QFile File(Name);
    if (!File.open(QIODevice::ReadOnly))
        throw EInOutError("cannot read " + Name.toStdString());
    return File.readAll();
}

// A failed pack result is thrown as an EInOutError carrying the result's error text.
void Check(const ka::TPackResult& Result)
{
    if (!Result.Ok())
        throw EInOutError(Result.Error.toStdString());
}

// Writes three files under files/, two at its top and one in files/sub, one of them empty. Each is
// listed in a table, all are packed into files.pack and the pack's bytes are returned.
QByteArray FilesPack(const QDir& Work)
{
    Work.mkpath(u"files/sub"_s);
    const struct {
        const char* Folder;
        const char* Name;
        QByteArray Bytes;
    } Files[] = {{"", "a.txt", "a few words"}, {"sub", "b.bin", QByteArray(40, '\x7f')}, {"", "empty", {}}};
    TDataTable List(QString(), MakeColumnSet({0, 1}));
    for (const auto& File : Files) {
        QFile Out(Work.filePath(u"files/%1/%2"_s.arg(QLatin1StringView(File.Folder), QLatin1StringView(File.Name))));
        if (!Out.open(QIODevice::WriteOnly) || Out.write(File.Bytes) != File.Bytes.size())
            throw EInOutError("cannot write a packed file");
        // Each listed row holds the file's folder, its name and four cells of "0".
        List.AddItem(std::make_unique<TRow>())->Init(QStringList{QString::fromLatin1(File.Folder),
                                                                 QString::fromLatin1(File.Name), u"0"_s, u"0"_s,
                                                                 u"0"_s, u"0"_s});
    }
    const QString Pack = Work.filePath(u"files.pack"_s);
    Check(ka::PackFiles(Pack, Work.filePath(u"files/"_s), QString(), QString(), List, ka::TWriteTarget::wtUserFile));
    return ReadAll(Pack);
}

// A new gallery with one category made inside category 0, backed up; the backup file's bytes are
// returned.
QByteArray GalleryBackup(const QDir& Work)
{
    const QString Folder = Work.filePath(u"gallery/"_s);
    TGalleryCatalog Catalog(Folder, {u"Captures"_s, u"Photos"_s, u"Work"_s, u"Other"_s, u"Clip art"_s});
    Catalog.CreateCategory(0, u"Inside"_s, true);
    Check(gallery::MakeBackup(Folder));
    return ReadAll(gallery::BackupFile(gallery::WithSlash(Folder)));
}

// Work is removed when Seeds returns, so both seeds read their bytes back before then.
fuzz::TSeeds Seeds()
{
    QTemporaryDir Work;
    const QDir Dir(Work.path());
    return {{u"files"_s, FilesPack(Dir)}, {u"gallery-backup"_s, GalleryBackup(Dir)}};
}

} // namespace

int main(int argc, char* argv[])
{
    return fuzz::CorpusMain(argc, argv, Seeds);
}
