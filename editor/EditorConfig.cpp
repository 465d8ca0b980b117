// Row 1 of the configuration table as the editor reads and writes it.

#include "editor/EditorConfig.h"

#include "objects/RowCells.h"
#include "settings/Global.h"
#include "storage/KaDataTable.h"

namespace cfg {

TRow* EditorRow()
{
    // Row 1 exists only when the table has at least two rows; otherwise readers return their
    // Default and stores do nothing.
    return ConfigDT && ConfigDT->ItemCount() > 1 ? ConfigDT->Items(1) : nullptr;
}

bool ReadFlag(int Cell, bool Default)
{
    const TRow* Row = EditorRow();
    return Row ? ka::ReadBoolCell(*Row, Cell, Default) : Default;
}

void StoreFlag(int Cell, bool Value)
{
    if (TRow* Row = EditorRow()) {
        // Grows the row so that index Cell exists, e.g. Cell 24 needs 25 cells.
        ka::EnsureCellCount(*Row, Cell + 1);
        Row->Items(Cell).SetAsBool(Value);
        // Flags the table as changed after each store.
        ConfigDT->SetDataChanged(true);
    }
}

int ReadNumber(int Cell, int Default, int Min, int Max)
{
    const TRow* Row = EditorRow();
    // The stored value is clamped to Min..Max by ReadClampedCell.
    return Row ? ka::ReadClampedCell(*Row, Cell, Default, Min, Max) : Default;
}

void StoreNumber(int Cell, int Value)
{
    if (TRow* Row = EditorRow()) {
        ka::EnsureCellCount(*Row, Cell + 1);
        Row->Items(Cell).SetValue(Value);
        ConfigDT->SetDataChanged(true);
    }
}

} // namespace cfg
