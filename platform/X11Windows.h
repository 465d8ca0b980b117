#pragma once
// Questions about other top-level windows on the X display.

#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace ka {

struct TWindowInfo {
    QString Title;      // _NET_WM_NAME, else WM_NAME
    QString ClassName;  // the class part of WM_CLASS
};

// The window's title and class, or nullopt when there is no X display or no
// such window.
std::optional<TWindowInfo> QueryX11Window(std::uint32_t WindowId);

} // namespace ka
