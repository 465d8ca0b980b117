#include "editor/CaptureKinds.h"

#include "editor/CaptureTexts.h"
#include "editor/SettingsTexts.h"
#include "editor/TextTexts.h"

#include "settings/Hotkeys.h"

namespace {

constexpr TCaptureKindRow Kinds[] = {
    {TCaptureKind::ckRect, tx::TrayCaptureRect, TCaptureHotkey{HotkeyRowRect, tx::OptHotkeyRect}},
    {TCaptureKind::ckPolygon, tx::TrayCapturePolygon, std::nullopt},
    {TCaptureKind::ckActiveWindow, tx::TrayCaptureActiveWindow,
     TCaptureHotkey{HotkeyRowActiveWindow, tx::OptHotkeyActiveWindow}},
    {TCaptureKind::ckMenu, tx::TrayCaptureMenu, TCaptureHotkey{HotkeyRowMenu, tx::OptHotkeyMenu}},
    {TCaptureKind::ckFullScreen, tx::TrayCaptureFullScreen, TCaptureHotkey{HotkeyRowFullScreen, tx::OptHotkeyFullScreen}},
    {TCaptureKind::ckLastRegion, tx::TrayCaptureLastRegion, TCaptureHotkey{HotkeyRowLastRegion, tx::OptHotkeyLastRegion}},
    {TCaptureKind::ckText, tx::CaptureText, TCaptureHotkey{HotkeyRowText, tx::CaptureText}},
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
