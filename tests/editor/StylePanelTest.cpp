// The style panel's tiles, columns and pages, and the drop-down lists with
// their fold-back.

#include "editor/FoldBack.h"
#include "editor/StylePanel.h"
#include "editor/StyleTiles.h"
#include "editor/ThumbPicker.h"

#include "storage/KaDataTable.h"
#include "storage/KaPresets.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// Makes fresh preset tables in a temporary folder and hands out only the style table.
// QTemporaryDir removes the folder when Data goes out of scope at return, so the tests use only
// the table held in memory.
std::unique_ptr<TDataTable> Styles()
{
    QTemporaryDir Data;
    return std::move(CreatePresetTables(Data.path() + u'/', {}).StyleDT);
}

} // namespace

// The column count is held between 1 and 6. A room of 67 gives one column and 67 × 3 + 10 gives
// three, so widths below one tile still yield one column.
TEST(StyleTiles, ColumnsAndPages)
{
    // Never fewer than one column, however narrow the panel; at most six.
    const std::pair<int, int> Columns[] = {{-200, 1}, {0, 1}, {30, 1}, {67, 1}, {67 * 3 + 10, 3}, {5000, 6}};
    for (const auto& [Room, Expected] : Columns)
        EXPECT_EQ(styles::ColumnCount(Room), Expected) << Room;

    // 15 polygon tiles, 2 columns, 2 rows a page: pages of 4, the last of 3.
    const styles::TTilePage Last = styles::PageOf(15, 2, 2, 99);
    EXPECT_EQ(Last.Page, 3);
    EXPECT_EQ(Last.PageCount, 4);
    EXPECT_EQ(Last.First, 12);
    EXPECT_EQ(Last.Count, 3);
    // With no tiles and no columns, and a negative page, there is still one page and it shows
    // nothing.
    const styles::TTilePage None = styles::PageOf(0, 0, 2, -1);
    EXPECT_EQ(None.Count, 0);
    EXPECT_EQ(None.PageCount, 1);
}

TEST(StyleTiles, EachToolGetsItsOwnRowsDrawn)
{
    const auto Table = Styles();
    const std::vector<styles::TStyleTile> Rects = styles::TilesOf(Table.get(), TShapeType::shRectangle);
    std::vector<int> Ids;
    for (const styles::TStyleTile& T : Rects)
        Ids.push_back(T.StyleId);
    // The rectangle's tiles come back in row order, not sorted by id. Tools without styles, such
    // as the eraser, and a null table give no tiles.
    EXPECT_EQ(Ids, (std::vector<int>{0, 1, 3, 6, 4}));
    EXPECT_TRUE(styles::TilesOf(Table.get(), TShapeType::shEraser).empty());
    EXPECT_TRUE(styles::TilesOf(nullptr, TShapeType::shRectangle).empty());
    // Every kind with styles draws a picture that is not blank.
    for (const TShapeType Kind : {TShapeType::shArrow, TShapeType::shRectangle, TShapeType::shLines,
                                  TShapeType::shLine, TShapeType::shPolygon, TShapeType::shEllipse,
                                  TShapeType::shCallout}) {
        const auto Tiles = styles::TilesOf(Table.get(), Kind);
        ASSERT_FALSE(Tiles.empty()) << int(Kind);
        // Each kind's last tile is drawn at 56 × 40; any pixel that is not white counts as drawn.
        const QImage Picture = styles::TileIcon(Kind, *Tiles.back().Row).pixmap(56, 40).toImage();
        bool Drawn = false;
        for (int Y = 0; Y < Picture.height() && !Drawn; ++Y)
            for (int X = 0; X < Picture.width() && !Drawn; ++X)
                Drawn = QColor(Picture.pixel(X, Y)) != Qt::white;
        EXPECT_TRUE(Drawn) << int(Kind);
    }
}

