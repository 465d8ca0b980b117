/*
 * Pure functions turn a key and its modifiers into an editor command; they keep no state. RouteKey
 * checks the window-wide keys first, then lets text fields keep everything else. Next come the
 * zoom keys, then the view's full key map. For any other control, only Ctrl combinations that name
 * a command are swallowed.
 */
#include "editor/KeyRouting.h"

namespace ka {

namespace {

// Without Ctrl, an unshifted letter picks a tool; Shift plus a letter is no command. With Ctrl,
// Shift matters only for Z: Ctrl+Shift+Z is redo.
TKeyCommand ViewKey(int Key, bool Ctrl, bool Shift)
{
    if (!Ctrl) {
        switch (Key) {
        case Qt::Key_Escape:
            return TKeyCommand::kcEscape;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TKeyCommand::kcCrop;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return TKeyCommand::kcNudge;
        case Qt::Key_Delete:
            return TKeyCommand::kcDelete;
        default:
            return Key >= Qt::Key_A && Key <= Qt::Key_Z && !Shift ? TKeyCommand::kcToolKey : TKeyCommand::kcNone;
        }
    }
    switch (Key) {
    case Qt::Key_A:
        return TKeyCommand::kcSelectAllObjects;
    case Qt::Key_B:
        return TKeyCommand::kcCopyMerged;
    case Qt::Key_C:
        return TKeyCommand::kcCopy;
    case Qt::Key_D:
        return TKeyCommand::kcDropSelection;
    case Qt::Key_F:
        return TKeyCommand::kcFillSelection;
    case Qt::Key_M:
        return TKeyCommand::kcMerge;
    case Qt::Key_V:
        return TKeyCommand::kcPaste;
    case Qt::Key_X:
        return TKeyCommand::kcCut;
    case Qt::Key_Z:
        return Shift ? TKeyCommand::kcRedo : TKeyCommand::kcUndo;
    case Qt::Key_Y:
        return TKeyCommand::kcRedo;
    default:
        return TKeyCommand::kcNone;
    }
}

TKeyCommand ZoomKey(int Key)
{
    switch (Key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return TKeyCommand::kcZoomIn;
    case Qt::Key_Minus:
        return TKeyCommand::kcZoomOut;
    default:
        return TKeyCommand::kcNone;
    }
}

} // namespace

TKeyRoute RouteKey(int Key, Qt::KeyboardModifiers Modifiers, TKeyFocus Focus)
{
    const bool Ctrl = Modifiers & Qt::ControlModifier;
    const bool Shift = Modifiers & Qt::ShiftModifier;
    // Keys of the whole window, whatever has the focus.
    if (Ctrl && !Shift) {
        switch (Key) {
        case Qt::Key_S: return {TKeyCommand::kcSave, true};
        case Qt::Key_N: return {TKeyCommand::kcNew, true};
        case Qt::Key_O: return {TKeyCommand::kcOpen, true};
        case Qt::Key_W: return {TKeyCommand::kcClose, true};
        default: break;
        }
    }
    if (Key == Qt::Key_F3 && !Ctrl)
        return {TKeyCommand::kcZoomToggle, true};
    if (Key == Qt::Key_F5 && !Ctrl)
        return {TKeyCommand::kcPasteAsNewPicture, true};
    if (Focus == TKeyFocus::kfTextField)
        return {};
    // The zoom keys: "+" is Shift+"=" on many keyboards.
    if (const TKeyCommand Zoom = ZoomKey(Key); Zoom != TKeyCommand::kcNone && (Ctrl || Focus == TKeyFocus::kfView))
        return {Zoom, true};
    // On the view every key is swallowed, kcNone included, so none reaches another control.
    if (Focus == TKeyFocus::kfView)
        return {ViewKey(Key, Ctrl, Shift), true};
    // On other controls, plain keys pass on untouched.
    if (!Ctrl)
        return {};
    const TKeyCommand Command = ViewKey(Key, Ctrl, Shift);
    return {Command, Command != TKeyCommand::kcNone};
}

// Example: pressing Shift while the event's flags are empty gives Shift; releasing Ctrl while
// ControlModifier is still flagged clears it. Any other key leaves the flags as given.
Qt::KeyboardModifiers ModifiersAfterKey(QEvent::Type Type, int Key, Qt::KeyboardModifiers Modifiers)
{
    Qt::KeyboardModifier Own = Qt::NoModifier;
    switch (Key) {
    case Qt::Key_Shift:
        Own = Qt::ShiftModifier;
        break;
    case Qt::Key_Control:
        Own = Qt::ControlModifier;
        break;
    case Qt::Key_Alt:
        Own = Qt::AltModifier;
        break;
    default:
        return Modifiers;
    }
    Modifiers.setFlag(Own, Type == QEvent::KeyPress);
    return Modifiers;
}

Qt::KeyboardModifiers ToolModifiers(Qt::KeyboardModifiers Modifiers)
{
    // Ctrl+Shift without Alt becomes Alt, and other flags are kept. Ctrl+Shift+Alt stays
    // unchanged.
    const Qt::KeyboardModifiers StandIn = Qt::ControlModifier | Qt::ShiftModifier;
    if ((Modifiers & StandIn) == StandIn && !(Modifiers & Qt::AltModifier))
        return (Modifiers & ~StandIn) | Qt::AltModifier;
    return Modifiers;
}

int ZoomToggleTarget(int Percent)
{
    // Any zoom but exactly 100 goes back to 100, 1600 and 150 included.
    return Percent == 100 ? 1600 : 100;
}

} // namespace ka
