#pragma once
// Which window system the desktop session runs on, read from the
// environment each time it is asked, so services are chosen at run time.

namespace ka {

enum class TDisplaySession { dsNone, dsX11, dsWayland };

// Wayland when WAYLAND_DISPLAY is set or XDG_SESSION_TYPE says "wayland":
// under XWayland the X server shows only X clients, so a Wayland session is
// served by the Wayland services even where DISPLAY is set too. X11 when
// only DISPLAY is set.
TDisplaySession CurrentDisplaySession();

} // namespace ka
