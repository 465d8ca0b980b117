#pragma once
// The captures that need no choosing on the screen: the whole screen, the
// active window and the open menus.

#include "platform/ScreenGrab.h"

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <optional>

// The whole screen (every monitor); a null image without a display.
QImage CaptureFullScreen(bool IncludeCursor);

// The active window with its frame, limited to the screen and without the
// desktop's panels; nullopt when there is no active window, it is the
// desktop, nothing of it is left, or the desktop does not say (Wayland
// compositors other than sway and i3).
std::optional<QRect> ActiveWindowRect();

// The active window's pixels. Where the desktop does not say which window
// is active, its own screenshot dialog (the portal's interactive mode) lets
// the user pick one.
ka::TScreenGrab CaptureActiveWindow(bool IncludeCursor);

struct TMenuCapture {
    bool MenuExists = false;
    QImage Image; // null when no menu is open or it could not be read
};
// The top-most open menu with the sub-menus that cascade from it.
TMenuCapture CaptureMenus(bool IncludeCursor);
