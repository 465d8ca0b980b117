// Lock files that are not files, short property rows and the end of the
// picture numbers.

#include "GalleryTestSupport.h"

#include "common/KaErrors.h"
#include "gallery/GalleryLock.h"

#include <QtCore/QFileInfo>

#include <functional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace gallery;

TEST_F(GalleryTest, ALockFileThatIsNoFileIsRefusedAtOnceAndSaysWhy)
{
    struct Case {
        const char* Kind;
        std::function<bool(const QString&)> Make;
    };
    // Each case puts something other than a regular file at the lock path. Taking the lock, even
    // with a one-minute wait, must throw EInOutError whose text names that kind.
    const Case cases[] = {
        {"a FIFO", [](const QString& Lock) { return ::mkfifo(QFile::encodeName(Lock).constData(), 0600) == 0; }},
        {"a folder", [](const QString& Lock) { return QDir().mkpath(Lock); }},
        {"a symbolic link", [this](const QString& Lock) { return QFile::link(Source(u"elsewhere"_s), Lock); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        // Each case starts from an empty folder, so nothing from the previous case remains at the
        // lock path.
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        ASSERT_TRUE(c.Make(LockFile(Folder())));
        try {
            TGalleryLock lock(Folder(), 60'000);
            ADD_FAILURE() << "the lock was taken";
        } catch (const EInOutError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(c.Kind))) << e.what();
        }
        // Opening the catalogue throws the same error type.
        EXPECT_THROW(Open(), EInOutError);
    }
    // The link points to a path that never existed, and it must still not exist afterwards.
    EXPECT_FALSE(QFileInfo::exists(Source(u"elsewhere"_s)));
}

TEST_F(GalleryTest, ShortPropertyRowsArePaddedNeverCleared)
{
    QDir().mkpath(Folder());
    // The current category and the counter in a property row of four cells.
    auto catalog = NewCatalogTable();
    // A catalogue property row of only four cells, holding the current category 2 and the counter
    // 41.
    catalog->SetPropCount(4);
    catalog->Props(CatPropCurrent).SetValue(2);
    catalog->Props(CatPropCounter).SetValue(41);
    for (int i = 0; i < 3; ++i)
        catalog->AddItem(u"%1,-1,c%1,0,0,0,,,,"_s.arg(i));
    catalog->SaveAs(CatalogFile(Folder()));
    // An item table whose dates are set, in a property row of six cells.
    auto items = NewItemTable();
    // The item property row ends at the dates flag, which is set, so the stored dates are meant to
    // be kept.
    items->SetPropCount(ItemPropDatesSet + 1);
    items->Props(ItemPropDatesSet).SetAsBool(true);
    items->AddItem(u"x,1,10,,45000.5,45001.5,40.png,,,0,0,40,,0,2,2"_s);
    items->SaveAs(ItemTableFile(Folder(), 1));
    Write(Folder() + u"Files/40.png"_s, Bytes(Picture(u"p.png"_s)));

    auto opened = Open();
    EXPECT_EQ(opened->CurrentCategory(), 2);
    EXPECT_EQ(CellText(*opened->Items(1).Items(0), ItemAdded), u"45000.5"_s);
    // Every value from the short rows survives opening: category 2, the date exactly as written,
    // and the counter, whose next number is 42.
    EXPECT_EQ(opened->AddPicture(Picture(u"a.png"_s), 1).FileNumber, 42);
}

TEST_F(GalleryTest, NumbersStartAgainAtOneAfterTheLast)
{
    {
        auto catalog = Open();
        catalog->AddPicture(Picture(u"a.png"_s), 1);
        catalog->AddPicture(Picture(u"a.png"_s), 1);
        ASSERT_TRUE(catalog->RemovePicture(1, 1, true));
    }
    auto table = NewCatalogTable();
    table->Load(CatalogFile(Folder()));
    // At 999,999,999 the counter wraps: number 1 is free after its removal and is reused, and 2
    // still belongs to the remaining picture, so the add after it gets 3.
    table->Props(CatPropCounter).SetValue(999'999'999);
    table->SaveAs(CatalogFile(Folder()));
    auto catalog = Open();
    EXPECT_EQ(catalog->AddPicture(Picture(u"b.png"_s), 1).FileNumber, 1);
    EXPECT_EQ(catalog->AddPicture(Picture(u"b.png"_s), 1).FileNumber, 3); // 2 is taken
}
