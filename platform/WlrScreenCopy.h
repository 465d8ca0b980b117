#pragma once
// The outputs' pixels through the wlroots screen-copy protocol, which sway,
// Hyprland, river, labwc and Wayfire offer: no dialog and no file between.

#include "platform/ScreenGrab.h"

namespace ka {

class TWaylandClient;

// Whether Client's compositor offers screen-copy.
bool WlrScreenCopyOffered(const TWaylandClient& Client);

// Every output at its place in the compositor's layout (its logical
// position, its pixels unscaled); a null image with Failure when the
// compositor offers no screen-copy or refuses a copy.
TScreenGrab WlrGrabDesktop(TWaylandClient& Client, bool IncludeCursor);

} // namespace ka
