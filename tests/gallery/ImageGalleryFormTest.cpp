/*
 * Drives the whole gallery window: it opens on the temporary gallery with a thumbnail cache
 * outside it, and is then changed through a second catalogue, direct calls and grid signals.
 * Thumbnails are read in the background and reach the grid later, so each test runs the event loop
 * through WaitFor until enough grid entries carry a thumbnail. The tests cover pictures added from
 * outside, a dropped order and a new thumbnail size, the first-run clipart import, and a passing
 * notice on the status line.
 */
#include "GalleryTestSupport.h"

#include "settings/Global.h"
#include "storage/KaDataTable.h"

#include "gallery/GalleryCliparts.h"
#include "gallery/GalleryGridView.h"
#include "gallery/GalleryTexts.h"
#include "gallery/ImageGalleryForm.h"
#include "gallery/ThumbnailCache.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

class GalleryWindowTest : public GalleryTest {
protected:
    std::unique_ptr<TfrmImageGallery> OpenWindow()
    {
        auto window = std::make_unique<TfrmImageGallery>(
            Folder(), std::make_unique<TThumbnailCache>(Source(u"cache"_s)));
        window->resize(600, 400);
        window->show();
        return window;
    }
    // Runs the event loop until Done holds or two seconds pass.
    static bool WaitFor(const std::function<bool()>& Done)
    {
        QElapsedTimer clock;
        clock.start();
        // Each pass handles events for at most 20 ms.
        while (!Done() && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asks once more after the loop, so a condition met during the last round of events still
        // counts.
        return Done();
    }
    static int Thumbnails(TGalleryGridView& Grid)
    {
        // Entries shown before their thumbnail arrives have a null Thumb and are not counted.
        return int(std::count_if(Grid.Pictures().begin(), Grid.Pictures().end(),
                                 [](const TGridPicture& P) { return !P.Thumb.isNull(); }));
    }
};

} // namespace

TEST_F(GalleryWindowTest, ShowsPicturesAddedElsewhereWithTheirThumbnails)
{
    auto window = OpenWindow();
    TGalleryGridView& grid = window->Grid();
    const int shown = window->CurrentCategory();
    EXPECT_TRUE(grid.Pictures().empty());

    // A second catalogue on the same folder, so the window must notice the pictures by itself.
    auto other = Open();
    other->AddPicture(Picture(u"a.png"_s, 400, 100), shown);
    other->AddPicture(Picture(u"b.png"_s, 40, 30), shown);
    ASSERT_TRUE(WaitFor([&] { return Thumbnails(grid) == 2; })) << grid.Pictures().size() << " shown";
    // 400x100 is limited by the width: 100·60/400 = 15 gives 60x15; 40x30 already fits and keeps
    // its size.
    EXPECT_EQ(grid.Pictures()[0].Thumb.size(), QSize(60, 15));
    EXPECT_EQ(grid.Pictures()[1].Thumb.size(), QSize(40, 30));
}

TEST_F(GalleryWindowTest, DroppedOrderIsStoredAndANewSizeRemakesTheThumbnails)
{
    auto window = OpenWindow();
    const int shown = window->CurrentCategory();
    const QString source = Picture(u"a.png"_s, 400, 300);
    for (int i = 0; i < 5; ++i)
        window->Catalog().AddPicture(source, shown);
    window->ShowCategory(-1, true);
    TGalleryGridView& grid = window->Grid();
    ASSERT_TRUE(WaitFor([&] { return Thumbnails(grid) == 5; }));

    grid.SetSelection({true, true, false, false, false});
    // The list gives old indexes in their new order: old rows 2,3,0,1,4 hold pictures 3,4,1,2,5.
    // The selected pictures 1 and 2 move with it to indexes 2 and 3.
    Q_EMIT grid.Reordered({2, 3, 0, 1, 4}, 3);
    std::vector<int> numbers;
    for (const TGridPicture& picture : grid.Pictures())
        numbers.push_back(picture.Number);
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 1, 2, 5}));
    EXPECT_EQ(grid.SelectedIndexes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(grid.Current(), 3);
    // A fresh catalogue reads the order back from disk, so the order must have been stored, not
    // only shown.
    const auto reader = Open();
    const TDataTable& stored = reader->Items(shown);
    EXPECT_EQ(CellNumber(*stored.Items(0), ItemNumber), 3);
    EXPECT_EQ(CellNumber(*stored.Items(4), ItemNumber), 5);

    window->SetThumbSize(100);
    ASSERT_TRUE(WaitFor([&] { return Thumbnails(grid) == 5; }));
    // At 100 the box is 100x75, which a 400x300 picture fills exactly.
    EXPECT_EQ(grid.Pictures()[0].Thumb.size(), QSize(100, 75));
}

TEST_F(GalleryWindowTest, ANewGalleryTakesInTheClipartOnceAndShowsIt)
{
    // DataDir is a global; it points at a clipart folder under the temporary root during this test
    // and is put back at the end.
    const QString savedDataDir = DataDir;
    DataDir = Source(u"data/"_s);
    QDir().mkpath(ClipartsFolder(DataDir) + u"0"_s);
    TDataTable list;
    list.AddItem(std::make_unique<TRow>())->Init(QStringList{u"0"_s, u"Arrows"_s});
    list.SaveAs(ClipartsFolder(DataDir) + u"DIRovez.db"_s);
    Picture(u"data/Media/Cliparts/0/arrow.png"_s);

    {
        auto window = OpenWindow();
        ASSERT_TRUE(WaitFor([&] { return window->Grid().Pictures().size() == 1; }));
        // After the import the window shows the new category.
        EXPECT_EQ(window->CurrentCategory(), window->Catalog().FindCategory(u"Arrows"_s));
    }
    // The next opening is no first run: nothing is taken in twice.
    auto window = OpenWindow();
    // Gives a second import time to happen before the category is counted.
    QTest::qWait(100);
    const int arrows = window->Catalog().FindCategory(u"Arrows"_s);
    EXPECT_EQ(window->Catalog().Items(arrows).ItemCount(), 1);
    DataDir = savedDataDir;
}

// "Picture copied" is a notice: the status line goes back to the picture's
// own line instead of keeping it.
TEST_F(GalleryWindowTest, CopiedNoticeGivesWayToThePictureLine)
{
    auto window = OpenWindow();
    const int shown = window->CurrentCategory();
    window->Catalog().AddPicture(Picture(u"a.png"_s, 40, 30), shown);
    window->ShowCategory(-1, true);
    TGalleryGridView& grid = window->Grid();
    ASSERT_TRUE(WaitFor([&] { return Thumbnails(grid) == 1; }));
    // Clicking the first box makes it current, so the status line shows that picture's own line.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.BoxRect(0).center());
    auto* status = window->findChild<QLabel*>(u"lblMsg"_s);
    ASSERT_TRUE(status);
    const QString pictureLine = status->text();
    EXPECT_FALSE(pictureLine.isEmpty());
    window->EditImage(grid.Pictures()[0].Number, TImageCommand::icCopyPicture);
    EXPECT_EQ(status->text(), LangText(gtx::PictureCopied));
    QElapsedTimer clock;
    clock.start();
    // Waits up to six seconds for the notice to clear.
    while (status->text() == LangText(gtx::PictureCopied) && clock.elapsed() < 6000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(status->text(), pictureLine);
}
