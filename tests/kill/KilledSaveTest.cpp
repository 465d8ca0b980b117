// A save killed at any moment leaves the old file or the new one, never a
// broken one: a child saves again and again and is killed at random
// moments, and what it leaves is read as the program reads it. For a
// picture with its document, the document is never older than the picture
// beside it: it is put in place first.

#include "KilledSaveLayout.h"

#include "document/DocumentFile.h"
#include "document/ImageDraw.h"
#include "gallery/GalleryLayout.h"
#include "raster/KaImageFiles.h"
#include "storage/KaDataTable.h"
#include "storage/KaPackFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <signal.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Kills = 12;
constexpr int LongestWaitMs = 400;

// Starts the saving child for Kind in Folder, lets it save for a random
// while after its first complete version, and kills it.
void SaveAndKill(const char* Kind, const QString& Folder, QRandomGenerator& Random)
{
    QProcess Child;
    Child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Child.start(QStringLiteral(KILL_SAVE_LOOP), {QString::fromLatin1(Kind), Folder});
    ASSERT_TRUE(Child.waitForStarted());
    while (!Child.canReadLine())
        ASSERT_TRUE(Child.waitForReadyRead(30'000)) << "the child never finished its first save";
    ASSERT_EQ(Child.readLine(), "ready\n");
    QThread::msleep(Random.bounded(LongestWaitMs));
    ASSERT_EQ(Child.state(), QProcess::Running) << "the child stopped saving";
    ::kill(pid_t(Child.processId()), SIGKILL);
    ASSERT_TRUE(Child.waitForFinished());
}

class KilledSave : public testing::Test {
protected:
    void Repeat(const char* Kind, const std::function<void(const QDir&)>& Check)
    {
        for (int i = 0; i < Kills && !HasFatalFailure(); ++i) {
            SCOPED_TRACE(i);
            SaveAndKill(Kind, FDir.path(), FRandom);
            Check(QDir(FDir.path()));
        }
    }

    QTemporaryDir FDir;
    QRandomGenerator FRandom{20261213};
};

// The version every row of a table holds; -1 when the rows disagree.
int TableVersion(const TDataTable& Table)
{
    const int Version = Table.Items(0)->Items(0).Value();
    for (int r = 1; r < Table.ItemCount(); ++r)
        if (Table.Items(r)->Items(0).Value() != Version)
            return -1;
    return Version;
}

} // namespace

TEST_F(KilledSave, TableFileIsOldOrNew)
{
    Repeat("table", [](const QDir& Folder) {
        TDataTable Table;
        Table.SetIsAddVerifyCode(true);
        Table.Load(Folder.filePath(killed::TableFile));
        ASSERT_EQ(Table.ItemCount(), killed::TableRows) << "the table file is broken";
        EXPECT_GE(TableVersion(Table), 0);
    });
}

// The document opens whole, with its rectangle, and holds the picture's
// version or the one after it, never the one before.
TEST_F(KilledSave, DocumentIsNeverOlderThanItsPicture)
{
    Repeat("document", [](const QDir& Folder) {
        const QString Picture = Folder.filePath(killed::PictureFile);
        const TLoadedImage Loaded = ka::ReadImageFile(Picture);
        ASSERT_EQ(Loaded.Status, TImageLoadStatus::lsOk) << "the picture file is broken";
        const int PictureVersion = killed::VersionOfColor(Loaded.Bitmap.Pixel(0, 0));

        TDocumentSource Source;
        Source.ImageFile = Picture;
        std::unique_ptr<TImageDraw> Doc;
        ASSERT_NO_THROW(Doc = std::make_unique<TImageDraw>(std::move(Source))) << "the document file is broken";
        const int DocumentVersion = killed::VersionOfColor(Doc->SrcBmp().Pixel(0, 0));
        EXPECT_EQ(Doc->DT().ItemCount(), 1);
        EXPECT_TRUE(DocumentVersion == PictureVersion || DocumentVersion == PictureVersion + 1)
            << "picture " << PictureVersion << ", document " << DocumentVersion;
        EXPECT_LE(QFileInfo(Picture).lastModified(), QFileInfo(ka::FindDocumentFile(Picture)).lastModified());
    });
}

// The catalogue and the backup each read whole, and the backup unpacks to
// a catalogue that reads whole too.
TEST_F(KilledSave, GalleryBackupIsOldOrNew)
{
    Repeat("backup", [](const QDir& Folder) {
        const QString Gallery = Folder.filePath(killed::GalleryFolder);
        const auto Catalog = gallery::NewCatalogTable();
        Catalog->Load(gallery::CatalogFile(Gallery));
        ASSERT_EQ(Catalog->ItemCount(), 5) << "the catalogue is broken";

        std::vector<ka::TPackEntry> Entries;
        const QString Backup = gallery::BackupFile(Gallery);
        ASSERT_TRUE(ka::ReadPackDirectory(Backup, QString(), Entries).Ok()) << "the backup is broken";
        QTemporaryDir Restored;
        ASSERT_TRUE(ka::UnpackFiles(Backup, Restored.path() + u'/', QString()).Ok());
        const auto Kept = gallery::NewCatalogTable();
        Kept->Load(gallery::CatalogFile(Restored.path() + u'/'));
        ASSERT_EQ(Kept->ItemCount(), 5) << "the backed-up catalogue is broken";
        EXPECT_TRUE(Kept->Items(0)->Items(gallery::CatName).Text().startsWith(u'v'));
    });
}
