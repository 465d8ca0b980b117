/*
 * Brings object rows stored by older versions to the current cell layout, one step per layout
 * change. MigrateShapeRows runs the version-15 step on every row only for versions 1 to 14, then
 * the version-16 step for any version below 16. The version-15 step drops cells past 60, pads to
 * 70, and shifts cells 25..42 up by 15. It then fills line styles, text cells and centres, and
 * appends thirty effect cells for the drawing kinds. ResetDerivedCells is separate and suits any
 * version.
 */
#include "document/RowMigration.h"

#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeFactory.h"
#include "storage/KaDataTable.h"

#include "common/KaStrUtils.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

// Older rows: cells beyond KeptCells were dropped, then the row was padded.
constexpr int KeptCells = 60;
constexpr int PaddedCells = 70;
constexpr int MovedFirst = 25;
constexpr int MovedLast = 42;
constexpr int MovedBy = 15;
constexpr int OldLineWidthCell = 9;
constexpr int OldArrowBodyCell = 50;
constexpr int OldArrowPointCell = 45;
constexpr int CentreXCell = 25;
constexpr int CentreYCell = 26;
constexpr int LeftCell = 10;
constexpr int TopCell = 11;
constexpr int RightCell = 12;
constexpr int BottomCell = 13;
// Rows that already had the effect cells are not given them again.
constexpr int MaxRowWithoutEffects = 99;
const QString EffectDefaults =
    u"45,3,0,3,0,175,,,,,0,0,0,0,0,175,66,,,,26367/65535/26367,100/100/100,0/0.5/1,,,0,45,,15,0"_s;

// Style ids of old arrows and lines by body (rows) and point kind
// (columns); -1 keeps the style id.
constexpr std::array<std::array<int, 9>, 4> OldLineStyles{{
    {0, 1, 0, 2, 1, 2, 12, 13, 14},
    {3, -1, 3, 4, 5, 4, 5, -1, -1},
    {9, 10, 11, 9, 10, 11, -1, -1, -1},
    {6, 7, 8, 6, 7, 8, -1, -1, -1},
}};

// Cells objects work out again after loading: -1.
constexpr std::array DerivedCells{27, 28, 29};
// Text and callout cells reset after loading: -1 and false.
constexpr int TextDerivedCell = 59;
constexpr std::array TextFalseCells{48, 49, 55};

struct TCellText {
    int Cell;
    QString Text;
};

bool IsTextKind(std::optional<TShapeType> Type)
{
    return Type == TShapeType::shText || Type == TShapeType::shCallout;
}

// An empty optional, a row whose kind did not read, counts as having no effect cells.
bool HasEffectCells(std::optional<TShapeType> Type)
{
    using enum TShapeType;
    constexpr std::array Kinds{shArrow, shRectangle, shLines, shLine,    shSmall,
                               shText,  shPolygon,   shCallout, shEllipse, shFreeShape};
    return Type && std::ranges::find(Kinds, *Type) != Kinds.end();
}

// Cells are indexed directly, so callers pass only cells their own length check has shown to
// exist.
void SetCells(TRow& Row, std::initializer_list<TCellText> Cells)
{
    for (const TCellText& C : Cells)
        Row.Items(C.Cell).SetText(C.Text);
}

// Cells go from the end; a Count at or above the current size leaves the row as it is.
void DropCellsFrom(TRow& Row, int Count)
{
    while (Row.ItemCount() > Count)
        Row.RemoveItemByIndex(Row.ItemCount() - 1);
}

void MoveCellsUp(TRow& Row)
{
    // From the top down, so that no cell is overwritten before it moved.
    for (int Cell = MovedLast; Cell >= MovedFirst; --Cell) {
        Row.Items(Cell + MovedBy).SetText(Row.Items(Cell).Text());
        Row.Items(Cell).SetText(QString());
    }
}

void TakeOldLineStyle(TRow& Row)
{
    // A kind that does not read is one the table does not list.
    constexpr int NotListed = -1;
    // Both kinds are read before either cell is overwritten. Example: body 0 with point 3 gives
    // style 2; body 1 with point 1 finds -1 and keeps the row's own style id.
    const int Body = ReadChoiceCell(Row, OldArrowBodyCell, NotListed, 0, int(OldLineStyles.size()) - 1);
    const int Point = ReadChoiceCell(Row, OldArrowPointCell, NotListed, 0, int(OldLineStyles[0].size()) - 1);
    Row.Items(OldArrowPointCell).SetText(QString());
    const bool Listed = Body != NotListed && Point != NotListed && OldLineStyles[Body][Point] >= 0;
    if (Listed)
        Row.Items(TImgShape::StyleIdCell).SetValue(OldLineStyles[Body][Point]);
    // The old line width goes into cell 50 only after the body kind has been read from that cell.
    Row.Items(OldArrowBodyCell).SetText(Row.Items(OldLineWidthCell).Text());
    Row.Items(OldLineWidthCell).SetText(QString());
}

