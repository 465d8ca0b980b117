#pragma once
// The program's icon in the notification area with its menu: one entry per
// kind of capture (with its hot key), the capture options, showing or
// hiding the main window, and the end of the program. Where the desktop has
// no notification area the icon stays hidden (and appears once one starts);
// the hot keys and the options dialog work either way.

#include "editor/CaptureKinds.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QKeySequence;
class QMenu;
class QSystemTrayIcon;
class THotkeys;

class TTrayIcon : public QObject {
    Q_OBJECT
public:
    struct TCommands {
        std::function<void(TCaptureKind Kind)> Capture;
        std::function<bool()> MainWindowVisible;
        std::function<void()> ToggleMainWindow;
        std::function<void()> Exit;
        // Enables the gallery outputs when the menu opens.
        std::function<bool()> GalleryExists;
    };
    TTrayIcon(const THotkeys& Hotkeys, TCommands Commands, QObject* Parent);
    ~TTrayIcon() override;

    QMenu* Menu() const { return FMenu.get(); }
    // The capture entries, in the order of CaptureKinds().
    const std::vector<QAction*>& CaptureItems() const { return FCaptureItems; }
    // Brings every caption up to date; runs when the menu opens.
    void Refresh();

private:
    const THotkeys& FHotkeys;
    TCommands FCommands;
    std::unique_ptr<QMenu> FMenu;
    std::vector<QAction*> FCaptureItems; // owned by the menu
    QSystemTrayIcon* FIcon = nullptr;    // child
    QAction* FShowMain = nullptr;
};

// The keys of the hot key of Row as a shortcut.
QKeySequence HotkeySequence(const THotkeys& Hotkeys, int Row);

// The tray item of the hot key of Row: Caption with the key as its
// shortcut when the hot key is on, else Caption followed by "[off]".
void ShowHotkeyInMenu(QAction& Item, const QString& Caption, const THotkeys& Hotkeys, int Row);
