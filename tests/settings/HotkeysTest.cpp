/*
 * Tests THotkeys, the capture hotkey table, against TFakeHotkeyService. The fake records atoms by
 * name and grabs by id, can be told that keys are held elsewhere, and delivers presses through
 * OnPressed. Each test's table file lives in its own temporary folder. Start builds THotkeys and
 * calls InitHotkeys with CaptureHotkeyDefaults, so a second Start after DoneHotkeys reads what was
 * saved. Rows 4 to 9 carry the six capture keys, all with modifiers 6.
 */
#include "settings/Hotkeys.h"

#include "tests/FakeHotkeyService.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>


using namespace Qt::StringLiterals;

namespace {

class Hotkeys : public testing::Test {
protected:
    QString File() const { return dir.path() + u"/Hotkey.db"_s; }
    // Both THotkeys objects in one test share the fixture's service and file, so grabs and saved
    // rows carry over a restart.
    std::unique_ptr<THotkeys> Start()
    {
        auto keys = std::make_unique<THotkeys>(File(), service);
        keys->InitHotkeys(CaptureHotkeyDefaults);
        return keys;
    }
    QTemporaryDir dir;
    TFakeHotkeyService service;
};

} // namespace

TEST(HotkeyKeys, TypedCharactersBecomeKeysOrAreRejected)
{
    const std::pair<QChar, int> cases[] = {
        {u's', 'S'}, {u'S', 'S'}, {u'z', 'Z'}, {u'0', '0'}, {u'9', '9'}, {u'[', '['}, {u'\\', '\\'}, {u']', ']'},
        {u'-', 0},   {u'^', 0},   {u'@', 0},   {u' ', 0},   {u'é', 0},   {u'{', 0},
    };
    for (const auto& [typed, key] : cases)
        EXPECT_EQ(HotkeyKeyOfChar(typed), key) << QString(typed).toStdString();
}

TEST_F(Hotkeys, FirstStartRegistersTheSixCaptureKeysAndSavesThemOnExit)
{
    auto keys = Start();
    const std::pair<int, int> expected[] = {{4, 'R'}, {5, 'S'}, {6, 'M'}, {7, 'A'}, {8, 'F'}, {9, 'T'}};
    for (const auto& [row, key] : expected) {
        EXPECT_TRUE(keys->Enabled(row));
        EXPECT_EQ(keys->Modifiers(row), 6);
        EXPECT_EQ(keys->Key(row), key);
        const std::uint32_t id = keys->RegisteredId(row);
        // Each row is registered under the atom named by HotkeyAtomName(row), and the grab holds
        // the row's modifiers and key.
        EXPECT_EQ(id, service.Atoms.at(HotkeyAtomName(row)));
        EXPECT_EQ(service.Grabs.at(id), std::pair(6, key));
    }
    EXPECT_EQ(HotkeyAtomName(5), u"Torvane_HK_5"_s);
    for (int row : {0, 3})
        EXPECT_EQ(keys->Table().Items(row)->ToString(), u"0,0,0,0"_s);

    // DoneHotkeys releases every grab and saves the table to File().
    keys->DoneHotkeys();
    EXPECT_TRUE(service.Grabs.empty());
    TDataTable saved;
    saved.SetIsAddVerifyCode(true);
    saved.Load(File());
    ASSERT_EQ(saved.ItemCount(), 10);
    // Saved row 5 holds -1 for enabled, modifiers 6 and key 83, the code of 'S'.
    EXPECT_EQ(saved.Items(5)->ToString(), u"-1,6,83,0"_s);
}

TEST_F(Hotkeys, SwitchedOffKeyIsOnAgainAfterRestartWithItsChangedKey)
{
    auto keys = Start();
    // Switching off returns false, as does switching on when the key cannot be grabbed; either way
    // the row's grab is gone.
    EXPECT_FALSE(keys->SetHotkeyEnabled(6, false));
    EXPECT_FALSE(service.Grabs.contains(service.Atoms.at(HotkeyAtomName(6))));
    // A key change while off is stored without any registration.
    const auto grabsBefore = service.Grabs;
    // While the key is off, a change is only stored: no grab is made or released.
    EXPECT_EQ(keys->SetHotkeyKey(6, u'q'), THotkeyKeyChange::Stored);
    EXPECT_EQ(service.Grabs, grabsBefore);
    EXPECT_EQ(keys->Key(6), 'Q');
    keys->DoneHotkeys();

    // After the restart the switched-off row is on again and grabs the new key.
    keys = Start();
    EXPECT_TRUE(keys->Enabled(6));
    EXPECT_EQ(service.Grabs.at(keys->RegisteredId(6)), std::pair(6, int('Q')));
}

