#pragma once
// The capture engine: runs the overlay for the captures the user chooses on
// the screen and takes the open menus by themselves. One lives beside the
// main window; at most one overlay exists at a time.

#include "capture/ScreenCaptures.h"
#include "capture/SnapMode.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>

#include <optional>

class QKeyEvent;
class TSnapOverlay;

class TKaImageSnap {
public:
    TKaImageSnap();
    ~TKaImageSnap();

    // Hint text Index (0 size, 1 colour, 2 position, 3 start, 4 finish,
    // 5 polygon clicks, 6 arrow keys, 7 adjusting) for the overlay.
    void SetStringArray(int Index, const QString& S);

    // Freezes the screen and lets the user choose in Mode; the capture, or
    // nullopt when cancelled or the screen cannot be read. Size is the
    // rectangle of smFixRect.
    std::optional<TSnapResult> SnapArea(TSnapMode Mode, bool IncludeCursor, QSize Size = {});
    TMenuCapture SnapMenu(bool IncludeCursor) { return CaptureMenus(IncludeCursor); }

    // The overlay's keys while it is shown; true when Event was one of them.
    bool KeyListen(const QKeyEvent& Event);
    bool OverlayShown() const;

private:
    TSnapTexts FStrings;
    QPointer<TSnapOverlay> FOverlay;
};
