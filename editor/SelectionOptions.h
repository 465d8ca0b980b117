#pragma once
// The options of the region selection tools and the feather of the current
// selection, free of widgets so that the rules are tested on a real document.

class TDataTable;
class TImageDraw;

namespace selopt {

// One kind's row of the selection settings table.
struct TSelectionOptions {
    bool Antialias = true;
    int Tolerance = 32; // magic wand only, 0..255
    bool Continuous = true;
};

// Which options the panel shows for a selection kind.
struct TOptionParts {
    bool Shown = false;
    bool AntialiasEnabled = false; // rectangles and single rows have no slanted edge
    bool WandOptions = false;
};
TOptionParts PartsOf(int Kind);

// Settings may be null or short of the kind's row: the defaults then.
TSelectionOptions Read(const TDataTable* Settings, int Kind);
// Adds the rows and cells it needs; nothing without a table.
void Store(TDataTable* Settings, int Kind, const TSelectionOptions& Options);

// The feather can be set while a region selection exists and its pixels are
// not lifted (a lifted cut is already made with the old radius).
bool CanFeather(TImageDraw& Doc);
// The feather the dialog proposes: the selection's own, or 10 when it has none.
int ProposedFeather(TImageDraw& Doc);
// Sets the selection's feather; a changed value is one step of the history.
// False when nothing changed.
bool SetFeather(TImageDraw& Doc, int Amount);

} // namespace selopt
