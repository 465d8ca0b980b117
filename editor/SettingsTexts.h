#pragma once
// Texts of the options dialog, the colour schemes' messages, the capture
// hot keys' stand-in and the tray menu.

#include "settings/LangText.h"

namespace tx {

inline constexpr TTextId SkinUnreadable{1, 9804};       // %1 the scheme file
inline constexpr TTextId SkinRefused{1, 9805};          // %1 the scheme file, %2 the size
inline constexpr TTextId TrayExit{1, 9806};

// The tray's capture items and the showing of the main window.
inline constexpr TTextId TrayCaptureRect{7, 13};
inline constexpr TTextId TrayCaptureActiveWindow{7, 16};
inline constexpr TTextId TrayCaptureMenu{7, 19};
inline constexpr TTextId TrayCaptureFullScreen{7, 20};
inline constexpr TTextId TrayShowMainWindow{0, 196};
inline constexpr TTextId TrayHideMainWindow{0, 195};
// Appended to a tray item whose hot key is off.
inline constexpr TTextId HotkeyOff{0, 105};
inline constexpr TTextId HotkeyCannotSwitchOn{0, 106};
inline constexpr TTextId HotkeyKeyRefused{0, 107};

// The options dialog.
inline constexpr TTextId OptTabStart{1, 9810};
inline constexpr TTextId OptTabGeneral{1, 9811};
inline constexpr TTextId OptTabCapture{1, 9812};
inline constexpr TTextId OptCreateNewImage{1, 9813};
inline constexpr TTextId OptOpenLastImage{1, 9814};
inline constexpr TTextId OptOpenDefaultImage{1, 9815};
inline constexpr TTextId OptWheelAuto{1, 9816};
inline constexpr TTextId OptWheelScroll{1, 9817};
inline constexpr TTextId OptWheelZoom{1, 9818};
inline constexpr TTextId OptUseJpgOption{1, 9819};
inline constexpr TTextId OptJpgNote{1, 9820};
inline constexpr TTextId OptAutoFit{1, 9821};
inline constexpr TTextId OptHotkeyRect{1, 9822};
inline constexpr TTextId OptHotkeyMenu{1, 9823};
inline constexpr TTextId OptHotkeyActiveWindow{1, 9824};
inline constexpr TTextId OptHotkeyFullScreen{1, 9825};
inline constexpr TTextId OptHotkeyLastRegion{1, 13701};
inline constexpr TTextId OptCtrlShift{1, 9826};
inline constexpr TTextId OptCaptureCommandsNote{1, 9980};
inline constexpr TTextId OptCopyCommand{1, 9981};
inline constexpr TTextId OptStartGroup{1, 9827};
inline constexpr TTextId OptWheelGroup{1, 9828};
inline constexpr TTextId OptChooseDefaultImage{1, 9829};
inline constexpr TTextId OptClose{1, 9830};

} // namespace tx
