#pragma once
// Questions to sway (or i3) over its IPC socket ($SWAYSOCK, else $I3SOCK).

#include <QtCore/QByteArray>
#include <QtCore/QRect>

#include <optional>

namespace ka {

// Whether a sway (or i3) socket is named in the environment.
bool SwayIpcOffered();

// The focused window's rectangle with its border and title bar, in layout
// coordinates; nullopt without sway or when no window has the focus.
std::optional<QRect> SwayFocusedWindowRect();

// The rectangle of the focused window in Tree, a GET_TREE answer.
std::optional<QRect> FocusedWindowInTree(const QByteArray& Tree);

} // namespace ka