TEST_F(Hotkeys, KeyHeldByAnotherProgram)
{
    // The fake refuses any grab of a key listed in HeldElsewhere.
    service.HeldElsewhere = {'S'};
    auto keys = Start();
    EXPECT_FALSE(keys->Enabled(5)); // stays off, the others work
    EXPECT_TRUE(keys->Enabled(6));
    EXPECT_FALSE(keys->SetHotkeyEnabled(5, true));
    EXPECT_FALSE(keys->Enabled(5));

    // A refused new key leaves the old one registered and working.
    service.HeldElsewhere = {'X'};
    // When the new key is refused, the row keeps its old key, its grab and its enabled state.
    EXPECT_EQ(keys->SetHotkeyKey(7, u'x'), THotkeyKeyChange::Refused);
    EXPECT_TRUE(keys->Enabled(7));
    EXPECT_EQ(keys->Key(7), 'A');
    EXPECT_EQ(service.Grabs.at(keys->RegisteredId(7)), std::pair(6, int('A')));

    // When the old key is gone too, the row says so instead of promising it.
    service.HeldElsewhere = {'X', 'A'};
    // Getting the old key back fails as well, so the row shows it is off.
    EXPECT_EQ(keys->SetHotkeyKey(7, u'x'), THotkeyKeyChange::Refused);
    EXPECT_FALSE(keys->Enabled(7));

    // '-' maps to no key, so the change is Rejected before any grab and key 'F' stays.
    EXPECT_EQ(keys->SetHotkeyKey(8, u'-'), THotkeyKeyChange::Rejected);
    EXPECT_EQ(keys->Key(8), 'F');
    EXPECT_EQ(keys->SetHotkeyKey(8, u']'), THotkeyKeyChange::Registered);
    EXPECT_EQ(service.Grabs.at(keys->RegisteredId(8)), std::pair(6, int(']')));
}

TEST_F(Hotkeys, PressReachesItsCaptureUnlessOneIsRunning)
{
    auto keys = Start();
    std::vector<int> rows;
    keys->OnCapture = [&](int Row) { rows.push_back(Row); };
    // Each press of a registered id calls OnCapture with its row; the unknown id 4242 is dropped.
    service.OnPressed(keys->RegisteredId(8));
    service.OnPressed(keys->RegisteredId(5));
    service.OnPressed(keys->RegisteredId(4)); // the last region again
    service.OnPressed(4242); // no row has it
    // Presses that arrive while a capture is running are ignored.
    keys->SetCaptureRunning(true);
    service.OnPressed(keys->RegisteredId(6));
    keys->SetCaptureRunning(false);
    const std::uint32_t menuId = keys->RegisteredId(6);
    keys->SetHotkeyEnabled(6, false);
    // The id was released when the row was switched off, so its press reaches no row.
    service.OnPressed(menuId); // switched off meanwhile
    EXPECT_EQ(rows, (std::vector<int>{8, 5, 4}));
}

TEST_F(Hotkeys, DamagedOrNewerTableNeverStopsTheStart)
{
    TDataTable file;
    file.SetIsAddVerifyCode(true);
    // Row 5 damaged, row 6 from a newer version with a fifth cell, rows 7 on missing.
    file.Init(u"0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0|x,,-,?|0,6,77,0,future"_s);
    file.SaveAs(File());

    auto keys = Start();
    // The table is padded to 10 rows. Damaged row 5 falls back to its default 'S' and is on. Row 6
    // keeps its key 77 ('M') and the extra cell. Rows 7 on get their defaults.
    EXPECT_EQ(keys->Table().ItemCount(), 10);
    EXPECT_TRUE(keys->Enabled(5));
    EXPECT_EQ(keys->Key(5), 'S');
    EXPECT_EQ(keys->Key(6), 'M');
    EXPECT_EQ(keys->Table().Items(6)->Items(4).Text(), u"future"_s);
    EXPECT_TRUE(keys->Enabled(8));
}
