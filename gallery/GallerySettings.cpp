#include "gallery/GallerySettings.h"

#include "app/Global.h"
#include "storage/KaDataTable.h"

namespace {

constexpr int GalleryConfigRow = 6;

TRow* SettingsRow()
{
    if (!ConfigDT || ConfigDT->ItemCount() <= GalleryConfigRow)
        return nullptr;
    return ConfigDT->Items(GalleryConfigRow);
}

} // namespace

namespace gallery {

int Setting(int Cell, int Default)
{
    const TRow* row = SettingsRow();
    if (!row || row->ItemCount() <= Cell)
        return Default;
    return row->Items(Cell).TryValue().value_or(Default);
}

void SetSetting(int Cell, int Value)
{
    TRow* row = SettingsRow();
    if (row && row->ItemCount() > Cell)
        row->Items(Cell).SetValue(Value);
}

bool BoolSetting(int Cell, bool Default)
{
    const TRow* row = SettingsRow();
    if (!row || row->ItemCount() <= Cell)
        return Default;
    return row->Items(Cell).TryAsBool().value_or(Default);
}

void SetBoolSetting(int Cell, bool Value)
{
    TRow* row = SettingsRow();
    if (row && row->ItemCount() > Cell)
        row->Items(Cell).SetAsBool(Value);
}

} // namespace gallery
