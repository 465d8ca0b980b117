/*
 * Names the captions and messages of the screen capture as constants, each a pair of numbers that
 * LangText looks up in the current language; nothing is computed here.
 */
#pragma once
// Texts of the screen capture: the overlay's hints, the countdown, the
// messages and the tray's capture options.

#include "settings/LangText.h"

namespace tx {

// The overlay's eight hints, in the engine's order.
inline constexpr TTextId SnapHintFirst{7, 41};
// Goes together with SnapHintFirst and must match the eight hints counted above.
inline constexpr int SnapHintCount = 8;

// The countdown prompts and the messages for a capture that cannot start share the first number 7
// with the hints.
inline constexpr TTextId CountdownPlaceCursor{7, 25};
inline constexpr TTextId CountdownOpenMenu{7, 26};
inline constexpr TTextId CaptureNoMenu{7, 27};
inline constexpr TTextId CaptureNoActiveWindow{7, 28};
inline constexpr TTextId CaptureActiveWindowFromTray{7, 29};

// Tray texts use the first number 1. The five output captions are what CaptureChoices lists for
// CaptureOutputCell, in the order of TCaptureOutput.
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

// A second run of tray and options texts. Its numbers skip values, so neighbouring ids must not be
// assumed consecutive.
inline constexpr TTextId TrayCaptureLastRegion{1, 13700};
inline constexpr TTextId CaptureNoLastRegion{1, 13702};
inline constexpr TTextId TrayOutputPin{1, 13703};
inline constexpr TTextId OptCaptureDelay{1, 13704};
inline constexpr TTextId OptCaptureDelaySuffix{1, 13705};
inline constexpr TTextId OptCaptureDelayNote{1, 13706};
inline constexpr TTextId OptCaptureHotkeys{1, 13707};
inline constexpr TTextId OptCaptureOptions{1, 13708};

// The pinned picture's menu.
inline constexpr TTextId PinCopy{1, 13710};
inline constexpr TTextId PinSaveAs{1, 13711};
inline constexpr TTextId PinEdit{1, 13712};
inline constexpr TTextId PinOpacity{1, 13713};
inline constexpr TTextId PinActualSize{1, 13714};
inline constexpr TTextId PinClose{1, 13715};
inline constexpr TTextId PinSaveFailed{1, 13716}; // %1 why

} // namespace tx
