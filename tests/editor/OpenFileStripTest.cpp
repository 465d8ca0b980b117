// The open-file strip: its grid arithmetic, the worker that makes its
// pictures, and the preview's path text.

#include "editor/OpenFilePreview.h"
#include "editor/OpenFileStripGeometry.h"
#include "editor/OpenFileThumbs.h"

#include "objects/RowCells.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// The target is the entry's index after it is taken out of the list: moving forward, Before gives
// Over - 1 and After gives Over, while moving back, Before gives Over and After gives Over + 1.
TEST(OpenFileStripGeometry, ADroppedEntryLandsBeforeOrAfterTheOneUnderThePointer)
{
    struct TCase {
        int Start, Over;
        strip::TDropSide Side;
        int Target;
    };
    using enum strip::TDropSide;
    for (const TCase& C : {TCase{0, 1, Before, 0}, TCase{0, 1, After, 1}, TCase{3, 1, Before, 1},
                           TCase{3, 1, After, 2}, TCase{2, 2, After, 2}, TCase{0, 4, After, 4}}) {
        EXPECT_EQ(strip::DropTarget(C.Start, C.Over, C.Side), C.Target) << C.Start << " onto " << C.Over;
    }
    // The side switches between pointer offsets 42 and 43.
    EXPECT_EQ(strip::DropSideAt(42), Before);
    EXPECT_EQ(strip::DropSideAt(43), After);
}

TEST(OpenFileStripGeometry, BoxesFillRowsAndOnlyTheBoxesAnswerThePointer)
{
    // 286 div 92 is 3; a strip too narrow for a whole box still gets 1 column.
    EXPECT_EQ(strip::ColumnCount(300, 17), 3); // (300 - 17 + 3) div 92
    EXPECT_EQ(strip::ColumnCount(50, 17), 1);
    // Box 4 in three columns sits in row 1, column 1; scrolling by 70 moves its top up by exactly
    // 70, from 74 to 4.
    EXPECT_EQ(strip::BoxRect(4, 3, 0), QRect(98, 74, 86, 66));
    EXPECT_EQ(strip::BoxRect(4, 3, 70), QRect(98, 4, 86, 66));
    // Box 4 spans x 98 to 184 and y 74 to 140, so the point (100, 80) falls inside it.
    EXPECT_EQ(strip::BoxAt({100, 80}, 3, 0, 5), 4);
    EXPECT_EQ(strip::BoxAt({3, 10}, 3, 0, 5), -1);    // the gap left of box 0
    EXPECT_EQ(strip::CellAt({3, 10}, 3, 0, 5), 0);    // but its grid cell
    // The point (190, 80) would be in the cell for index 5, but only 5 entries exist.
    EXPECT_EQ(strip::BoxAt({190, 80}, 3, 0, 5), -1);  // no sixth entry
    EXPECT_EQ(strip::CellAt({300, 10}, 3, 0, 5), -1); // right of the grid
    // The close area lies near the top right of the 86-wide box; x 72 and y 12 are already outside
    // it.
    EXPECT_TRUE(strip::InCloseArea({74, 2}));
    EXPECT_TRUE(strip::InCloseArea({83, 11}));
    EXPECT_FALSE(strip::InCloseArea({72, 5}));
    EXPECT_FALSE(strip::InCloseArea({80, 12}));
}

TEST(OpenFileStripGeometry, TheStripScrollsOnlyToShowAHiddenBox)
{
    // One row visible (72 high), two columns.
    EXPECT_EQ(strip::ScrollToShow(1, 2, 0, 72), std::nullopt);
    // 140 is two rows of 70, the same row pitch that gives three rows an expanded height of 210.
    EXPECT_EQ(strip::ScrollToShow(4, 2, 0, 72), 140); // row 2 below
    EXPECT_EQ(strip::ScrollToShow(0, 2, 140, 72), 0); // row 0 above
    EXPECT_EQ(strip::ScrollToShow(2, 2, 140, 72), 64);
    // 210 - 72 = 138, the expanded height minus the visible height.
    EXPECT_EQ(strip::MaxScroll(5, 2, 72), 138);
    EXPECT_EQ(strip::ExpandedHeight(5, 2), 210);
    // Two entries in two columns fill one row, which gets the collapsed height.
    EXPECT_EQ(strip::ExpandedHeight(2, 2), strip::CollapsedHeight);
    // The After marker starts just right of box 4's right edge at 184, level with the box's top at
    // 74.
    EXPECT_EQ(strip::MarkerOrigin(4, strip::TDropSide::After, 3, 0), QPoint(187, 74));
}

TEST(OpenFilePreview, ALongPathKeepsItsStartAndTheFileName)
{
    const QString Path = u"/home/someone/pictures/holidays/2026/beach.png"_s;
    const auto FitsIn = [](int Chars) { return [Chars](const QString& T) { return T.size() <= Chars; }; };
    EXPECT_EQ(ShortenedPath(Path, FitsIn(100)), Path);
    // The first result is exactly 20 characters: the start of the path, "...", then the file name.
    EXPECT_EQ(ShortenedPath(Path, FitsIn(20)), u"/home/s.../beach.png"_s);
    EXPECT_EQ(ShortenedPath(Path, FitsIn(5)), u"/ho.../beach.png"_s); // never fewer than 3 leading characters
    // A size of -1 is shown as "-".
    EXPECT_EQ(PreviewInfoText(u"-"_s, 0, 0, -1), u"-    0×0    -"_s);
}

class OpenFileThumbsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    QString Picture(const QString& Name, QSize Size)
    {
        QImage Image(Size, QImage::Format_ARGB32);
        Image.fill(0xFF336699);
        EXPECT_TRUE(Image.save(Dir.filePath(Name)));
        return Dir.filePath(Name);
    }
    void Add(const QString& Name, bool IsNew = false) { List.InsertEntry(Name, IsNew, {600, 400}); }
    // Runs the event loop until every entry has its pictures.
    bool WaitForAll()
    {
        QElapsedTimer Clock;
        Clock.start();
        while (Clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            bool All = true;
            for (int i = 0; i < List.Count(); ++i)
                All = All && List.Parked(i).Shown.Made;
            if (All)
                return true;
        }
        return false;
    }
    const TEntryPictures& Shown(int i) { return List.Parked(i).Shown; }
    QString Cell(int i, int Col) { return List.Row(i).Items(Col).Text(); }

    QTemporaryDir Dir;
    TPictureFilesList List;
};

TEST_F(OpenFileThumbsTest, PicturesAreDecodedOffTheUserInterfaceThreadAndAFailedReadStaysEmpty)
{
    const QString Good = Picture(u"wide.png"_s, {400, 300});
    const QString Bad = Dir.filePath(u"bad.png"_s);
    QFile F(Bad);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("not a picture");
    F.close();
    Add(Good);
    Add(Bad);
    // The atomic is needed because the maker function writes it on the worker thread.
    std::atomic<bool> OffThread{true};
    TOpenFileThumbs Thumbs(List, [] { return nullptr; }, [&](const TThumbJob& Job) {
        OffThread = OffThread && QThread::currentThread() != QCoreApplication::instance()->thread();
        return MakeEntryPreview(Job);
    });
    Thumbs.Request();
    ASSERT_TRUE(WaitForAll());
    EXPECT_TRUE(OffThread);

    const int G = List.IndexOf(Good), B = List.IndexOf(Bad);
    // The preview and the thumbnail keep the picture's 4:3 proportions.
    EXPECT_EQ(Shown(G).Preview.size(), QSize(299, 224));
    EXPECT_EQ(Shown(G).Thumb.size(), QSize(80, 60));
    EXPECT_EQ(Cell(G, of::TypeCell), u"PNG"_s);
    EXPECT_EQ(Cell(G, of::FileSizeCell), QString::number(QFileInfo(Good).size()));
    EXPECT_EQ(Cell(G, of::WidthCell) + u'x' + Cell(G, of::HeightCell), u"400x300"_s);
    EXPECT_EQ(Cell(G, of::ThumbWidthCell) + u'x' + Cell(G, of::ThumbHeightCell), u"80x60"_s);
    // Read once: an empty thumbnail and unknown facts, not asked for again.
    EXPECT_TRUE(Shown(B).Thumb.isNull());
    EXPECT_EQ(Cell(B, of::TypeCell), u"-"_s);
    EXPECT_EQ(Cell(B, of::FileSizeCell), u"-1"_s);
}

TEST_F(OpenFileThumbsTest, AnOutdatedOrUnaskedResultIsDroppedAndAGeneratedNameIsNeverRead)
{
    const QString Good = Picture(u"a.png"_s, {40, 30});
    Add(Good);
    // A picture without file: its generated name is no path to read.
    Add(u"Untitled 1"_s, true);
    std::atomic<int> Made{0};
    TOpenFileThumbs Thumbs(List, [] { return nullptr; }, [&](const TThumbJob& Job) {
        ++Made;
        return MakeEntryPreview(Job);
    });
    // A result for a generation that was never requested must be dropped, so the entry stays
    // without pictures.
    TThumbResult Old;
    Old.Job.FileName = Good;
    Old.Job.Generation = 7; // asked for before the file was saved again
    Old.Thumbnail = QImage(10, 10, QImage::Format_ARGB32);
    Thumbs.Deliver(Old);
    EXPECT_FALSE(Shown(List.IndexOf(Good)).Made);
    Old.Job.FileName = u"Untitled 1"_s;
    Old.Job.Generation = 0;
    Thumbs.Deliver(Old);
    EXPECT_FALSE(Shown(List.IndexOf(Old.Job.FileName)).Made);

    Thumbs.Request();
    QElapsedTimer Clock;
    Clock.start();
    // Only the file entry is polled, because the generated name's entry is never given pictures
    // and WaitForAll would time out.
    while (!Shown(List.IndexOf(Good)).Made && Clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(Shown(List.IndexOf(Good)).Made);
    // The maker ran once, so the generated name was never handed to it.
    EXPECT_EQ(Made, 1); // the new picture's entry asked for no file
}

} // namespace
