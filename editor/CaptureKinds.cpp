/*
 * Holds the capture kinds in one constant table and answers lookups over it by linear search: by
 * hot-key row, by command-line name, or as the whole list. The returned pointers point into the
 * static table, so they stay valid for the program's life. A nullptr means no row matched.
 */
#include "editor/CaptureKinds.h"

#include "editor/CaptureTexts.h"
#include "editor/SettingsTexts.h"
#include "editor/TextTexts.h"

#include "settings/Hotkeys.h"

namespace {

// The order here is the tray menu's order. Polygon has no hot key, so CaptureKindOfHotkeyRow never
// returns it. The text kind uses CaptureText both as its caption and as its option.
constexpr TCaptureKindRow Kinds[] = {
    {TCaptureKind::ckRect, u"rect", tx::TrayCaptureRect, TCaptureHotkey{HotkeyRowRect, tx::OptHotkeyRect}},
    {TCaptureKind::ckPolygon, u"polygon", tx::TrayCapturePolygon, std::nullopt},
    {TCaptureKind::ckActiveWindow, u"window", tx::TrayCaptureActiveWindow,
     TCaptureHotkey{HotkeyRowActiveWindow, tx::OptHotkeyActiveWindow}},
    {TCaptureKind::ckMenu, u"menu", tx::TrayCaptureMenu, TCaptureHotkey{HotkeyRowMenu, tx::OptHotkeyMenu}},
    {TCaptureKind::ckFullScreen, u"full", tx::TrayCaptureFullScreen, TCaptureHotkey{HotkeyRowFullScreen, tx::OptHotkeyFullScreen}},
    {TCaptureKind::ckLastRegion, u"last", tx::TrayCaptureLastRegion, TCaptureHotkey{HotkeyRowLastRegion, tx::OptHotkeyLastRegion}},
    {TCaptureKind::ckText, u"text", tx::CaptureText, TCaptureHotkey{HotkeyRowText, tx::CaptureText}},
};

} // namespace

std::span<const TCaptureKindRow> CaptureKinds()
{
    return Kinds;
}

const TCaptureKindRow* CaptureKindOfHotkeyRow(int Row)
{
    for (const TCaptureKindRow& Kind : Kinds)
        if (Kind.Hotkey && Kind.Hotkey->Row == Row)
            return &Kind;
    return nullptr;
}

const TCaptureKindRow* CaptureKindNamed(QStringView Name)
{
    for (const TCaptureKindRow& Kind : Kinds)
        if (Kind.Name == Name)
            return &Kind;
    return nullptr;
}

QStringList CaptureKindNames()
{
    QStringList Names;
    // toString copies each view, so the list owns its strings.
    for (const TCaptureKindRow& Kind : Kinds)
        Names << Kind.Name.toString();
    return Names;
}
