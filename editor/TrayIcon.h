#pragma once
// The program's icon in the notification area with its menu: the four
// captures with their hot keys, showing or hiding the main window, and the
// end of the program. Where the desktop has no notification area the icon
// stays hidden (and appears once one starts); the hot keys work either way.

#include <QtCore/QObject>

#include <functional>
#include <memory>

class QAction;
class QKeySequence;
class QMenu;
class QSystemTrayIcon;
class THotkeys;

class TTrayIcon : public QObject {
    Q_OBJECT
public:
    struct TCommands {
        std::function<void(int HotkeyRow)> Capture;
        std::function<bool()> MainWindowVisible;
        std::function<void()> ToggleMainWindow;
        std::function<void()> Exit;
    };
    TTrayIcon(const THotkeys& Hotkeys, TCommands Commands, QObject* Parent);
    ~TTrayIcon() override;

    QMenu* Menu() const { return FMenu.get(); }
    // Brings every caption up to date; runs when the menu opens.
    void Refresh();

private:
    const THotkeys& FHotkeys;
    TCommands FCommands;
    std::unique_ptr<QMenu> FMenu;
    QSystemTrayIcon* FIcon = nullptr; // child
    QAction* FShowMain = nullptr;
};

// The keys of the hot key of Row as a shortcut.
QKeySequence HotkeySequence(const THotkeys& Hotkeys, int Row);

// The tray item of the hot key of Row: Caption with the key as its
// shortcut when the hot key is on, else Caption followed by "[off]".
void ShowHotkeyInMenu(QAction& Item, const QString& Caption, const THotkeys& Hotkeys, int Row);
