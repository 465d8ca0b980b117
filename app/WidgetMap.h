#pragma once
// For the end-to-end tests: where each shown widget and menu entry is on
// the screen, so that a script clicks "Free Shape" rather than a fixed
// place, and waits until a menu or a dialog shows rather than sleeping.
//
// Started only when QUILLET_WIDGET_MAP names a file. The file is replaced
// whenever the map changes (looked at every 100 ms), one line for each:
//   X Y WIDTH HEIGHT <tab> object name <tab> accessible name <tab> state
// in screen coordinates; the state is "checked" or "unchecked" for a button
// that checks, "enabled" for any other widget that takes input, "disabled"
// for one that takes none. A menu shows as its entries; the picture in the
// editor's view shows as the object "Picture".

class QObject;

void StartWidgetMap(QObject* Parent);
