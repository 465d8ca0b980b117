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
// process with none of the caller's open files owns the clipboard.
QString WlrHoldClipboardPng(const QByteArray& Png);

} // namespace ka
