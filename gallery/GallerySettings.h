#pragma once
// The gallery window's cells of the configuration table (row 6): read with
// a default where the table or the cell is missing or damaged.

namespace gallery {

inline constexpr int SettingThumbSize = 2;
inline constexpr int SettingSortKey = 3;
inline constexpr int SettingSortAuto = 4;
inline constexpr int SettingSortAscending = 5;
inline constexpr int SettingPanelWidth = 6;

int Setting(int Cell, int Default);
void SetSetting(int Cell, int Value);
bool BoolSetting(int Cell, bool Default);
void SetBoolSetting(int Cell, bool Value);

} // namespace gallery