void ResetOldTextCells(TRow& Row)
{
    SetCells(Row, {{52, {}}, {55, u"0"_s}, {56, u"1"_s}, {57, {}}, {58, {}}, {59, {}}});
}

double Middle(const TRow& Row, int LowCell, int HighCell)
{
    // The box edges are read within 0..MaxCoordinate. Example: left 10 and right 30 give 10 + 20 /
    // 2 = 20.
    const double Low = ReadFloatCell(Row, LowCell, 0, TImgShape::MaxCoordinate);
    const double High = ReadFloatCell(Row, HighCell, 0, TImgShape::MaxCoordinate);
    return Low + (High - Low) / 2;
}

} // namespace

const QString& DefaultEffectCells()
{
    // This is the same text AddEffectDefaults appends, so pasted stickers and migrated rows get
    // identical effect cells.
    return EffectDefaults;
}

namespace {

void AddEffectDefaults(TRow& Row)
{
    // The thirty comma-separated values are appended in order after the padded cells, becoming
    // cells 70 to 99 of a 70-cell row.
    for (const QString& Value : EffectDefaults.split(u','))
        Row.AddItem(Value);
    for (const int Cell : DerivedCells)
        Row.Items(Cell).SetValue(-1);
}

void SetCellIfPresent(TRow& Row, int Cell, const QString& Value)
{
    // Short rows are not grown: a cell beyond the row's end is skipped.
    if (Cell < Row.ItemCount())
        Row.Items(Cell).SetText(Value);
}

} // namespace

void MigrateRowToVersion15(TRow& Row)
{
    // The move reads up to cell 42, so a row of 42 cells or fewer is left as it is.
    if (Row.ItemCount() <= MovedLast)
        return;
    // The kind is read before any cell is dropped or moved.
    const std::optional<TShapeType> Type = StoredShapeType(Row);
    DropCellsFrom(Row, KeptCells);
    EnsureCellCount(Row, PaddedCells);
    MoveCellsUp(Row);
    if (Type && IsLineKind(*Type))
        TakeOldLineStyle(Row);
    if (IsTextKind(Type))
        ResetOldTextCells(Row);
    Row.Items(CentreXCell).SetText(FloatToCellText(Middle(Row, LeftCell, RightCell)));
    Row.Items(CentreYCell).SetText(FloatToCellText(Middle(Row, TopCell, BottomCell)));
    if (HasEffectCells(Type) && Row.ItemCount() <= MaxRowWithoutEffects)
        AddEffectDefaults(Row);
}

void MigrateRowToVersion16(TRow& Row)
{
    constexpr int LastCell = 65;
    // Cell 65 is the highest one written, so rows of 65 cells or fewer are skipped.
    if (Row.ItemCount() <= LastCell || !IsTextKind(StoredShapeType(Row)))
        return;
    SetCells(Row, {{59, u"-1"_s},
                   {60, u"26367/65535/26367"_s},
                   {61, u"100/100/100"_s},
                   {62, u"0/0.5/1"_s},
                   {64, u"45"_s},
                   {65, u"15"_s}});
}

int MigrateShapeRows(TDataTable& DT, int Version)
{
    constexpr int FirstVersion = 1;
    // Example: version 3 runs the version-15 step and then the version-16 step, returning 16;
    // version 15 runs only the second step; 16 and above return unchanged.
    if (Version >= FirstVersion && Version < FirstEffectsVersion) {
        for (int i = 0; i < DT.ItemCount(); ++i)
            MigrateRowToVersion15(*DT.Items(i));
        Version = FirstEffectsVersion;
    }
    if (Version < FirstTextEffectsVersion) {
        for (int i = 0; i < DT.ItemCount(); ++i)
            MigrateRowToVersion16(*DT.Items(i));
        Version = FirstTextEffectsVersion;
    }
    return Version;
}

void ResetDerivedCells(TDataTable& DT)
{
    // This runs on rows of every version, after any migration.
    for (int i = 0; i < DT.ItemCount(); ++i) {
        TRow& Row = *DT.Items(i);
        for (const int Cell : DerivedCells)
            SetCellIfPresent(Row, Cell, u"-1"_s);
        if (IsTextKind(StoredShapeType(Row))) {
            SetCellIfPresent(Row, TextDerivedCell, u"-1"_s);
            for (const int Cell : TextFalseCells)
                SetCellIfPresent(Row, Cell, u"0"_s);
        }
    }
}

} // namespace ka
