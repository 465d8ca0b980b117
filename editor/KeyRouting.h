#pragma once
// What a key pressed anywhere in the editor window does. While the picture
// view has the keyboard focus every key is the view's (a letter typed there
// reaches no other control); elsewhere only the window-wide keys act and
// everything else goes on to the focused control.

#include "objects/ShapeType.h"

#include <QtCore/QEvent>
#include <QtCore/Qt>

namespace ka {

enum class TKeyCommand {
    kcNone,
    kcEscape,
    kcCrop,            // Enter
    kcNudge,           // arrow keys
    kcDelete,
    kcSelectAllObjects, // Ctrl+A
    kcCopyMerged,      // Ctrl+B
    kcCopy,            // Ctrl+C
    kcDropSelection,   // Ctrl+D
    kcFillSelection,   // Ctrl+F
    kcMerge,           // Ctrl+M
    kcSave,            // Ctrl+S
    kcPaste,           // Ctrl+V
    kcCut,             // Ctrl+X
    kcUndo,            // Ctrl+Z
    kcRedo,            // Ctrl+Shift+Z
    kcZoomToggle,      // F3
    kcPasteAsNewPicture, // F5
};

struct TKeyRoute {
    TKeyCommand Command = TKeyCommand::kcNone;
    // The key stops here and reaches no control.
    bool Swallow = false;
};

TKeyRoute RouteKey(int Key, Qt::KeyboardModifiers Modifiers, bool ViewFocused);

// The modifiers held after a key event: a press or release of Shift, Ctrl
// or Alt itself counts, whatever the event's own modifier flags say.
Qt::KeyboardModifiers ModifiersAfterKey(QEvent::Type Type, int Key, Qt::KeyboardModifiers Modifiers);

// The modifiers the tools act on. Most desktops take Alt+drag for moving
// windows, so Ctrl+Shift stands in for Alt: it subtracts from a region
// selection, copies a moved selection, sets the clone stamp's source,
// continues a free shape and draws over objects without picking them.
Qt::KeyboardModifiers ToolModifiers(Qt::KeyboardModifiers Modifiers);

// F3's zoom: 1600 % from exactly 100 %, else back to 100 %.
int ZoomToggleTarget(int Percent);

} // namespace ka
