// The options dialog and the tray menu over a hot-key table whose system
// side is simulated.

#include "editor/OptionDialog.h"
#include "editor/SettingsTexts.h"
#include "editor/TrayIcon.h"

#include "settings/Global.h"
#include "settings/Hotkeys.h"
#include "objects/RowCells.h"

#include "tests/FakeHotkeyService.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Options : public testing::Test {
protected:
    void SetUp() override
    {
        InitGlobals(u"QuilletFre"_s, data.path());
        LangIndex = 2;
        keys.InitHotkeys(CaptureHotkeyDefaults);
    }
    TfrmOption::THost Host()
    {
        return {[this]() -> std::optional<QString> { return chosen; }, [this](const QString& Text) { told << Text; }};
    }
    TRow& Settings() { return *ConfigDT->Items(1); }

    QTemporaryDir data;
    TFakeHotkeyService service;
    THotkeys keys{data.path() + u"/Hotkey.db"_s, service};
    std::optional<QString> chosen;
    QStringList told;
};

} // namespace

TEST_F(Options, ShowsTheCellsAndWritesThemOnClose)
{
    ka::EnsureCellCount(Settings(), 50);
    Settings().Items(35).SetValue(1);
    Settings().Items(48).SetAsBool(true);
    Settings().Items(30).SetAsBool(true);
    TfrmOption dialog(keys, Host());
    dialog.show();
    EXPECT_TRUE(dialog.rdoScrollingImage->isChecked());
    EXPECT_FALSE(dialog.chkNotUseJpgOption->isChecked());
    EXPECT_TRUE(dialog.rdoOpenLastImage->isChecked());
    EXPECT_FALSE(dialog.btnSelectDefaultImage->isEnabled());
    EXPECT_EQ(dialog.editHotKey[0]->text(), u"S"_s);
    EXPECT_TRUE(dialog.chkHotKey[3]->isChecked());

    // The start choice acts at once, and only the default picture has a path.
    dialog.rdoOpenDefaultImage->click();
    EXPECT_TRUE(ka::ReadBoolCell(Settings(), 32, false));
    EXPECT_FALSE(ka::ReadBoolCell(Settings(), 30, true));
    ASSERT_TRUE(dialog.btnSelectDefaultImage->isEnabled());
    chosen = u"/pictures/a,b|c.png"_s;
    dialog.btnSelectDefaultImage->click();
    EXPECT_EQ(dialog.editDefaultImagePath->text(), *chosen);
    EXPECT_EQ(UnescapeText(Settings().Items(33).Text()), *chosen);
    EXPECT_FALSE(Settings().Items(33).Text().contains(u','));

    dialog.rdoScalingImage->click();
    dialog.chkNotUseJpgOption->click();
    dialog.chkAutoFitWindow->click();
    EXPECT_EQ(Settings().Items(35).Value(), 1); // not before closing
    dialog.close(); // the window's close button, not the dialog's
    EXPECT_EQ(Settings().Items(35).Value(), 2);
    EXPECT_FALSE(Settings().Items(48).AsBool()); // the JPG options are asked for again
    EXPECT_TRUE(Settings().Items(45).AsBool());
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(Options, HotKeyEditsTakeOneAcceptedCharacterAndRefusalsAreSaid)
{
    TfrmOption dialog(keys, Host());
    QLineEdit* rect = dialog.editHotKey[0];
    QTest::keyClicks(rect, u"q"_s);
    EXPECT_EQ(rect->text(), u"Q"_s);
    EXPECT_EQ(keys.Key(HotkeyRowRect), 'Q');
    QTest::keyClicks(rect, u"-"_s);
    QTest::keyClick(rect, Qt::Key_Backspace);
    EXPECT_EQ(rect->text(), u"Q"_s);
    EXPECT_EQ(keys.Key(HotkeyRowRect), 'Q');

    service.HeldElsewhere = {'X', 'M'};
    QTest::keyClicks(rect, u"x"_s);
    EXPECT_EQ(rect->text(), u"Q"_s);
    ASSERT_EQ(told, QStringList{LangText(tx::HotkeyKeyRefused)});

    // Switched off, then on while another program holds its key: back off.
    dialog.chkHotKey[1]->click();
    EXPECT_FALSE(keys.Enabled(HotkeyRowMenu));
    dialog.chkHotKey[1]->click();
    EXPECT_FALSE(dialog.chkHotKey[1]->isChecked());
    EXPECT_FALSE(keys.Enabled(HotkeyRowMenu));
    EXPECT_EQ(told.last(), LangText(tx::HotkeyCannotSwitchOn));
}

TEST_F(Options, TrayItemsShowTheHotKeyOrThatItIsOff)
{
    keys.SetHotkeyEnabled(HotkeyRowMenu, false);
    QAction on, off;
    ShowHotkeyInMenu(on, u"Capture"_s, keys, HotkeyRowRect);
    ShowHotkeyInMenu(off, u"Capture"_s, keys, HotkeyRowMenu);
    EXPECT_EQ(on.text(), u"Capture"_s);
    EXPECT_EQ(on.shortcut(), QKeySequence(u"Ctrl+Shift+S"_s));
    EXPECT_EQ(off.text(), u"Capture    ["_s + LangText(tx::HotkeyOff) + u']');
    EXPECT_TRUE(off.shortcut().isEmpty());

    bool visible = true;
    std::vector<int> captured;
    TTrayIcon tray(keys, {[&](int Row) { captured.push_back(Row); }, [&] { return visible; }, [] {}, [] {}}, nullptr);
    Q_EMIT tray.Menu()->aboutToShow();
    const QList<QAction*> items = tray.Menu()->actions();
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(u"Ctrl+Shift+S"_s));
    EXPECT_TRUE(items[2]->shortcut().isEmpty()); // the menu capture's key is off
    EXPECT_EQ(items[4]->shortcut(), QKeySequence(u"Ctrl+Shift+T"_s)); // the text capture
    EXPECT_EQ(items[6]->text(), LangText(tx::TrayHideMainWindow));
    visible = false;
    tray.Refresh();
    EXPECT_EQ(items[6]->text(), LangText(tx::TrayShowMainWindow));
    items[3]->trigger();
    items[4]->trigger();
    EXPECT_EQ(captured, (std::vector<int>{HotkeyRowFullScreen, HotkeyRowText}));
}
