#pragma once
// Keeping a picture on a Wayland clipboard through the wlroots data-control
// protocol (sway, Hyprland, river, labwc, Wayfire, KDE Plasma), which lets a
// program without a window own the clipboard.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace ka {

// Whether the compositor lets a program without a window own the clipboard.
bool WlrDataControlOffered();

// HoldClipboardPng (platform/ClipboardHolder.h) on Wayland: a background
// process with none of the caller's open files owns the clipboard. The
// process is this program started again with ClipboardHolderSwitch, so
// nothing of a caller's threads is carried into it.
QString WlrHoldClipboardPng(const QByteArray& Png);

// The first argument that makes a program the clipboard holder: its main
// calls RunClipboardHolder first thing when it sees it.
inline constexpr char ClipboardHolderSwitch[] = "--hold-wayland-clipboard";
// Reads the PNG from standard input, takes the clipboard, reports one byte
// (1 held, 0 not) on descriptor 3 and serves until another program takes
// the clipboard; the process's exit code.
int RunClipboardHolder();

} // namespace ka
