#pragma once
// Questions about the desktop's windows for the captures: open pop-up menus,
// the active window's frame and the panels (docks) reserving screen edges.

#include <QtCore/QRect>

#include <cstdint>

#include <optional>
#include <vector>

namespace ka {

// Mapped override-redirect windows (pop-up menus, their sub-menus,
// tooltips) in screen coordinates, the top-most first.
std::vector<QRect> X11PopupWindows();

// The active window's rectangle with its window-manager frame, in screen
// coordinates; nullopt when there is none or it is the desktop itself.
std::optional<QRect> X11ActiveWindowFrame();

enum class TScreenEdge { seTop, seLeft, seBottom, seRight };
struct TDock {
    TScreenEdge Edge;
    QRect Area; // the strip of the screen the panel reserves
};
// The strips the desktop's panels reserve, from their struts.
std::vector<TDock> X11Docks();

} // namespace ka

namespace ka {

// The frame of the top-most mapped top-level window containing Point
// (screen coordinates), skipping Exclude; nullopt over the bare desktop.
std::optional<QRect> X11WindowAt(QPoint Point, std::uint32_t Exclude);

} // namespace ka
