/*
 * Keeps the capture hot keys in a verified table and registers them with the hot-key service. Each
 * row's id cell holds the atom id from FindOrAddAtom. That id is what Register and Unregister
 * take, and what a press carries back to Pressed. The enabled cell records whether registration
 * succeeded. InitHotkeys runs once after construction, and DoneHotkeys runs before destruction and
 * saves the table.
 */
#include "settings/Hotkeys.h"

#include <algorithm>

namespace {

// A table from another version may have more rows or cells: they are kept.
// Missing rows and cells are added, and a cell that is not a number (a
// damaged file) reads as its default, 0.
void Repair(TDataTable& Table)
{
    while (Table.ItemCount() < HotkeyRowCount)
        Table.AddItem(std::make_unique<TRow>());
    for (int r = 0; r < HotkeyRowCount; ++r) {
        TRow& Row = *Table.Items(r);
        while (Row.ItemCount() < HotkeyCellCount)
            Row.AddItem(0);
        for (int c = 0; c < HotkeyCellCount; ++c)
            if (!Row.Items(c).TryValue())
                Row.Items(c).SetValue(0);
    }
}

} // namespace

int HotkeyKeyOfChar(QChar Typed)
{
    // 'A' to ']' spans the capitals and then '[', '\' and ']'; lower case maps down, so 'q' gives
    // 'Q'.
    const char16_t c = Typed.unicode();
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u']'))
        return c;
    if (c >= u'a' && c <= u'z')
        return c - u'a' + u'A';
    return 0;
}

QString HotkeyAtomName(int Row)
{
    return QStringLiteral("Torvane_HK_") + QString::number(Row);
}

THotkeys::THotkeys(QString FileName, ka::THotkeyService& Service)
    : FTable(std::make_unique<TDataTable>()), FService(Service)
{
    FTable->SetIsAddVerifyCode(true);
    FTable->Load(FileName);
    Repair(*FTable);
    // The destructor clears this handler again, so the service never calls into a destroyed
    // object.
    FService.OnPressed = [this](std::uint32_t Id) { Pressed(Id); };
}

THotkeys::~THotkeys()
{
    FService.OnPressed = nullptr;
}

int THotkeys::Cell(int Row, int Col) const
{
    return FTable->Items(Row)->Items(Col).TryValue().value_or(0);
}

void THotkeys::SetCell(int Row, int Col, int Value)
{
    FTable->Items(Row)->Items(Col).SetValue(Value);
}

bool THotkeys::Enabled(int Row) const
{
    return Cell(Row, HotkeyCellEnabled) != 0;
}

int THotkeys::Modifiers(int Row) const
{
    return Cell(Row, HotkeyCellModifiers);
}

int THotkeys::Key(int Row) const
{
    return Cell(Row, HotkeyCellKey);
}

std::uint32_t THotkeys::RegisteredId(int Row) const
{
    // A negative id from a damaged cell reads as 0, meaning not registered.
    return std::uint32_t(std::max(0, Cell(Row, HotkeyCellId)));
}

void THotkeys::InitHotkeys(std::span<const THotkeyDefault> Defaults)
{
    for (const THotkeyDefault& D : Defaults) {
        SetCell(D.Row, HotkeyCellModifiers, D.Modifiers);
        // A key the table cannot have (a damaged file) counts as none.
        if (HotkeyKeyOfChar(QChar(Key(D.Row))) == 0)
            SetCell(D.Row, HotkeyCellKey, D.Key);
        // The enabled cell is overwritten by the outcome, so a row saved as off is switched on
        // again here when registration works.
        FTable->Items(D.Row)->Items(HotkeyCellEnabled).SetAsBool(RegisterRowHotkey(D.Row, 0));
    }
}

void THotkeys::DoneHotkeys()
{
    for (int Row = 0; Row < HotkeyRowCount; ++Row)
        if (Enabled(Row))
            UnregisterRowHotkey(Row);
    FTable->Save(true);
}

bool THotkeys::RegisterRowHotkey(int Row, int Key)
{
    // The id is stored before registering. Key 0 means the row's stored key. The key cell changes
    // only on success, so a refused new key leaves the old one in place for SetHotkeyKey to
    // restore.
    const std::uint32_t Id = FService.FindOrAddAtom(HotkeyAtomName(Row));
    SetCell(Row, HotkeyCellId, int(Id));
    if (Id == 0)
        return false;
    if (Key == 0)
        Key = this->Key(Row);
    if (Key == 0 || !FService.Register(Id, Modifiers(Row), Key))
        return false;
    SetCell(Row, HotkeyCellKey, Key);
    return true;
}

void THotkeys::UnregisterRowHotkey(int Row)
{
    const std::uint32_t Id = RegisteredId(Row);
    if (Id < 1)
        return;
    FService.Unregister(Id);
    SetCell(Row, HotkeyCellId, 0);
}

bool THotkeys::SetHotkeyEnabled(int Row, bool Checked)
{
    UnregisterRowHotkey(Row);
    const bool On = Checked && RegisterRowHotkey(Row, 0);
    FTable->Items(Row)->Items(HotkeyCellEnabled).SetAsBool(On);
    return On;
}

THotkeyKeyChange THotkeys::SetHotkeyKey(int Row, QChar Typed)
{
    const int NewKey = HotkeyKeyOfChar(Typed);
    if (NewKey == 0)
        return THotkeyKeyChange::Rejected;
    // An off row only remembers the key; it is registered when SetHotkeyEnabled switches the row
    // on.
    if (!Enabled(Row)) {
        SetCell(Row, HotkeyCellKey, NewKey);
        return THotkeyKeyChange::Stored;
    }
    UnregisterRowHotkey(Row);
    if (RegisterRowHotkey(Row, NewKey))
        return THotkeyKeyChange::Registered;
    // The old key goes back so the hot key keeps working; should the system
    // refuse that too, the row is off, so the menus do not promise a key.
    if (!RegisterRowHotkey(Row, 0))
        FTable->Items(Row)->Items(HotkeyCellEnabled).SetAsBool(false);
    return THotkeyKeyChange::Refused;
}

void THotkeys::Pressed(std::uint32_t Id)
{
    // Presses during a capture are dropped, and only the first enabled row holding the id answers.
    if (FCaptureRunning || Id == 0 || !OnCapture)
        return;
    for (int Row = 0; Row < HotkeyRowCount; ++Row)
        if (Enabled(Row) && RegisteredId(Row) == Id) {
            OnCapture(Row);
            return;
        }
}
