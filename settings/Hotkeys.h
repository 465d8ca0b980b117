#pragma once
// The capture hot keys: the hot-key table "Hotkey.db" (ten rows of four
// cells: switched on, modifier bits, key, registered id), their
// registration with the system's hot-key service, the rules for switching
// them on and off and for changing their keys, and the dispatch of a press.

#include "platform/HotkeyService.h"
#include "storage/KaDataTable.h"

#include <QtCore/QChar>

#include <functional>
#include <memory>
#include <span>

inline constexpr int HotkeyRowCount = 10;
inline constexpr int HotkeyCellCount = 4;
inline constexpr int HotkeyCellEnabled = 0;
inline constexpr int HotkeyCellModifiers = 1;
inline constexpr int HotkeyCellKey = 2;
inline constexpr int HotkeyCellId = 3;

// Rows of the capture hot keys: the last region again, rectangle, menu,
// active window, full screen, text.
inline constexpr int HotkeyRowLastRegion = 4;
inline constexpr int HotkeyRowRect = 5;
inline constexpr int HotkeyRowMenu = 6;
inline constexpr int HotkeyRowActiveWindow = 7;
inline constexpr int HotkeyRowFullScreen = 8;
inline constexpr int HotkeyRowText = 9;

struct THotkeyDefault {
    int Row;
    int Modifiers;
    int Key;
};
// Ctrl+Shift with S, M, A, F, R and T.
inline constexpr THotkeyDefault CaptureHotkeyDefaults[] = {
    {HotkeyRowRect, ka::HotkeyCtrl | ka::HotkeyShift, 'S'},
    {HotkeyRowMenu, ka::HotkeyCtrl | ka::HotkeyShift, 'M'},
    {HotkeyRowActiveWindow, ka::HotkeyCtrl | ka::HotkeyShift, 'A'},
    {HotkeyRowFullScreen, ka::HotkeyCtrl | ka::HotkeyShift, 'F'},
    {HotkeyRowLastRegion, ka::HotkeyCtrl | ka::HotkeyShift, 'R'},
    {HotkeyRowText, ka::HotkeyCtrl | ka::HotkeyShift, 'T'},
};

// The key a typed character stands for: digits, "A" to "Z", "[", "\" and
// "]" as they are, "a" to "z" in upper case; 0 for anything else.
int HotkeyKeyOfChar(QChar Typed);

// The name under which the hot key of Row is registered.
QString HotkeyAtomName(int Row);

enum class THotkeyKeyChange {
    Stored,     // the row is off: the key is kept for when it is switched on
    Registered, // the row is on and now answers to the new key
    Rejected,   // not a key a hot key can have; nothing changed
    Refused,    // the system refused the new key; the old one still works
};

class THotkeys {
public:
    // Loads FileName; a missing or damaged file gives ten rows of zeros.
    THotkeys(QString FileName, ka::THotkeyService& Service);
    ~THotkeys();
    THotkeys(const THotkeys&) = delete;
    THotkeys& operator=(const THotkeys&) = delete;

    // Once at start: every row of Defaults gets its modifiers, its default
    // key when it has none, and is switched on as far as the system allows.
    void InitHotkeys(std::span<const THotkeyDefault> Defaults);
    // Unregisters every row that is on and saves the table.
    void DoneHotkeys();

    bool RegisterRowHotkey(int Row, int Key);
    void UnregisterRowHotkey(int Row);
    // The final state: false when switching on was refused.
    bool SetHotkeyEnabled(int Row, bool Checked);
    THotkeyKeyChange SetHotkeyKey(int Row, QChar Typed);

    // False where the system offers no global keys at all.
    bool Available() const { return FService.Available(); }
    bool Enabled(int Row) const;
    int Modifiers(int Row) const;
    int Key(int Row) const;
    std::uint32_t RegisteredId(int Row) const;

    // A press of a registered hot key reaches OnCapture with its row, unless
    // a capture is running.
    std::function<void(int Row)> OnCapture;
    void SetCaptureRunning(bool Running) { FCaptureRunning = Running; }
    void Pressed(std::uint32_t Id);

    const TDataTable& Table() const { return *FTable; }

private:
    int Cell(int Row, int Col) const;
    void SetCell(int Row, int Col, int Value);

    std::unique_ptr<TDataTable> FTable;
    ka::THotkeyService& FService;
    bool FCaptureRunning = false;
};
