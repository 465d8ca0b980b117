// Damaged tables, leftovers of killed changes and the kept backups.

#include "GalleryTestSupport.h"

#include "gallery/GalleryBackup.h"
#include "gallery/GalleryTableFiles.h"
#include "gallery/GalleryTidy.h"

#include <QtCore/QFileInfo>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

const QString Recovered = u"Recovered Pictures"_s;

// Ways a table file is damaged: overwritten with bytes that are no table,
// or cut short inside its last row.
struct TDamage {
    const char* Name;
    QByteArray (*Apply)(const QByteArray& Good);
};
const TDamage Damages[] = {
    {"overwritten",
     [](const QByteArray& Good) {
         QByteArray junk(Good.size(), '\0');
         for (qsizetype i = 0; i < junk.size(); ++i)
             junk[i] = char(i * 37 + 11);
         return junk;
     }},
    {"truncated", [](const QByteArray& Good) { return Good.left(Good.size() - 9); }},
};

const QDateTime Noon(QDate(2025, 3, 1), QTime(12, 0));

int Pictures(TGalleryCatalog& Catalog)
{
    int count = 0;
    for (const TCategoryNode& node : Catalog.Tree())
        count += Catalog.Items(node.Id).ItemCount();
    return count;
}

} // namespace

TEST_F(GalleryTest, ADamagedItemTableIsKeptAsideAndItsPicturesAreRecovered)
{
    for (const TDamage& damage : Damages) {
        SCOPED_TRACE(damage.Name);
        QDir(Folder()).removeRecursively();
        const TFixedClock clock(Noon);
        const QString source = Picture(u"a.png"_s);
        {
            auto catalog = Open(clock);
            catalog->AddPicture(source, 1);
            catalog->AddPicture(source, 1);
        }
        const QString table = ItemTableFile(Folder(), 1);
        const QByteArray bad = damage.Apply(Bytes(table));
        Write(table, bad);

        auto catalog = Open(clock);
        try {
            catalog->Items(1);
            ADD_FAILURE() << "the damage was not noticed";
        } catch (const EGalleryTableDamaged& e) {
            EXPECT_EQ(e.Table(), table);
            EXPECT_EQ(e.Aside(), table + u".old"_s);
        }
        EXPECT_EQ(Bytes(table + u".old"_s), bad);
        EXPECT_EQ(catalog->Items(1).ItemCount(), 0);

        // The next opening has the category empty and its two pictures
        // taken in as recovered ones; the kept file is never written over.
        auto again = Open(clock);
        EXPECT_EQ(again->Items(1).ItemCount(), 0);
        const int recovered = again->FindCategory(Recovered);
        ASSERT_GE(recovered, 0);
        EXPECT_EQ(again->Items(recovered).ItemCount(), 2);
        EXPECT_EQ(again->AddPicture(source, 1).FileNumber, 3);
        EXPECT_EQ(Bytes(table + u".old"_s), bad);
        EXPECT_EQ(Open(clock)->Items(1).ItemCount(), 1);
    }
}

TEST_F(GalleryTest, ADamagedCatalogueIsKeptAsideNextToEarlierOnesAndNothingIsLost)
{
    const QString source = Picture(u"a.png"_s);
    {
        auto catalog = Open();
        catalog->AddPicture(source, 1);
        const int trips = catalog->CreateCategory(0, u"Trips"_s, true);
        catalog->AddPicture(source, trips);
    }
    const QString file = CatalogFile(Folder());
    Write(file + u".old"_s, "kept from before");
    const QByteArray bad = Damages[0].Apply(Bytes(file));
    Write(file, bad);

    EXPECT_THROW(Open(), EGalleryTableDamaged);
    EXPECT_EQ(Bytes(file + u".old-2"_s), bad);
    EXPECT_EQ(Bytes(file + u".old"_s), "kept from before");

    // A new catalogue: category 1 keeps its intact table; the pictures of
    // the category it no longer has are recovered, not given to a new one.
    auto again = Open();
    EXPECT_EQ(again->Items(1).ItemCount(), 1);
    EXPECT_EQ(again->Items(again->FindCategory(Recovered)).ItemCount(), 1);
    EXPECT_EQ(Pictures(*again), 2);
    EXPECT_EQ(again->AddPicture(source, 1).FileNumber, 3);
}

