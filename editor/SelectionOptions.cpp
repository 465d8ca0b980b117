// The selection tools' options and the selection's feather.

#include "editor/SelectionOptions.h"

#include "document/ImageDraw.h"
#include "objects/ImageSelection.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <algorithm>

namespace selopt {

namespace {

// Cell indexes within one kind's row of the settings table. Store grows each row to ContinuousCell
// + 1, that is 3 cells.
constexpr int AntialiasCell = 0;
constexpr int ToleranceCell = 1;
constexpr int ContinuousCell = 2;
constexpr int DefaultFeather = 10;

} // namespace

TOptionParts PartsOf(int Kind)
{
    TOptionParts P;
    // Only the kinds from skRectangle through skMagicWand, plus the single row and single column
    // kinds, show the panel.
    P.Shown = (Kind >= ka::skRectangle && Kind <= ka::skMagicWand) || Kind == ka::skSingleRow ||
              Kind == ka::skSingleColumn;
    // Anti-aliasing is offered only for shown kinds other than the rectangle and the single row
    // and column kinds.
    P.AntialiasEnabled = P.Shown && Kind != ka::skRectangle && Kind != ka::skSingleRow && Kind != ka::skSingleColumn;
    P.WandOptions = Kind == ka::skMagicWand;
    return P;
}

TSelectionOptions Read(const TDataTable* Settings, int Kind)
{
    TSelectionOptions O;
    // Kind doubles as the row index. A null table, a negative kind or a row past the table's end
    // gives the TSelectionOptions defaults unchanged.
    if (!Settings || Kind < 0 || Kind >= Settings->ItemCount())
        return O;
    const TRow& Row = *Settings->Items(Kind);
    O.Antialias = ka::ReadBoolCell(Row, AntialiasCell, O.Antialias);
    // The stored tolerance is read with the default and the range 0..255, matching the clamp in
    // Store.
    O.Tolerance = ka::ReadClampedCell(Row, ToleranceCell, O.Tolerance, 0, 255);
    O.Continuous = ka::ReadBoolCell(Row, ContinuousCell, O.Continuous);
    return O;
}

void Store(TDataTable* Settings, int Kind, const TSelectionOptions& Options)
{
    if (!Settings || Kind < 0)
        return;
    // Empty rows are appended up to Kind: with 2 rows and Kind 4, 4 + 1 - 2 = 3 rows are added so
    // that Items(4) exists.
    if (Settings->ItemCount() <= Kind)
        Settings->AddEmptyItem(Kind + 1 - Settings->ItemCount());
    TRow& Row = *Settings->Items(Kind);
    ka::EnsureCellCount(Row, ContinuousCell + 1);
    Row.Items(AntialiasCell).SetAsBool(Options.Antialias);
    // Clamped on the way in as well, so a tolerance of 300 is stored as 255.
    Row.Items(ToleranceCell).SetValue(std::clamp(Options.Tolerance, 0, 255));
    Row.Items(ContinuousCell).SetAsBool(Options.Continuous);
    Settings->SetDataChanged(true);
}

bool CanFeather(TImageDraw& Doc)
{
    return Doc.RegionSelection() && !Doc.SelectionBitmapExists();
}

int ProposedFeather(TImageDraw& Doc)
{
    const TImgSelection* Selection = Doc.RegionSelection();
    // An amount of 0 or less counts as no feather, and the proposal falls back to DefaultFeather,
    // 10.
    return Selection && Selection->FeatherAmount() > 0 ? Selection->FeatherAmount() : DefaultFeather;
}

bool SetFeather(TImageDraw& Doc, int Amount)
{
    if (!CanFeather(Doc))
        return false;
    TImgSelection* Selection = Doc.RegionSelection();
    const int Before = Selection->FeatherAmount();
    Selection->SetFeatherAmount(Amount);
    // The amount is read back rather than compared with Amount. Setting 10 over 10 adds no history
    // step and returns false.
    if (Selection->FeatherAmount() == Before)
        return false;
    Doc.SetChanged(true);
    // The document is marked changed before the undo step is saved.
    Doc.SaveUndo();
    return true;
}

} // namespace selopt
