// Where a key goes: the view's keys while it has the focus, the window's
// few keys whatever has it, everything else on to the focused control;
// the modifiers the tools see.

#include "editor/KeyRouting.h"

#include <gtest/gtest.h>

namespace {

using enum ka::TKeyCommand;

TEST(KeyRouting, KeysUnderEachFocus)
{
    const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier, Shift = Qt::ShiftModifier, None = Qt::NoModifier;
    constexpr auto View = ka::TKeyFocus::kfView, Text = ka::TKeyFocus::kfTextField, Other = ka::TKeyFocus::kfOther;
    struct TCase {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        ka::TKeyFocus Focus;
        ka::TKeyRoute Route;
    } const Cases[] = {
        // A letter typed into the view is used up there: it chooses a tool.
        {Qt::Key_A, None, View, {kcToolKey, true}},
        {Qt::Key_A, Shift, View, {kcNone, true}},
        {Qt::Key_Space, None, View, {kcNone, true}},
        {Qt::Key_A, None, Text, {kcNone, false}},
        {Qt::Key_A, None, Other, {kcNone, false}},
        {Qt::Key_A, Ctrl, View, {kcSelectAllObjects, true}},
        {Qt::Key_A, Ctrl, Text, {kcNone, false}}, // a text box selects its text
        {Qt::Key_B, Ctrl, View, {kcCopyMerged, true}},
        {Qt::Key_C, Ctrl, View, {kcCopy, true}},
        {Qt::Key_C, Ctrl, Text, {kcNone, false}},
        {Qt::Key_C, Ctrl, Other, {kcCopy, true}},
        {Qt::Key_D, Ctrl, View, {kcDropSelection, true}},
        {Qt::Key_F, Ctrl, View, {kcFillSelection, true}},
        {Qt::Key_M, Ctrl, View, {kcMerge, true}},
        {Qt::Key_V, Ctrl, View, {kcPaste, true}},
        {Qt::Key_X, Ctrl, View, {kcCut, true}},
        // Undo and redo act wherever the focus is, but in a text field.
        {Qt::Key_Z, Ctrl, View, {kcUndo, true}},
        {Qt::Key_Z, Ctrl | Shift, View, {kcRedo, true}},
        {Qt::Key_Y, Ctrl, View, {kcRedo, true}},
        {Qt::Key_Z, Ctrl, Other, {kcUndo, true}},
        {Qt::Key_Z, Ctrl | Shift, Other, {kcRedo, true}},
        {Qt::Key_Y, Ctrl, Other, {kcRedo, true}},
        {Qt::Key_Z, Ctrl, Text, {kcNone, false}},
        {Qt::Key_Left, None, View, {kcNudge, true}},
        {Qt::Key_Down, None, Other, {kcNone, false}},
        {Qt::Key_Delete, None, View, {kcDelete, true}},
        {Qt::Key_Delete, None, Other, {kcNone, false}},
        {Qt::Key_Return, None, View, {kcCrop, true}},
        {Qt::Key_Enter, None, View, {kcCrop, true}},
        {Qt::Key_Return, None, Other, {kcNone, false}}, // a button's own key
        {Qt::Key_Escape, None, View, {kcEscape, true}},
        // Zoom: plain keys on the view, with Ctrl on other controls too.
        {Qt::Key_Plus, None, View, {kcZoomIn, true}},
        {Qt::Key_Equal, Ctrl, Other, {kcZoomIn, true}},
        {Qt::Key_Minus, None, View, {kcZoomOut, true}},
        {Qt::Key_Minus, None, Other, {kcNone, false}},
        {Qt::Key_Minus, Ctrl, Text, {kcNone, false}},
        // The window's keys act whatever has the focus.
        {Qt::Key_S, Ctrl, View, {kcSave, true}},
        {Qt::Key_S, Ctrl, Text, {kcSave, true}},
        {Qt::Key_S, Ctrl | Shift, Other, {kcNone, false}}, // save as: the menu's shortcut
        {Qt::Key_N, Ctrl, Text, {kcNew, true}},
        {Qt::Key_O, Ctrl, Other, {kcOpen, true}},
        {Qt::Key_W, Ctrl, View, {kcClose, true}},
        {Qt::Key_F3, None, Text, {kcZoomToggle, true}},
        {Qt::Key_F5, None, View, {kcPasteAsNewPicture, true}},
    };
    for (const TCase& C : Cases) {
        const ka::TKeyRoute Got = ka::RouteKey(C.Key, C.Modifiers, C.Focus);
        EXPECT_EQ(Got.Command, C.Route.Command) << std::hex << C.Key << " focus " << int(C.Focus);
        EXPECT_EQ(Got.Swallow, C.Route.Swallow) << std::hex << C.Key << " focus " << int(C.Focus);
    }
}

TEST(KeyRouting, AModifierKeyCountsAsHeldFromItsPressToItsRelease)
{
    // X11 reports the flags as they were before the event.
    EXPECT_EQ(ka::ModifiersAfterKey(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier), Qt::ShiftModifier);
    EXPECT_EQ(ka::ModifiersAfterKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier), Qt::NoModifier);
    EXPECT_EQ(ka::ModifiersAfterKey(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier),
              Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(ka::ModifiersAfterKey(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier | Qt::AltModifier),
              Qt::AltModifier);
    EXPECT_EQ(ka::ModifiersAfterKey(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier), Qt::ShiftModifier);
}

TEST(KeyRouting, CtrlShiftStandsInForAlt)
{
    const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_EQ(ka::ToolModifiers(CtrlShift), Qt::AltModifier);
    EXPECT_EQ(ka::ToolModifiers(Qt::AltModifier), Qt::AltModifier);
    EXPECT_EQ(ka::ToolModifiers(Qt::ControlModifier), Qt::ControlModifier);
    EXPECT_EQ(ka::ToolModifiers(Qt::ShiftModifier), Qt::ShiftModifier);
    // With Alt itself held the keys keep their own meanings.
    EXPECT_EQ(ka::ToolModifiers(CtrlShift | Qt::AltModifier), CtrlShift | Qt::AltModifier);
}

TEST(KeyRouting, F3TogglesBetweenActualSizeAndSixteenfold)
{
    EXPECT_EQ(ka::ZoomToggleTarget(100), 1600);
    EXPECT_EQ(ka::ZoomToggleTarget(1600), 100);
    EXPECT_EQ(ka::ZoomToggleTarget(50), 100);
}

} // namespace
