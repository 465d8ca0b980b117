#include "capture/ScreenCaptures.h"

#include "capture/CaptureGeometry.h"
#include "capture/MenuCapture.h"

#include "platform/X11Desktop.h"
#include "platform/X11ScreenGrab.h"

#include <algorithm>

QImage CaptureFullScreen(bool IncludeCursor)
{
    return ka::GrabScreenRect(QRect(QPoint(0, 0), ka::X11ScreenSize()), IncludeCursor);
}

std::optional<QRect> ActiveWindowRect()
{
    const std::optional<QRect> Frame = ka::X11ActiveWindowFrame();
    if (!Frame)
        return std::nullopt;
    const std::vector<ka::TDock> Docks = ka::X11Docks();
    const QRect R = CutDocks(*Frame, Docks, ka::X11ScreenSize());
    if (R.isEmpty())
        return std::nullopt;
    return R;
}

TMenuCapture CaptureMenus(bool IncludeCursor)
{
    std::vector<QRect> Menus = ka::X11PopupWindows();
    std::erase_if(Menus, [](const QRect& R) { return !IsMenuSized(R); });
    TMenuCapture Result;
    Result.MenuExists = !Menus.empty();
    std::vector<TGrabbedMenu> Grabbed;
    for (std::size_t i = 0; i < MenuCascadeLength(Menus); ++i) {
        QImage Pixels = ka::GrabScreenRect(Menus[i], IncludeCursor);
        if (Pixels.isNull())
            continue;
        // A menu partly off the screen is taken from its visible part only.
        const QPoint Visible(std::max(Menus[i].left(), 0), std::max(Menus[i].top(), 0));
        Grabbed.push_back({QRect(Visible, Pixels.size()), std::move(Pixels)});
    }
    Result.Image = ComposeMenus(Grabbed);
    return Result;
}
