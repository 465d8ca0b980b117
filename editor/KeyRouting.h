#pragma once
// What a key pressed anywhere in the editor window does. While the picture
// view has the keyboard focus every key is the view's (a letter typed there
// reaches no other control). On a button, slider or list the editing
// combinations with Ctrl act too, and plain keys go on to the control; a
// field that takes text keeps every key but the window-wide ones.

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
    kcRedo,            // Ctrl+Shift+Z, Ctrl+Y
    kcZoomToggle,      // F3
    kcPasteAsNewPicture, // F5
    kcNew,             // Ctrl+N
    kcOpen,            // Ctrl+O
    kcClose,           // Ctrl+W
    kcZoomIn,          // + or Ctrl++ (Ctrl+= too)
    kcZoomOut,         // - or Ctrl+-
    kcToolKey,         // a letter on the view: the tool of that letter
};

// Where the keyboard focus is.
enum class TKeyFocus {
    kfView,      // the picture view
    kfTextField, // a control that takes typed text (and its own Ctrl+Z, Ctrl+C...)
    kfOther,     // a button, slider, list or nothing
};

struct TKeyRoute {
    TKeyCommand Command = TKeyCommand::kcNone;
    // The key stops here and reaches no control.
    bool Swallow = false;
};

TKeyRoute RouteKey(int Key, Qt::KeyboardModifiers Modifiers, TKeyFocus Focus);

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
