// The window's key listener: every key event of the window passes here
// before any control sees it. Modifiers are tracked whatever has the focus;
// while the picture view has the focus all keys are the view's.

#include "editor/ImageEditorForm.h"

#include "editor/InPlaceText.h"
#include "editor/KeyRouting.h"
#include "editor/PictureView.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>

namespace {

// A control that takes typed text keeps its own editing keys.
bool TakesText(const QWidget* Widget)
{
    return qobject_cast<const QLineEdit*>(Widget) || qobject_cast<const QAbstractSpinBox*>(Widget) ||
           qobject_cast<const QPlainTextEdit*>(Widget) || qobject_cast<const QTextEdit*>(Widget);
}

} // namespace

bool TfrmImageEditor::WindowKeyEvent(QObject* Watched, QEvent* Event)
{
    const QEvent::Type Type = Event->type();
    if (Type != QEvent::KeyPress && Type != QEvent::KeyRelease && Type != QEvent::ShortcutOverride)
        return false;
    // A key goes to the focused control and then up its parents: it is
    // looked at once, where it arrives; keys of other windows (dialogs,
    // the capture overlay) are theirs.
    auto* Widget = qobject_cast<QWidget*>(Watched);
    QWidget* Focus = QApplication::focusWidget();
    // Keys reach the view only while it has the focus.
    const bool ViewFocused = Widget == FView || Widget == FView->viewport();
    if (!Widget || Widget->window() != this || !(ViewFocused || Widget == Focus || (!Focus && Widget == this)))
        return false;
    auto* Key = static_cast<QKeyEvent*>(Event);
    if (Type != QEvent::ShortcutOverride) {
        const Qt::KeyboardModifiers Held = ka::ModifiersAfterKey(Type, Key->key(), Key->modifiers());
        Guarded([&] {
            SetModifierKey(Held);
            UpdateImageCursor();
        });
    }
    if (ViewFocused && FInPlace && FInPlace->Active() && Key->key() != Qt::Key_Escape) {
        // Typing in place takes the keys it uses; the others are the view's.
        if (Type == QEvent::ShortcutOverride) {
            Event->accept();
            return false;
        }
        bool Typed = false;
        if (Type == QEvent::KeyPress)
            Guarded([&] { Typed = FInPlace->KeyPress(*Key); });
        if (Typed)
            return true;
    }
    const ka::TKeyFocus KeyFocus = ViewFocused       ? ka::TKeyFocus::kfView
                                   : TakesText(Widget) ? ka::TKeyFocus::kfTextField
                                                       : ka::TKeyFocus::kfOther;
    const ka::TKeyRoute Route = ka::RouteKey(Key->key(), Key->modifiers(), KeyFocus);
    if (Type == QEvent::ShortcutOverride) {
        // Keys the view takes must not become the shortcuts of actions;
        // the menus' own Ctrl and Alt combinations (save as, print) stay theirs.
        const bool MenuCombination = Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (Route.Command != ka::TKeyCommand::kcNone || (Route.Swallow && !MenuCombination))
            Event->accept();
        return false;
    }
    if (Type == QEvent::KeyPress && Route.Command != ka::TKeyCommand::kcNone)
        Guarded([&] { RunKeyCommand(Route.Command, Key->key()); });
    return Route.Swallow;
}

bool TfrmImageEditor::PaneWheelEvent(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::Wheel || !FToolSide)
        return false;
    auto* Widget = qobject_cast<QWidget*>(Watched);
    const bool SetsValue = qobject_cast<QComboBox*>(Widget) || qobject_cast<QAbstractSpinBox*>(Widget) ||
                           qobject_cast<QSlider*>(Widget);
    if (!SetsValue || !FToolSide->isAncestorOf(Widget))
        return false;
    QApplication::sendEvent(FToolSide->verticalScrollBar(), Event);
    return true;
}
