#include "editor/TrayIcon.h"

#include "editor/Icons.h"
#include "editor/SettingsTexts.h"
#include "editor/TextTexts.h"

#include "settings/Global.h"
#include "settings/Hotkeys.h"
#include "settings/LangBinding.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>

namespace {

struct TCaptureItem {
    int Row;
    TTextId Caption;
};
// In the order of the menu.
constexpr TCaptureItem CaptureItems[] = {
    {HotkeyRowRect, tx::TrayCaptureRect},
    {HotkeyRowActiveWindow, tx::TrayCaptureActiveWindow},
    {HotkeyRowMenu, tx::TrayCaptureMenu},
    {HotkeyRowFullScreen, tx::TrayCaptureFullScreen},
    {HotkeyRowText, tx::CaptureText},
};

} // namespace

QKeySequence HotkeySequence(const THotkeys& Hotkeys, int Row)
{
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
    for (const TCaptureItem& Item : CaptureItems) {
        QAction* Action = FMenu->addAction(QString(), this, [this, Row = Item.Row] { FCommands.Capture(Row); });
        // The tray's shortcuts are shown, not used: the hot keys act system-wide.
        Action->setShortcutContext(Qt::WidgetShortcut);
        Action->setData(Item.Row);
    }
    FMenu->addSeparator();
    FShowMain = FMenu->addAction(QString(), this, [this] { FCommands.ToggleMainWindow(); });
    BindText(FMenu->addAction(QString(), this, [this] { FCommands.Exit(); }), "text", tx::TrayExit);
    connect(FMenu.get(), &QMenu::aboutToShow, this, &TTrayIcon::Refresh);
    WhenLanguageChanges(this, [this] { Refresh(); });

    FIcon = new QSystemTrayIcon(ToolIcon(TShapeType::shCrop), this);
    FIcon->setContextMenu(FMenu.get());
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
    const QList<QAction*> Actions = FMenu->actions();
    for (std::size_t i = 0; i < std::size(CaptureItems); ++i)
        ShowHotkeyInMenu(*Actions[qsizetype(i)], LangText(CaptureItems[i].Caption), FHotkeys, CaptureItems[i].Row);
    FShowMain->setText(LangText(FCommands.MainWindowVisible() ? tx::TrayHideMainWindow : tx::TrayShowMainWindow));
    if (FIcon)
        FIcon->setToolTip(AppTitle);
}
