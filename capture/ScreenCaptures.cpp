/*
 * Captures that need no choosing, built on the platform layer. The whole desktop is grabbed
 * directly. The active window comes from sway IPC on Wayland, or from X11 frames cut by CutDocks.
 * Menus come from X11 pop-ups, filtered by size and cascade, then composed.
 */
#include "capture/ScreenCaptures.h"

#include "capture/CaptureGeometry.h"
#include "capture/MenuCapture.h"

#include "platform/DisplaySession.h"
#include "platform/PortalScreenshot.h"
#include "platform/SwayIpc.h"
#include "platform/X11Desktop.h"
#include "platform/X11ScreenGrab.h"

#include <algorithm>

QImage CaptureFullScreen(bool IncludeCursor)
{
    return ka::GrabDesktop(IncludeCursor).Image;
}

std::optional<QRect> ActiveWindowRect()
{
    // Wayland compositors keep their windows' places to themselves; sway
    // and i3 tell them over their IPC socket.
    if (ka::CurrentDisplaySession() == ka::TDisplaySession::dsWayland)
        return ka::SwayFocusedWindowRect();
    const std::optional<QRect> Frame = ka::X11ActiveWindowFrame();
    if (!Frame)
        return std::nullopt;
    const std::vector<ka::TDock> Docks = ka::X11Docks();
    const QRect R = CutDocks(*Frame, Docks, ka::X11ScreenSize());
    if (R.isEmpty())
        return std::nullopt;
    return R;
}

ka::TScreenGrab CaptureActiveWindow(bool IncludeCursor)
{
    if (const std::optional<QRect> Window = ActiveWindowRect())
        return ka::GrabScreenArea(*Window, IncludeCursor);
    // Falls back to the portal only on Wayland without sway IPC; elsewhere a missing window
    // becomes the error text below.
    if (ka::CurrentDisplaySession() == ka::TDisplaySession::dsWayland && !ka::SwayIpcOffered())
        return ka::PortalScreenshot(true);
    return {{}, {}, QStringLiteral("there is no active window to capture")};
}

TMenuCapture CaptureMenus(bool IncludeCursor)
{
    std::vector<QRect> Menus = ka::X11PopupWindows();
    std::erase_if(Menus, [](const QRect& R) { return !IsMenuSized(R); });
    TMenuCapture Result;
    // MenuExists records that a menu-sized pop-up is open even when none of it can be grabbed.
    Result.MenuExists = !Menus.empty();
    std::vector<TGrabbedMenu> Grabbed;
    for (std::size_t i = 0; i < MenuCascadeLength(Menus); ++i) {
        QImage Pixels = ka::GrabScreenRect(Menus[i], IncludeCursor);
        // A failed grab drops only that menu; the rest are still composed.
        if (Pixels.isNull())
            continue;
        // A menu partly off the screen is taken from its visible part only.
        const QPoint Visible(std::max(Menus[i].left(), 0), std::max(Menus[i].top(), 0));
        Grabbed.push_back({QRect(Visible, Pixels.size()), std::move(Pixels)});
    }
    Result.Image = ComposeMenus(Grabbed);
    return Result;
}
