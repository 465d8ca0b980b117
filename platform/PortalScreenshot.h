#pragma once
// Screenshots through the desktop portal's Screenshot interface, which GNOME,
// KDE Plasma and the wlroots portal carry out.

#include "platform/ScreenGrab.h"

namespace ka {

// The whole desktop (Interactive false: no dialog), or what the user picks
// in the desktop's own screenshot dialog (a window, say). A null image with
// Failure when the portal is missing, refuses or the user cancels.
TScreenGrab PortalScreenshot(bool Interactive);

} // namespace ka
