/*
 * Covers when the daily gallery backup is due, what it packs, how it is restored, and how the
 * clipart pack is unpacked and imported. MakePack writes packs with any relative paths, so the
 * restore and unpack code can be fed entries they must refuse. The refusal tests check that a
 * refused pack leaves the folder's existing files byte for byte as they were. Tests take the
 * fixture's folder and, where days matter, a fixed clock passed to Open and to the backup calls.
 */
#include "GalleryTestSupport.h"

#include "settings/Global.h"
#include "gallery/GalleryBackup.h"
#include "gallery/GalleryCliparts.h"
#include "gallery/GalleryOpening.h"
#include "storage/KaPackFile.h"

#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

// The files of these tests are named by their user.
constexpr auto UserFile = ka::TWriteTarget::wtUserFile;

// A pack of files given relative to Base, as a hostile backup might hold.
void MakePack(const QString& PackName, const QString& Base, const QStringList& Files)
{
    // Each row holds the folder part with its trailing slash, then the name, then four zero cells.
    // "Media/Cliparts/0/star.png" splits as "Media/Cliparts/0/" and "star.png"; "Catalog.dat" has
    // no slash, so its folder part is empty.
    TDataTable list;
    for (const QString& file : Files) {
        const qsizetype slash = file.lastIndexOf(u'/');
        list.AddItem(std::make_unique<TRow>())
            ->Init(QStringList{file.left(slash + 1), file.mid(slash + 1), u"0"_s, u"0"_s, u"0"_s, u"0"_s});
    }
    // The pack's folder is made first because the pack is written into it.
    QDir().mkpath(QFileInfo(PackName).path());
    const ka::TPackResult packed = ka::PackFiles(PackName, Base, QString(), QString(), list, UserFile);
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failed pack.
    ASSERT_TRUE(packed.Ok()) << packed.Error.toStdString();
}

} // namespace

