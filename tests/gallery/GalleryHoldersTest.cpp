// Several holders of one gallery: the window, a capture and quillet-cli.

#include "GalleryTestSupport.h"

#include "gallery/GalleryBackup.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryLock.h"
#include "gallery/GalleryWatcher.h"

#include <QtCore/QEventLoop>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

#include <set>
#include <thread>

using namespace Qt::StringLiterals;
using namespace gallery;

// A window and a command-line holder of one folder add in turn. Numbers run 1, 2, 3 whichever
// holder adds, and no holder's save drops another's row.
TEST_F(GalleryTest, TwoHoldersAddingInTurnNeverShareANumberOrLoseARow)
{
    auto window = Open();
    auto cli = Open();
    const QString source = Picture(u"a.png"_s);
    // Loads category 1 into the window before the other holder adds, so the window's next add has
    // to take in the row added elsewhere.
    window->Items(1); // the window has read the table before the other adds
    EXPECT_EQ(window->AddPicture(source, 1).FileNumber, 1);
    EXPECT_EQ(cli->AddPicture(source, 1).FileNumber, 2);
    EXPECT_EQ(window->AddPicture(source, 1).FileNumber, 3);
    window->SaveViewState();
    EXPECT_EQ(Open()->Items(1).ItemCount(), 3);
    // Refresh reports true when the tables on disk changed since this holder last read them, and
    // false on a second call with nothing new.
    EXPECT_TRUE(cli->Refresh());
    EXPECT_EQ(cli->Items(1).ItemCount(), 3);
    EXPECT_FALSE(cli->Refresh());
}

TEST_F(GalleryTest, TwoConcurrentAddersOfFiftyPicturesGetAHundredNumbers)
{
    // Opens once before the threads start, so neither thread is the first to open the folder.
    Open();
    const QString source = Picture(u"a.png"_s);
    auto add = [&](int category) {
        auto catalog = Open();
        for (int i = 0; i < 50; ++i)
            catalog->AddPicture(source, category);
    };
    // Two threads, each with its own catalogue, add 50 pictures to category 1 at once. The test
    // expects 100 rows with 100 distinct numbers ending at 100, and 100 files, none overwritten.
    std::thread first(add, 1);
    std::thread second(add, 1);
    first.join();
    second.join();

    auto catalog = Open();
    const TDataTable& items = catalog->Items(1);
    ASSERT_EQ(items.ItemCount(), 100);
    std::set<qint64> numbers;
    for (int i = 0; i < items.ItemCount(); ++i)
        numbers.insert(CellNumber(*items.Items(i), ItemNumber));
    EXPECT_EQ(numbers.size(), 100u);
    EXPECT_EQ(*numbers.rbegin(), 100);
    // Hidden files are counted too, so left-over staging files would show up.
    EXPECT_EQ(QDir(catalog->FilesFolder()).entryList(QDir::Files | QDir::Hidden).size(), 100);
}

TEST_F(GalleryTest, ARestoreIsNotUndoneByAWindowThatWasOpenAndNumbersGoOn)
{
    auto window = Open();
    const QString source = Picture(u"a.png"_s);
    window->AddPicture(source, 1);
    ASSERT_TRUE(MakeBackup(Folder()).Ok());
    window->AddPicture(source, 1); // newer than the backup: number 2
    window->SetExpanded(0, true);

    ASSERT_TRUE(RestoreBackup(Folder()).Ok());
    // The window saves its view state after the restore. The reopened catalogue must still show
    // only the restored row, yet keep the expanded flag the window set.
    window->SaveViewState(); // the window closes after the restore

    auto reopened = Open();
    EXPECT_EQ(reopened->Items(1).ItemCount(), 1);
    EXPECT_TRUE(reopened->IsExpanded(0));
    // The restored counter stood at 1; number 2 still has its picture.
    const QByteArray newer = Bytes(Folder() + u"Files/2.png"_s);
    // The next number passes over 2 because Files/2.png still exists, so it is 3, and that file
    // keeps its bytes. The window then holds the restored row plus the new one.
    EXPECT_EQ(window->AddPicture(Picture(u"b.bmp"_s), 1).FileNumber, 3);
    EXPECT_EQ(Bytes(Folder() + u"Files/2.png"_s), newer);
    EXPECT_EQ(window->Items(1).ItemCount(), 2);
}

TEST_F(GalleryTest, NumbersWhoseFilesExistArePassedOver)
{
    auto catalog = Open();
    // Both a picture and a document bearing a number make that number taken, so the first add gets
    // 3.
    Write(Folder() + u"Files/1.jpg"_s, "older picture");
    Write(Folder() + u"Files/2.gif.qlda"_s, "older document");
    EXPECT_EQ(catalog->AddPicture(Picture(u"a.png"_s), 1).FileNumber, 3);
    EXPECT_EQ(Bytes(Folder() + u"Files/1.jpg"_s), "older picture");
}

TEST_F(GalleryTest, TheWindowsWatcherSeesPicturesAddedElsewhereButNotItsOwn)
{
    auto window = Open();
    window->Items(1);
    TGalleryWatcher watcher(*window);
    int changes = 0;
    QObject::connect(&watcher, &TGalleryWatcher::Changed, [&] { ++changes; });
    // Waits until Changed arrives or one second has passed, whichever comes first.
    auto waitForChange = [&] {
        QEventLoop loop;
        QObject::connect(&watcher, &TGalleryWatcher::Changed, &loop, &QEventLoop::quit);
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
    };

    window->AddPicture(Picture(u"a.png"_s), 1);
    waitForChange();
    // The window's own add raises no Changed.
    EXPECT_EQ(changes, 0);

    Open()->AddPicture(Picture(u"b.png"_s), 1);
    waitForChange();
    // An add by another holder raises exactly one Changed, and the window's table already holds
    // both rows.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(window->Items(1).ItemCount(), 2);
}

TEST_F(GalleryTest, AnEmptyCategoryReadByTheWindowTakesInPicturesAddedElsewhere)
{
    auto window = Open();
    // The table file of category 2 is created later by another holder, and Refresh must pick it
    // up.
    ASSERT_EQ(window->Items(2).ItemCount(), 0); // its table file does not exist yet
    Open()->AddPicture(Picture(u"a.png"_s), 2);
    EXPECT_TRUE(window->Refresh());
    EXPECT_EQ(window->Items(2).ItemCount(), 1);
}

// A holder killed while it created the lock leaves an empty lock file that
// names no owner; the next holder takes it over instead of waiting minutes.
TEST_F(GalleryTest, ALockLeftEmptyByAKilledHolderIsTakenOver)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    QFile Left(LockFile(Folder()));
    ASSERT_TRUE(Left.open(QIODevice::WriteOnly));
    // The empty lock file is dated ten seconds back, and taking the lock with a 3000 ms wait must
    // not throw.
    ASSERT_TRUE(Left.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime));
    Left.close();
    EXPECT_NO_THROW(TGalleryLock(Folder(), 3000));
}
