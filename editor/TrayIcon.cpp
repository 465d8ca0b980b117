/*
 * Keeps the system tray icon and its menu: one item per capture kind, the capture options, a show
 * or hide item for the main window and exit, each calling into the TCommands given to the
 * constructor. Refresh rewrites the item texts and shortcut hints from the hot key table. It runs
 * at construction, on every opening of the menu and on each change of language, so the menu always
 * reflects the current hot keys and window state.
 */
#include "editor/TrayIcon.h"

#include "editor/Icons.h"
#include "editor/TrayCaptureItems.h"
#include "editor/SettingsTexts.h"

#include "settings/Global.h"
#include "settings/Hotkeys.h"
#include "settings/LangBinding.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>

QKeySequence HotkeySequence(const THotkeys& Hotkeys, int Row)
{
    // Maps the table's modifier bits onto Qt modifiers one by one; no bits give the bare key.
    const int Modifiers = Hotkeys.Modifiers(Row);
    Qt::KeyboardModifiers Held;
    if (Modifiers & ka::HotkeyCtrl)
        Held |= Qt::ControlModifier;
    if (Modifiers & ka::HotkeyShift)
        Held |= Qt::ShiftModifier;
    if (Modifiers & ka::HotkeyAlt)
        Held |= Qt::AltModifier;
    // Letters, digits and brackets have Qt key codes equal to their characters.
    return QKeySequence(QKeyCombination(Held, Qt::Key(Hotkeys.Key(Row))));
}

void ShowHotkeyInMenu(QAction& Item, const QString& Caption, const THotkeys& Hotkeys, int Row)
{
    // A disabled hot key shows its off text after the caption and no shortcut; the text is rebuilt
    // from Caption each call, so nothing accumulates.
    if (!Hotkeys.Enabled(Row)) {
        Item.setText(Caption + QStringLiteral("    [") + LangText(tx::HotkeyOff) + u']');
        Item.setShortcut({});
        return;
    }
    Item.setText(Caption);
    Item.setShortcut(HotkeySequence(Hotkeys, Row));
}

TTrayIcon::TTrayIcon(const THotkeys& Hotkeys, TCommands Commands, QObject* Parent)
    : QObject(Parent), FHotkeys(Hotkeys), FCommands(std::move(Commands)), FMenu(std::make_unique<QMenu>())
{
    // FCaptureItems is filled in the order of CaptureKinds(), which Refresh relies on when it
    // indexes both lists alike.
    for (const TCaptureKindRow& Kind : CaptureKinds()) {
        QAction* Action = FMenu->addAction(QString(), this, [this, Which = Kind.Kind] { FCommands.Capture(Which); });
        // The tray's shortcuts are shown, not used: the hot keys act system-wide.
        Action->setShortcutContext(Qt::WidgetShortcut);
        FCaptureItems.push_back(Action);
    }
    FMenu->addSeparator();
    AddTrayCaptureOptions(*FMenu, FCommands.GalleryExists);
    FMenu->addSeparator();
    FShowMain = FMenu->addAction(QString(), this, [this] { FCommands.ToggleMainWindow(); });
    BindText(FMenu->addAction(QString(), this, [this] { FCommands.Exit(); }), "text", tx::TrayExit);
    // Rebuilding on each opening keeps hot keys changed elsewhere and the main window's state
    // current in the menu.
    connect(FMenu.get(), &QMenu::aboutToShow, this, &TTrayIcon::Refresh);
    WhenLanguageChanges(this, [this] { Refresh(); });

    FIcon = new QSystemTrayIcon(ToolIcon(TShapeType::shCrop), this);
    FIcon->setContextMenu(FMenu.get());
    // Only a plain activation toggles the main window; the context menu opens through
    // setContextMenu.
    connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason Reason) {
        if (Reason == QSystemTrayIcon::Trigger)
            FCommands.ToggleMainWindow();
    });
    Refresh();
    FIcon->show();
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::Refresh()
{
    const auto Kinds = CaptureKinds();
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        QAction& Item = *FCaptureItems[i];
        // Kinds without a hot key show the bare caption.
        if (Kinds[i].Hotkey)
            ShowHotkeyInMenu(Item, LangText(Kinds[i].Caption), FHotkeys, Kinds[i].Hotkey->Row);
        else
            Item.setText(LangText(Kinds[i].Caption));
    }
    FShowMain->setText(LangText(FCommands.MainWindowVisible() ? tx::TrayHideMainWindow : tx::TrayShowMainWindow));
    // Tested so that Refresh does not depend on the icon having been created.
    if (FIcon)
        FIcon->setToolTip(AppTitle);
}
