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
    struct TCase {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        bool ViewFocused;
        ka::TKeyRoute Route;
    } const Cases[] = {
        // A letter typed into the view is used up there and does nothing.
        {Qt::Key_A, None, true, {kcNone, true}},
        {Qt::Key_Space, None, true, {kcNone, true}},
        {Qt::Key_A, None, false, {kcNone, false}},
        {Qt::Key_A, Ctrl, true, {kcSelectAllObjects, true}},
        {Qt::Key_A, Ctrl, false, {kcNone, false}}, // a text box selects its text
        {Qt::Key_B, Ctrl, true, {kcCopyMerged, true}},
        {Qt::Key_C, Ctrl, true, {kcCopy, true}},
        {Qt::Key_C, Ctrl, false, {kcNone, false}},
        {Qt::Key_D, Ctrl, true, {kcDropSelection, true}},
        {Qt::Key_F, Ctrl, true, {kcFillSelection, true}},
        {Qt::Key_M, Ctrl, true, {kcMerge, true}},
        {Qt::Key_V, Ctrl, true, {kcPaste, true}},
        {Qt::Key_X, Ctrl, true, {kcCut, true}},
        {Qt::Key_Z, Ctrl, true, {kcUndo, true}},
        {Qt::Key_Z, Ctrl | Shift, true, {kcRedo, true}},
        {Qt::Key_Z, Ctrl, false, {kcNone, false}},
        {Qt::Key_Left, None, true, {kcNudge, true}},
        {Qt::Key_Down, None, false, {kcNone, false}},
        {Qt::Key_Delete, None, true, {kcDelete, true}},
        {Qt::Key_Delete, None, false, {kcNone, false}},
        {Qt::Key_Return, None, true, {kcCrop, true}},
        {Qt::Key_Enter, None, true, {kcCrop, true}},
        {Qt::Key_Escape, None, true, {kcEscape, true}},
        // The window's keys act whatever has the focus.
        {Qt::Key_S, Ctrl, true, {kcSave, true}},
        {Qt::Key_S, Ctrl, false, {kcSave, true}},
        {Qt::Key_S, Ctrl | Shift, false, {kcNone, false}}, // save as: the menu's shortcut
        {Qt::Key_F3, None, false, {kcZoomToggle, true}},
        {Qt::Key_F5, None, true, {kcPasteAsNewPicture, true}},
    };
    for (const TCase& C : Cases) {
        const ka::TKeyRoute Got = ka::RouteKey(C.Key, C.Modifiers, C.ViewFocused);
        EXPECT_EQ(Got.Command, C.Route.Command) << std::hex << C.Key << " focused " << C.ViewFocused;
        EXPECT_EQ(Got.Swallow, C.Route.Swallow) << std::hex << C.Key << " focused " << C.ViewFocused;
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
