// The options dialog and the tray menu over a hot-key table whose system
// side is simulated.

#include "editor/CaptureSettings.h"
#include "editor/CaptureTexts.h"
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
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh temporary data folder, globals pointing at it, language index 2 and the
// default capture hot keys, stored in Hotkey.db under that folder.
class Options : public testing::Test {
protected:
    void SetUp() override
    {
        InitGlobals(u"QuilletFre"_s, data.path());
        LangIndex = 2;
        keys.InitHotkeys(CaptureHotkeyDefaults);
    }
    // The first callback hands back whatever chosen holds when the dialog asks for a file; the
    // second records each message the dialog gives in told.
    TfrmOption::THost Host()
    {
        return {[this]() -> std::optional<QString> { return chosen; }, [this](const QString& Text) { told << Text; },
                [] { return false; }};
    }
    // Row 1 of ConfigDT holds the settings cells the dialog reads and writes.
    TRow& Settings() { return *ConfigDT->Items(1); }

    // Members are built in declaration order: data must exist before keys takes its path, and
    // service before keys, which is handed a reference to it.
    QTemporaryDir data;
    TFakeHotkeyService service;
    THotkeys keys{data.path() + u"/Hotkey.db"_s, service};
    std::optional<QString> chosen;
    QStringList told;
};

} // namespace

TEST_F(Options, ShowsTheCellsAndWritesThemOnClose)
{
    // Cell 48 is the highest one written below, so the row is grown to 50 cells first.
    ka::EnsureCellCount(Settings(), 50);
    // Cell 35 at 1 selects scrolling, cell 48 set leaves chkNotUseJpgOption unchecked, and cell 30
    // set selects opening the last picture.
    Settings().Items(35).SetValue(1);
    Settings().Items(48).SetAsBool(true);
    Settings().Items(30).SetAsBool(true);
    TfrmOption dialog(keys, Host());
    dialog.show();
    EXPECT_TRUE(dialog.rdoScrollingImage->isChecked());
    EXPECT_FALSE(dialog.chkNotUseJpgOption->isChecked());
    EXPECT_TRUE(dialog.rdoOpenLastImage->isChecked());
    // While the last picture is chosen to open, the button for choosing a default picture is
    // disabled.
    EXPECT_FALSE(dialog.btnSelectDefaultImage->isEnabled());
    // editHotKey5 shows the rectangle capture's key, S by default, and chkHotKey8 starts checked.
    EXPECT_EQ(dialog.findChild<QLineEdit*>(u"editHotKey5"_s)->text(), u"S"_s);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(u"chkHotKey8"_s)->isChecked());

    // The start choice acts at once, and only the default picture has a path.
    dialog.rdoOpenDefaultImage->click();
    // Clicking the radio writes cells 32 and 30 right away, before any close.
    EXPECT_TRUE(ka::ReadBoolCell(Settings(), 32, false));
    EXPECT_FALSE(ka::ReadBoolCell(Settings(), 30, true));
    ASSERT_TRUE(dialog.btnSelectDefaultImage->isEnabled());
    // A path holding a comma and a bar checks escaping: cell 33 stores no raw comma yet unescapes
    // to the exact path.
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
    // Closing writes the view choice, 1 becoming 2, and the two check boxes into cells 48 and 45.
    EXPECT_EQ(Settings().Items(35).Value(), 2);
    EXPECT_FALSE(Settings().Items(48).AsBool()); // the JPG options are asked for again
    EXPECT_TRUE(Settings().Items(45).AsBool());
    // Nothing in this sequence shows a message.
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(Options, HotKeyEditsTakeOneAcceptedCharacterAndRefusalsAreSaid)
{
    TfrmOption dialog(keys, Host());
    QLineEdit* rect = dialog.findChild<QLineEdit*>(u"editHotKey5"_s);
    // A typed lower-case letter is shown and stored upper-case.
    QTest::keyClicks(rect, u"q"_s);
    EXPECT_EQ(rect->text(), u"Q"_s);
    EXPECT_EQ(keys.Key(HotkeyRowRect), 'Q');
    // A character the edit does not take, and Backspace, leave the key as it was and say nothing,
    // as the single entry in told below confirms.
    QTest::keyClicks(rect, u"-"_s);
    QTest::keyClick(rect, Qt::Key_Backspace);
    EXPECT_EQ(rect->text(), u"Q"_s);
    EXPECT_EQ(keys.Key(HotkeyRowRect), 'Q');

    // The fake service now reports X and M as held by another program, so X is refused on the
    // system side and the edit keeps Q.
    service.HeldElsewhere = {'X', 'M'};
    QTest::keyClicks(rect, u"x"_s);
    EXPECT_EQ(rect->text(), u"Q"_s);
    ASSERT_EQ(told, QStringList{LangText(tx::HotkeyKeyRefused)});

    // Switched off, then on while another program holds its key: back off.
    QCheckBox* menu = dialog.findChild<QCheckBox*>(u"chkHotKey6"_s);
    // Turning the menu hot key off succeeds; turning it on again is refused while the service
    // holds keys, so the box is unchecked again, the row stays off and the user is told.
    menu->click();
    EXPECT_FALSE(keys.Enabled(HotkeyRowMenu));
    menu->click();
    EXPECT_FALSE(menu->isChecked());
    EXPECT_FALSE(keys.Enabled(HotkeyRowMenu));
    EXPECT_EQ(told.last(), LangText(tx::HotkeyCannotSwitchOn));
}