TEST_F(GalleryTest, PicturesNoTableListsAreRegisteredAndStaleStagedCopiesGo)
{
    Open()->AddPicture(Picture(u"a.png"_s), 1);
    // An add killed after its picture was put in place, a staged copy of a
    // process that is gone, and one of a process that still runs.
    QFile::copy(Picture(u"b.png"_s, 5, 6), Folder() + u"Files/7.png"_s);
    const QString dead = Folder() + u"Files/.staged-999999999-abc"_s;
    const QString alive = Folder() + u"Files/.staged-%1-abc"_s.arg(getppid());
    for (const QString& staged : {dead, alive}) {
        Write(staged, "half");
        QFile file(staged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    auto catalog = Open();
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(alive));
    const TDataTable& items = catalog->Items(catalog->FindCategory(Recovered));
    ASSERT_EQ(items.ItemCount(), 1);
    EXPECT_EQ(CellText(*items.Items(0), ItemStoredName), u"7.png"_s);
    EXPECT_EQ(CellNumber(*items.Items(0), ItemWidth), 5);
    EXPECT_EQ(CellNumber(*items.Items(0), ItemHeight), 6);
    EXPECT_EQ(catalog->AddPicture(Picture(u"c.png"_s), 1).FileNumber, 2);
    EXPECT_EQ(Pictures(*Open()), 3); // registered once
}

TEST_F(GalleryTest, KeptBackupsGoBackAWeekAndAnyOfThemRestores)
{
    TFixedClock clock(Noon);
    auto catalog = Open(clock);
    const QString source = Picture(u"a.png"_s);
    for (int day = 1; day <= 9; ++day) {
        clock.Set(QDateTime(QDate(2025, 3, day), QTime(9, 0)));
        catalog->AddPicture(source, 1);
        ASSERT_TRUE(MakeBackup(Folder(), clock).Ok());
    }
    const std::vector<TBackupGeneration> backups = ListBackups(Folder());
    ASSERT_EQ(backups.size(), size_t(KeptBackups));
    EXPECT_EQ(backups.front().FileName, BackupFile(Folder()));
    EXPECT_EQ(backups.front().Date, QDate(2025, 3, 9));
    EXPECT_EQ(backups.front().Pictures, 9);
    EXPECT_EQ(backups.back().Date, QDate(2025, 3, 3));
    EXPECT_EQ(backups.back().Categories, 5);
    EXPECT_EQ(backups.back().Pictures, 3);

    ASSERT_TRUE(RestoreBackup(Folder(), backups.back().FileName).Ok());
    auto restored = Open(clock);
    EXPECT_EQ(restored->Items(1).ItemCount(), 3);
    // The six pictures added since are kept, and numbers go on after them.
    EXPECT_EQ(restored->Items(restored->FindCategory(Recovered)).ItemCount(), 6);
    EXPECT_EQ(restored->AddPicture(source, 1).FileNumber, 10);
    EXPECT_FALSE(RestoreBackup(Folder(), Source(u"a.png"_s)).Ok());
}

TEST_F(GalleryTest, OnlyTablesReadIntactAreBackedUp)
{
    auto catalog = Open();
    catalog->AddPicture(Picture(u"a.png"_s), 1);
    catalog->AddPicture(Picture(u"a.png"_s), 2);
    Write(ItemTableFile(Folder(), 2), "garbage");
    ASSERT_TRUE(MakeBackup(Folder()).Ok());
    std::vector<ka::TPackEntry> entries;
    ASSERT_TRUE(ka::ReadPackDirectory(BackupFile(Folder()), QString(), entries).Ok());
    QStringList packed;
    for (const auto& entry : entries)
        packed << entry.RelativePath;
    EXPECT_EQ(packed, (QStringList{u"Catalog.dat"_s, u"1.dat"_s}));

    // A damaged catalogue is never packed over the good backup.
    const QByteArray good = Bytes(BackupFile(Folder()));
    Write(CatalogFile(Folder()), Damages[1].Apply(Bytes(CatalogFile(Folder()))));
    EXPECT_FALSE(MakeBackup(Folder()).Ok());
    EXPECT_EQ(Bytes(BackupFile(Folder())), good);
}