TEST(StylePanel, ANarrowPanelKeepsOneColumnAndPagesThroughAllTiles)
{
    const auto Table = Styles();
    TStylePanel Panel;
    // A width of 30 is below one tile, yet the panel keeps one column and shows PageRows tiles on
    // a page.
    Panel.resize(30, 200); // narrower than one tile
    Panel.Show(TShapeType::shPolygon, Table.get(), 4);
    Panel.show();
    EXPECT_EQ(Panel.ColumnCount(), 1);
    ASSERT_EQ(Panel.VisibleTiles().size(), size_t(TStylePanel::PageRows));
    // The page of the marked style (the polygon's 4 is its twelfth tile).
    std::vector<int> Seen;
    for (QToolButton* T : Panel.VisibleTiles())
        Seen.push_back(Panel.StyleOf(T));
    EXPECT_NE(std::find(Seen.begin(), Seen.end(), 4), Seen.end());
    // Pages back to the first one, then walks forward and adds up each page's tiles. All 15
    // polygon styles must appear across the pages.
    while (Panel.PageButton(-1)->isEnabled())
        Panel.PageButton(-1)->click();
    int Count = 0;
    for (;;) {
        Count += int(Panel.VisibleTiles().size());
        if (!Panel.PageButton(1)->isEnabled())
            break;
        Panel.PageButton(1)->click();
    }
    EXPECT_EQ(Count, 15);

    int Chosen = -1;
    // Clicking a tile emits StyleChosen with that tile's style id.
    QObject::connect(&Panel, &TStylePanel::StyleChosen, [&Chosen](int Id) { Chosen = Id; });
    QToolButton* Tile = Panel.VisibleTiles().front();
    Tile->click();
    EXPECT_EQ(Chosen, Panel.StyleOf(Tile));
}

// The marked style 0 is checked in the full list. Picking entry 14 closes the list and turns the
// panel to that style's page, where it is the last visible tile and is checked.
TEST(StylePanel, TheAllButtonListsEveryStyleAndTurnsToTheChosenOnesPage)
{
    const auto Table = Styles();
    TStylePanel Panel;
    Panel.resize(220, 200);
    Panel.Show(TShapeType::shPolygon, Table.get(), 0);
    Panel.show();
    int Chosen = -1;
    QObject::connect(&Panel, &TStylePanel::StyleChosen, [&Chosen](int Id) { Chosen = Id; });
    Panel.AllButton()->click();
    TThumbPicker* All = Panel.AllStyles();
    ASSERT_TRUE(All->isVisible());
    ASSERT_EQ(All->EntryCount(), 15);
    EXPECT_TRUE(All->Entry(0)->isChecked());
    All->Entry(14)->click();
    EXPECT_FALSE(All->isVisible());
    const std::vector<QToolButton*> Shown = Panel.VisibleTiles();
    ASSERT_FALSE(Shown.empty());
    EXPECT_EQ(Chosen, Panel.StyleOf(Shown.back()));
    EXPECT_TRUE(Shown.back()->isChecked());
}

// A pointer source is set so the test controls where the pointer is. Inside the owner the picker
// outlasts one interval; moved far outside, it folds back within two intervals and releases the
// button.
TEST(ThumbPicker, FoldsBackOutsideItsOwnerAndReportsTheChoice)
{
    QWidget Owner;
    Owner.resize(200, 100);
    auto* Button = new QToolButton(&Owner);
    Owner.show();
    TThumbPicker Picker(&Owner);
    QPoint Pointer = Owner.mapToGlobal(QPoint(10, 10));
    Picker.FoldBack().SetPointerSource([&Pointer] { return Pointer; });
    const std::vector<TThumbEntry> Entries = {{QIcon(), QStringLiteral("none"), -1, QStringLiteral("None")}, {QIcon(), {}, 1, QStringLiteral("1")},
                                              {QIcon(), {}, 0, QStringLiteral("Custom...")}};
    Picker.Open(Button, Entries, 1, 3, QSize(20, 20));
    ASSERT_TRUE(Picker.isVisible());
    // Opening the picker holds its button down and checks the entry whose value is the current
    // value 1.
    EXPECT_TRUE(Button->isDown());
    EXPECT_TRUE(Picker.EntryOfValue(1)->isChecked());
    QTest::qWait(TFoldBack::IntervalMs + 200);
    EXPECT_TRUE(Picker.isVisible());
    Pointer = Owner.mapToGlobal(QPoint(-300, -300));
    QTRY_VERIFY_WITH_TIMEOUT(!Picker.isVisible(), 2 * TFoldBack::IntervalMs + 500);
    EXPECT_FALSE(Button->isDown());

    // The starting value is −2 because −1 is a real entry value (the "none" entry).
    int Chosen = -2;
    QObject::connect(&Picker, &TThumbPicker::Chosen, [&Chosen](int V) { Chosen = V; });
    Picker.Open(Button, Entries, 1, 3, QSize(20, 20));
    Picker.EntryOfValue(0)->click();
    EXPECT_EQ(Chosen, 0);
    EXPECT_FALSE(Picker.isVisible());
}
