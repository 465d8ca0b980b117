#pragma once
// Texts of the screen capture: the overlay's hints, the countdown, the
// messages and the tray's capture options.

#include "settings/LangText.h"

namespace tx {

// The overlay's seven hints, in the engine's order.
inline constexpr TTextId SnapHintFirst{7, 41};
inline constexpr int SnapHintCount = 7;

inline constexpr TTextId CountdownPlaceCursor{7, 25};
inline constexpr TTextId CountdownOpenMenu{7, 26};
inline constexpr TTextId CaptureNoMenu{7, 27};
inline constexpr TTextId CaptureNoActiveWindow{7, 28};
inline constexpr TTextId CaptureActiveWindowFromTray{7, 29};

inline constexpr TTextId TrayCapturePolygon{1, 10100};
inline constexpr TTextId TrayCaptureFormat{1, 10101};
inline constexpr TTextId TrayCaptureOutput{1, 10102};
inline constexpr TTextId TrayOutputEditor{1, 10103};
inline constexpr TTextId TrayOutputClipboard{1, 10104};
inline constexpr TTextId TrayOutputGallery{1, 10105};
inline constexpr TTextId TrayOutputGalleryEdit{1, 10106};
inline constexpr TTextId TrayCaptureCursor{1, 10107};
inline constexpr TTextId CaptureNoGallery{1, 10108};
inline constexpr TTextId CaptureGalleryFailed{1, 10109}; // %1 why

} // namespace tx
