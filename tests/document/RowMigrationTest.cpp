/*
 * Checks shape-row migration on one-row data tables whose cells hold placeholder text, so every
 * expected value shows which cell's old content ended up where. Each case builds a row of a given
 * kind and length and runs ka::MigrateShapeRows from a given version. It then checks the returned
 * version, the new cell count and only the cells it lists. The second test runs
 * ka::ResetDerivedCells over a full text row and a short one.
 */
#include "document/RowMigration.h"

#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using TCells = std::vector<std::pair<int, QString>>;

// A row of Count cells "c<index>" of kind Type, with Given cells over them.
QStringList MakeRow(int Type, int Count, const TCells& Given)
{
    // Placeholders are "c<index>", so an expected "c25" at cell 40 means cell 40 now holds what
    // cell 25 held.
    QStringList Row;
    for (int i = 0; i < Count; ++i)
        Row.append(u"c"_s + QString::number(i));
    // A one-cell row has no cell 1, so it gets no kind.
    if (Count > 1)
        Row[1] = QString::number(Type);
    // Given cells are written last and may overwrite the kind in cell 1.
    for (const auto& [Cell, Text] : Given)
        Row[Cell] = Text;
    return Row;
}

// An expected empty QString means the cell must be blank. Cells the case does not list are not
// checked.
struct TMigrationCase {
    const char* Name;
    int Version;
    int Type;
    int CellCount;
    TCells Given;
    int ExpectedCount;
    TCells Expected;
};

TEST(RowMigration, OlderRowsTakeTheCurrentLayout)
{
    const QString Effects = u"26367/65535/26367"_s;
    const TMigrationCase Cases[] = {
        {"version 14 arrow: body 2, point 1 gives style 10", 14, 2, 60,
         {{9, u"3"_s}, {10, u"0"_s}, {11, u"0"_s}, {12, u"10"_s}, {13, u"5"_s}, {30, u"1"_s}, {35, u"2"_s}},
         100,
         {{24, u"10"_s}, {50, u"3"_s}, {9, {}}, {45, {}}, {25, u"5"_s}, {26, u"2.5"_s}, {40, u"c25"_s},
          {57, u"c42"_s}, {39, {}}, {27, u"-1"_s}, {28, u"-1"_s}, {29, u"-1"_s}, {70, u"45"_s}, {90, Effects},
          {99, u"0"_s}}},
        {"version 14 line: unlisted pair keeps its style", 14, 5, 60, {{24, u"7"_s}, {30, u"1"_s}, {35, u"1"_s}},
         100, {{24, u"7"_s}, {45, {}}, {50, u"c9"_s}}},
        {"version 14 arrow: body that is not a number keeps its style", 14, 2, 60, {{24, u"7"_s}, {30, u"1"_s}},
         100, {{24, u"7"_s}, {45, {}}, {50, u"c9"_s}}},
        {"version 14 line: point that is not a number keeps its style", 14, 5, 60,
         {{24, u"7"_s}, {30, u"arrow"_s}, {35, u"2"_s}}, 100, {{24, u"7"_s}, {45, {}}, {50, u"c9"_s}}},
        {"version 14 text: text cells reset, then text effects", 14, 9, 60, {}, 100,
         {{52, {}}, {55, u"0"_s}, {56, u"1"_s}, {57, {}}, {58, {}}, {59, u"-1"_s}, {60, Effects},
          {61, u"100/100/100"_s}, {62, u"0/0.5/1"_s}, {63, {}}, {64, u"45"_s}, {65, u"15"_s}}},
        {"version 3 rectangle: cells after 59 dropped", 3, 3, 120, {}, 100,
         {{59, u"c59"_s}, {60, {}}, {69, {}}, {70, u"45"_s}}},
        {"version 14 crop frame: no effect cells", 14, 1, 60, {}, 70, {{40, u"c25"_s}, {27, {}}, {57, u"c42"_s}}},
        {"version 15 callout: only the text effects", 15, 13, 100, {}, 100,
         {{40, u"c40"_s}, {59, u"-1"_s}, {60, Effects}, {63, u"c63"_s}, {65, u"15"_s}}},
        {"version 15 rectangle: unchanged", 15, 3, 100, {}, 100, {{40, u"c40"_s}, {60, u"c60"_s}}},
        {"version 14 row too short to move: unchanged", 14, 2, 42, {}, 42, {{25, u"c25"_s}, {41, u"c41"_s}}},
        {"version 15 text too short: unchanged", 15, 9, 65, {}, 65, {{59, u"c59"_s}, {64, u"c64"_s}}},
        {"version 16 text: unchanged", 16, 9, 100, {}, 100, {{59, u"c59"_s}, {60, u"c60"_s}}},
    };
    for (const TMigrationCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDataTable DT;
        TRow& Row = *DT.AddItem(std::make_unique<TRow>());
        Row.Init(MakeRow(Case.Type, Case.CellCount, Case.Given));
        // The result is the newer of the two versions. From version 3 it is
        // ka::FirstTextEffectsVersion; from version 16 it stays 16.
        EXPECT_EQ(ka::MigrateShapeRows(DT, Case.Version), std::max(Case.Version, ka::FirstTextEffectsVersion));
        // A fatal check here keeps the loop below from reading past the end of a row that came out
        // too short.
        ASSERT_EQ(Row.ItemCount(), Case.ExpectedCount);
        for (const auto& [Cell, Text] : Case.Expected)
            EXPECT_EQ(Row.Items(Cell).Text(), Text) << "cell " << Cell;
    }
}

TEST(RowMigration, DerivedCellsAreResetOnlyWhereTheRowHasThem)
{
    TDataTable DT;
    TRow& Text = *DT.AddItem(std::make_unique<TRow>());
    Text.Init(MakeRow(9, 60, {{48, u"-1"_s}, {55, u"-1"_s}}));
    TRow& Short = *DT.AddItem(std::make_unique<TRow>());
    // With only 28 cells, the one reset cell this row has is 27, and the row must not be
    // lengthened to reach the others.
    Short.Init(MakeRow(9, 28, {}));
    ka::ResetDerivedCells(DT);
    EXPECT_EQ(Text.Items(27).Text(), u"-1"_s);
    EXPECT_EQ(Text.Items(59).Text(), u"-1"_s);
    EXPECT_EQ(Text.Items(48).Text(), u"0"_s);
    EXPECT_EQ(Text.Items(55).Text(), u"0"_s);
    ASSERT_EQ(Short.ItemCount(), 28);
    EXPECT_EQ(Short.Items(27).Text(), u"-1"_s);
}

} // namespace