TEST_F(Options, TrayItemsShowTheHotKeyOrThatItIsOff)
{
    // An enabled row gets Ctrl+Shift plus its key as the shortcut and keeps its text; a disabled
    // one gets no shortcut and the off text in brackets after four spaces.
    keys.SetHotkeyEnabled(HotkeyRowMenu, false);
    QAction on, off;
    ShowHotkeyInMenu(on, u"Capture"_s, keys, HotkeyRowRect);
    ShowHotkeyInMenu(off, u"Capture"_s, keys, HotkeyRowMenu);
    EXPECT_EQ(on.text(), u"Capture"_s);
    EXPECT_EQ(on.shortcut(), QKeySequence(u"Ctrl+Shift+S"_s));
    EXPECT_EQ(off.text(), u"Capture    ["_s + LangText(tx::HotkeyOff) + u']');
    EXPECT_TRUE(off.shortcut().isEmpty());

    bool visible = true;
    // The second callback tells the tray whether the main window is visible, read here from
    // visible.
    TTrayIcon tray(keys, {[](TCaptureKind) {}, [&] { return visible; }, [] {}, [] {}, [] { return false; }}, nullptr);
    // Emitting aboutToShow lets the tray bring its entries up to date before they are read.
    Q_EMIT tray.Menu()->aboutToShow();
    const QList<QAction*> items = tray.Menu()->actions();
    const auto show = std::find_if(items.begin(), items.end(),
                                   [](QAction* a) { return a->text() == LangText(tx::TrayHideMainWindow); });
    ASSERT_NE(show, items.end());
    visible = false;
    // Refresh relabels the same QAction found above, since the kept pointer now reads the Show
    // text.
    tray.Refresh();
    EXPECT_EQ((*show)->text(), LangText(tx::TrayShowMainWindow));
}