// Only the day of the month is compared. The same day number in a later month is not due, while a
// different day or an empty last day is due.
TEST(GalleryBackupDay, OnlyTheDayOfTheMonthCounts)
{
    struct Case {
        QString LastDay;
        QDate Today;
        bool Due;
    };
    const Case cases[] = {
        {u"3"_s, QDate(2025, 4, 3), false}, // 3 March, then 3 April
        {u"3"_s, QDate(2025, 3, 4), true},
        {u""_s, QDate(2025, 3, 4), true},
        {u"31"_s, QDate(2025, 1, 31), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBackupDue(c.LastDay, c.Today), c.Due) << c.LastDay.toStdString() << ' ' << c.Today.day();
}

// The run records the day number in lastDay. A second run on the same day number a month later
// leaves the file's stamp unchanged. The pack holds the catalogue and category 1's item table.
TEST_F(GalleryTest, TheDailyBackupPacksTheTablesOncePerDayAndRestoresThem)
{
    TFixedClock clock(QDateTime(QDate(2025, 3, 3), QTime(9, 0)));
    auto catalog = Open(clock);
    catalog->AddPicture(Picture(u"a.png"_s), 1);
    TCell lastDay;
    ASSERT_TRUE(RunDailyBackup(Folder(), lastDay, clock).Ok());
    EXPECT_EQ(lastDay.Text(), u"3"_s);
    const TFileStamp first = StampOf(BackupFile(Folder()));
    ASSERT_TRUE(first.Exists);

    clock.Set(QDateTime(QDate(2025, 4, 3), QTime(9, 0)));
    ASSERT_TRUE(RunDailyBackup(Folder(), lastDay, clock).Ok());
    EXPECT_EQ(StampOf(BackupFile(Folder())), first); // no backup on 3 April

    std::vector<ka::TPackEntry> entries;
    ASSERT_TRUE(ka::ReadPackDirectory(BackupFile(Folder()), QString(), entries).Ok());
    QStringList packed;
    for (const auto& entry : entries)
        packed << entry.RelativePath;
    // Names are sorted before comparing, so the order inside the pack does not matter.
    packed.sort();
    EXPECT_EQ(packed, (QStringList{u"1.dat"_s, u"Catalog.dat"_s}));

    // The table's bytes are taken before RemovePicture changes them, so the restore is checked
    // against the backed-up state.
    const QByteArray table = Bytes(ItemTableFile(Folder(), 1));
    catalog->RemovePicture(1, 1, false);
    ASSERT_TRUE(RestoreBackup(Folder()).Ok());
    EXPECT_EQ(Bytes(ItemTableFile(Folder(), 1)), table);
}

TEST_F(GalleryTest, ABackupHoldingAnythingButTheFoldersTablesIsRefused)
{
    auto catalog = Open();
    catalog->AddPicture(Picture(u"a.png"_s), 1);
    const QByteArray picture = Bytes(Folder() + u"Files/1.png"_s);
    const QByteArray table = Bytes(CatalogFile(Folder()));
    Write(Source(u"evil/Files/1.png"_s), "overwritten");
    Write(Source(u"evil/Catalog.dat"_s), "replaced");
    Write(Source(u"evil/.hidden.dat"_s), "hidden");

    // Each pass writes a new pack over the same backup file. The pack also carries a replaced
    // Catalog.dat, so an unchanged catalogue shows that nothing was written once one entry was
    // refused.
    for (const QString& intruder : {u"Files/1.png"_s, u".hidden.dat"_s}) {
        MakePack(BackupFile(Folder()), Source(u"evil"_s), {u"Catalog.dat"_s, intruder});
        const ka::TPackResult result = RestoreBackup(Folder());
        EXPECT_FALSE(result.Ok()) << intruder.toStdString();
        EXPECT_TRUE(result.Error.contains(intruder)) << result.Error.toStdString();
        EXPECT_EQ(Bytes(Folder() + u"Files/1.png"_s), picture);
        EXPECT_EQ(Bytes(CatalogFile(Folder())), table);
    }
    // A folder with no backup file cannot be restored.
    EXPECT_FALSE(RestoreBackup(Source(u"nowhere"_s)).Ok());
}

TEST_F(GalleryTest, TheClipartPackUnpacksOnceAndFillsANewGallery)
{
    const QString appDir = Source(u"app/"_s);
    const QString dataDir = Source(u"data/"_s);
    // The program's pack: two pictures and a note in subfolder "0".
    const QString base = Source(u"src/"_s);
    QDir().mkpath(base + u"Media/Cliparts/0"_s);
    Picture(u"src/Media/Cliparts/0/star.png"_s);
    // A second picture is saved in another format; the text note beside the two pictures is not
    // imported, which gives the count of 2.
    QImage(2, 2, QImage::Format_RGB32).save(base + u"Media/Cliparts/0/moon.bmp"_s);
    Write(base + u"Media/Cliparts/0/readme.txt"_s, "text");
    MakePack(appDir + u"Media/Cliparts.dat"_s, base,
             {u"Media/Cliparts/0/star.png"_s, u"Media/Cliparts/0/moon.bmp"_s, u"Media/Cliparts/0/readme.txt"_s});

    // The three names become categories. The pictures of subfolder "0" go to the first name, the
    // gallery's current category ends on the last name, and the new ids come after the five
    // defaults.
    ASSERT_TRUE(UnpackCliparts(appDir, dataDir, {u"Shapes"_s, u"Icons"_s, u"Frames"_s}).Ok());
    EXPECT_TRUE(QFileInfo::exists(ClipartsFolder(dataDir) + u"0/star.png"_s));
    auto catalog = Open();
    EXPECT_EQ(ImportCliparts(*catalog, dataDir), 2);
    const int shapes = catalog->FindCategory(u"Shapes"_s);
    ASSERT_GE(shapes, 5);
    EXPECT_EQ(catalog->ParentOf(shapes), 0);
    EXPECT_EQ(catalog->Items(shapes).ItemCount(), 2);
    EXPECT_GE(catalog->FindCategory(u"Frames"_s), 0);
    EXPECT_EQ(catalog->CurrentCategory(), catalog->FindCategory(u"Frames"_s));
}

TEST_F(GalleryTest, AClipartPackReachingOutsideItsFolderIsRefused)
{
    const QString appDir = Source(u"app/"_s);
    const QString dataDir = Source(u"data/"_s);
    Write(Source(u"src/Config.db"_s), "not yours");
    Write(Source(u"src/Media/Cliparts/DIRovez.db"_s), "list");
    // Config.db lies outside Media/Cliparts. The unpack fails and does not write it, but the
    // clipart list is still written with one row per given name, which gives 3.
    MakePack(appDir + u"Media/Cliparts.dat"_s, Source(u"src"_s), {u"Media/Cliparts/DIRovez.db"_s, u"Config.db"_s});

    const ka::TPackResult result = UnpackCliparts(appDir, dataDir, {u"A"_s, u"B"_s, u"C"_s});
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(QFileInfo::exists(dataDir + u"Config.db"_s));
    // The default list is written all the same, so the gallery still opens.
    TDataTable list;
    list.Load(ClipartsFolder(dataDir) + u"DIRovez.db"_s);
    EXPECT_EQ(list.ItemCount(), 3);
}

TEST_F(GalleryTest, ClipartListsCannotNameFoldersOutsideTheClipartFolder)
{
    const QString dataDir = Source(u"data/"_s);
    Picture(u"outside.png"_s);
    QDir().mkpath(ClipartsFolder(dataDir));
    TDataTable list;
    // A parent, a grandparent, an absolute path and an empty folder are each refused, so nothing
    // is imported and no "Bad" category exists.
    for (const QString& folder : {u".."_s, u"../.."_s, u"/tmp"_s, u""_s})
        list.AddItem(std::make_unique<TRow>())->Init(QStringList{folder, u"Bad"_s});
    list.SaveAs(ClipartsFolder(dataDir) + u"DIRovez.db"_s);
    auto catalog = Open();
    EXPECT_EQ(ImportCliparts(*catalog, dataDir), 0);
    EXPECT_EQ(catalog->FindCategory(u"Bad"_s), -1);
}

TEST_F(GalleryTest, OpeningAnExistingGalleryMakesTheDaysBackupOnce)
{
    Open();
    const QString savedDir = GalleryDir;
    // The global config table and gallery folder are swapped for fresh ones and put back at the
    // end. The fresh table has 10 rows, so its row 6 exists.
    auto savedConfig = std::move(ConfigDT);
    ConfigDT = std::make_unique<TDataTable>();
    ConfigDT->Init(10, 50);
    GalleryDir = Folder();

    EXPECT_TRUE(PrepareGallery(nullptr));
    EXPECT_TRUE(QFileInfo::exists(BackupFile(Folder())));
    // Row 6, cell 1 holds today's day number. With it set, a second opening makes no backup, even
    // though the file was deleted.
    EXPECT_EQ(ConfigDT->Items(6)->Items(1).Text(), QString::number(QDate::currentDate().day()));
    QFile::remove(BackupFile(Folder()));
    EXPECT_TRUE(PrepareGallery(nullptr));
    EXPECT_FALSE(QFileInfo::exists(BackupFile(Folder())));

    ConfigDT = std::move(savedConfig);
    GalleryDir = savedDir;
}
