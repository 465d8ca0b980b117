#include "GalleryTestSupport.h"

#include "gallery/GalleryGrid.h"

using namespace Qt::StringLiterals;
using namespace gallery;

TEST(GalleryGridTest, SliderValueGivesThumbnailBoxCellAndColumns)
{
    const TGalleryGrid grid = TGalleryGrid::ForSize(60, 200);
    EXPECT_EQ(QSize(grid.ThumbWidth, grid.ThumbHeight), QSize(60, 45));
    EXPECT_EQ(QSize(grid.ImageWidth, grid.ImageHeight), QSize(75, 76));
    EXPECT_EQ(QSize(grid.DisplayWidth, grid.DisplayHeight), QSize(87, 88));
    EXPECT_EQ(grid.ColCount, 2);
    EXPECT_EQ(TGalleryGrid::ForSize(60, 10).ColCount, 1); // never none
    EXPECT_EQ(TGalleryGrid::ForSize(200, 1000).ThumbHeight, 150);

    // Box 3 of two columns: second row, second column, scrolled by 10.
    EXPECT_EQ(grid.BoxRect(3, 10), QRect(12 + 87, 12 + 88 - 10, 75, 76));
    EXPECT_EQ(grid.BoxAt({12 + 87 + 5, 12 + 88 - 10 + 5}, 10, 5), 3);
    EXPECT_EQ(grid.BoxAt({12 + 87 + 5, 12 + 88 - 10 + 5}, 10, 3), -1); // no such picture
    EXPECT_EQ(grid.BoxAt({12 + 80, 20}, 0, 5), -1);                    // the gap between boxes
}

TEST(GalleryGridTest, DropMarkerSitsBeforeOrAfterTheBoxAndWrapsAtTheRowEnd)
{
    const TGalleryGrid grid = TGalleryGrid::ForSize(60, 200); // 2 columns
    EXPECT_EQ(grid.DropModeAt({12 + 10, 20}, 0, 0), TDropMode::dmBefore);
    EXPECT_EQ(grid.DropModeAt({12 + 60, 20}, 0, 0), TDropMode::dmAfter);
    EXPECT_EQ(grid.MarkerRect(0, TDropMode::dmBefore, 0), QRect(6, 12, 2, 76));
    EXPECT_EQ(grid.MarkerRect(0, TDropMode::dmAfter, 0), QRect(87 + 6, 12, 2, 76));
    // After the last box of a row: at its right, not at the next row's start.
    EXPECT_EQ(grid.MarkerRect(1, TDropMode::dmAfter, 0).left(), 12 + 87 + 75 + 2);
}

TEST(GalleryGridTest, DraggedSelectionEndsTogetherAtTheTargetInItsOldOrder)
{
    struct Case {
        std::vector<int> Selected;
        int Start, Over;
        TDropMode Mode;
        std::vector<int> Order;
        int Current;
    };
    const Case cases[] = {
        {{0, 1}, 0, 3, TDropMode::dmAfter, {2, 3, 0, 1, 4}, 3},
        {{0, 1}, 0, 3, TDropMode::dmBefore, {2, 0, 1, 3, 4}, 2},  // before 3 from above: one less
        {{3, 4}, 4, 1, TDropMode::dmBefore, {0, 3, 4, 1, 2}, 1},
        {{3, 4}, 4, 1, TDropMode::dmAfter, {0, 1, 3, 4, 2}, 2},   // after 1 from below: one more
        {{0, 4}, 0, 2, TDropMode::dmAfter, {1, 2, 0, 4, 3}, 2},   // from both sides: still together
        {{4}, 4, 4, TDropMode::dmAfter, {0, 1, 2, 3, 4}, 4},      // beyond the end is the last row
    };
    for (const Case& c : cases) {
        int current = -2;
        EXPECT_EQ(DroppedOrder(5, c.Selected, c.Start, c.Over, c.Mode, current), c.Order)
            << c.Selected.front() << " onto " << c.Over;
        EXPECT_EQ(current, c.Current) << c.Selected.front() << " onto " << c.Over;
    }
    int current = 0;
    EXPECT_TRUE(DroppedOrder(5, {}, 0, 3, TDropMode::dmAfter, current).empty());
    EXPECT_EQ(current, -1);
}

TEST(GalleryGridTest, RubberBandSelectsABoxOnlyBeyondAQuarterOfItsWidthOrHeight)
{
    const TGalleryGrid grid = TGalleryGrid::ForSize(60, 200); // boxes 75 x 76, 56 high without the name
    const QRect box = grid.BoxRect(0, 0);
    struct Case {
        QRect Band;
        bool Selected;
    };
    const Case cases[] = {
        {QRect(box.left() + 5, box.top() + 5, 18, 14), false}, // 18 <= 75/4, 14 = 56/4
        {QRect(box.left() + 5, box.top() + 5, 19, 5), true},  // wider than a quarter
        {QRect(box.left() + 5, box.top() + 5, 5, 15), true},  // higher than a quarter
        // Only the name band: the box without it is not touched.
        {QRect(box.left() + 5, box.bottom() - 10, 70, 8), false},
    };
    for (const Case& c : cases) {
        const std::vector<bool> selected = RubberBandSelection(grid, c.Band, 0, 2);
        EXPECT_EQ(selected[0], c.Selected) << c.Band.width() << 'x' << c.Band.height();
        EXPECT_FALSE(selected[1]);
    }
    // A band drawn right to left counts the same.
    const QRect wide(box.left() + 40, box.top() + 5, -30, 5);
    EXPECT_TRUE(RubberBandSelection(grid, wide, 0, 1)[0]);
}

TEST_F(GalleryTest, ReorderAndRenameChangeTheStoredTable)
{
    auto catalog = Open();
    const QString source = Picture(u"a.png"_s);
    for (int i = 0; i < 4; ++i)
        catalog->AddPicture(source, 1);
    const auto numbers = [&](TGalleryCatalog& c) {
        std::vector<int> out;
        const TDataTable& items = c.Items(1);
        for (int i = 0; i < items.ItemCount(); ++i)
            out.push_back(int(CellNumber(*items.Items(i), ItemNumber)));
        return out;
    };
    ASSERT_EQ(numbers(*catalog), (std::vector<int>{1, 2, 3, 4}));
    // 99 is not there and 3 comes twice: both are passed over.
    EXPECT_TRUE(catalog->ReorderPictures(1, {3, 99, 1, 3}));
    EXPECT_FALSE(catalog->ReorderPictures(1, {3, 1}));
    EXPECT_TRUE(catalog->RenamePicture(1, 2, u"Harbour"_s));
    EXPECT_FALSE(catalog->RenamePicture(1, 77, u"x"_s));

    auto again = Open();
    EXPECT_EQ(numbers(*again), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(CellText(*again->Items(1).Items(2), ItemName), u"Harbour"_s);
}
