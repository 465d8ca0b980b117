/*
 * Reads and writes single cells of one row of the global configuration table, falling back to a
 * default or doing nothing when that row or cell is absent.
 */
#include "gallery/GallerySettings.h"

#include "settings/Global.h"
#include "storage/KaDataTable.h"

namespace {

// Row index in ConfigDT; the table needs at least seven rows before any setting exists.
constexpr int GalleryConfigRow = 6;

// The cell, or nothing when the table is missing or short.
TCell* SettingCell(int Cell)
{
    if (!ConfigDT || ConfigDT->ItemCount() <= GalleryConfigRow)
        return nullptr;
    TRow* row = ConfigDT->Items(GalleryConfigRow);
    return row->ItemCount() > Cell ? &row->Items(Cell) : nullptr;
}

} // namespace

namespace gallery {

int Setting(int Cell, int Default)
{
    const TCell* cell = SettingCell(Cell);
    // A cell whose text yields no value gives Default, as a missing cell does.
    return cell ? cell->TryValue().value_or(Default) : Default;
}

void SetSetting(int Cell, int Value)
{
    if (TCell* cell = SettingCell(Cell))
        cell->SetValue(Value);
}

bool BoolSetting(int Cell, bool Default)
{
    const TCell* cell = SettingCell(Cell);
    return cell ? cell->TryAsBool().value_or(Default) : Default;
}

void SetBoolSetting(int Cell, bool Value)
{
    if (TCell* cell = SettingCell(Cell))
        cell->SetAsBool(Value);
}

} // namespace gallery
