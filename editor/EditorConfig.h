#pragma once
// The editor's own settings kept in row 1 of the configuration table, read
// and written in one place so that a menu, a panel and a new picture all see
// the same value.

class TRow;

namespace cfg {

inline constexpr int PencilEditableCell = 12; // pencil strokes stay editable
inline constexpr int LockGuidesCell = 19;     // guides cannot be dragged
inline constexpr int PencilDebounceCell = 20; // pencil strokes are thinned
inline constexpr int ForeColorCell = 23;      // the gradient tool's two colours
inline constexpr int BackColorCell = 24;

// Null while the configuration is not loaded.
TRow* EditorRow();
bool ReadFlag(int Cell, bool Default);
void StoreFlag(int Cell, bool Value);
int ReadNumber(int Cell, int Default, int Min, int Max);
void StoreNumber(int Cell, int Value);

} // namespace cfg