// The tray as the program builds it: every entry reads its own capture's
// caption and hot key and runs that capture; the polygon has its own entry.
TEST_F(Options, EveryTrayEntryRunsItsOwnCapture)
{
    // The menu capture is switched off so its entry shows the off text and no shortcut.
    keys.SetHotkeyEnabled(HotkeyRowMenu, false);
    std::vector<TCaptureKind> captured;
    TTrayIcon tray(keys, {[&](TCaptureKind Kind) { captured.push_back(Kind); }, [] { return true; }, [] {}, [] {},
                          [] { return false; }},
                   nullptr);
    Q_EMIT tray.Menu()->aboutToShow();
    const struct {
        TCaptureKind Kind;
        QString Caption;
        QString Keys;
    } expected[] = {
        {TCaptureKind::ckRect, u"Capture Rectangle"_s, u"Ctrl+Shift+S"_s},
        {TCaptureKind::ckPolygon, u"Capture Polygon"_s, QString()},
        {TCaptureKind::ckActiveWindow, u"Capture Active Window"_s, u"Ctrl+Shift+A"_s},
        {TCaptureKind::ckMenu, u"Capture Menu    ["_s + LangText(tx::HotkeyOff) + u']', QString()},
        {TCaptureKind::ckFullScreen, u"Capture Full Screen"_s, u"Ctrl+Shift+F"_s},
        {TCaptureKind::ckLastRegion, u"Capture Last Region Again"_s, u"Ctrl+Shift+R"_s},
        {TCaptureKind::ckText, u"Capture Text"_s, u"Ctrl+Shift+T"_s},
    };
    // The entries come first in the menu, in this order, and nothing else is a capture.
    const QList<QAction*> items = tray.Menu()->actions();
    // Seven capture entries come first and a separator sits at index 7, so the menu must hold more
    // than seven actions.
    ASSERT_GT(items.size(), qsizetype(std::size(expected)));
    EXPECT_TRUE(items[qsizetype(std::size(expected))]->isSeparator());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        QAction* item = items[qsizetype(i)];
        EXPECT_EQ(item->text(), expected[i].Caption) << i;
        EXPECT_EQ(item->shortcut(), QKeySequence(expected[i].Keys)) << i;
        // captured is cleared before each trigger, so each entry must call back exactly once with
        // its own kind.
        captured.clear();
        item->trigger();
        EXPECT_EQ(captured, std::vector<TCaptureKind>{expected[i].Kind}) << i;
    }
}

// The capture options are the tray's: the same cells, shown and changed from
// either place, the gallery outputs only where a gallery exists.
TEST_F(Options, CapturePageSharesTheTrayOptions)
{
    TTrayIcon tray(keys, {[](TCaptureKind) {}, [] { return true; }, [] {}, [] {}, [] { return false; }}, nullptr);
    QMenu* output = nullptr;
    // The output submenu is found by its caption among the entries that carry a menu.
    for (QAction* item : tray.Menu()->actions())
        if (item->menu() && item->text() == LangText(tx::TrayCaptureOutput))
            output = item->menu();
    ASSERT_TRUE(output);
    // Its actions are indexed by output value, so triggering action coClipboard chooses the
    // clipboard output.
    Q_EMIT output->aboutToShow();
    output->actions()[coClipboard]->trigger();

    TfrmOption dialog(keys, Host());
    // The dialog reads the same cells, so it opens on the output chosen in the tray and lists as
    // many outputs as the submenu.
    EXPECT_EQ(dialog.cmbCaptureOutput->currentIndex(), coClipboard);
    EXPECT_EQ(dialog.cmbCaptureOutput->count(), output->actions().size());
    const auto* outputs = qobject_cast<QStandardItemModel*>(dialog.cmbCaptureOutput->model());
    // The gallery output is disabled in the combo's model, as in the tray's submenu, while pin
    // stays enabled.
    EXPECT_FALSE(outputs->item(coGallery)->isEnabled());
    EXPECT_TRUE(outputs->item(coPin)->isEnabled());
    dialog.cmbCaptureOutput->setCurrentIndex(coPin);
    // setCurrentIndex does not emit activated, which Qt raises only for user choices, so the test
    // emits it to reach the handler that writes the cell.
    Q_EMIT dialog.cmbCaptureOutput->activated(coPin);
    dialog.cmbCaptureFormat->setCurrentIndex(1);
    Q_EMIT dialog.cmbCaptureFormat->activated(1);
    dialog.chkCaptureCursor->click();
    dialog.spnCaptureDelay->setValue(3);
    // Each change reaches the shared capture cells without closing the dialog.
    EXPECT_EQ(CaptureChoice(CaptureOutputCell), coPin);
    EXPECT_EQ(CaptureChoice(CaptureFormatCell), 1);
    EXPECT_TRUE(ka::ReadBoolCell(CaptureSettings(), CaptureCursorCell, false));
    EXPECT_EQ(CaptureDelay(), 3);

    // Refilled, the tray submenu checks pin and still disables the gallery.
    Q_EMIT output->aboutToShow();
    EXPECT_TRUE(output->actions()[coPin]->isChecked());
    EXPECT_FALSE(output->actions()[coGallery]->isEnabled());
}
