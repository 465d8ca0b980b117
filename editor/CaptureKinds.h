#pragma once
// The kinds of capture the user can start, one row each: its name on the
// command line ("quillet --capture rect"), the tray's entry with its
// caption, the hot key that starts it, and the options dialog's switch for
// that hot key. The tray, the options dialog and the hot-key
// dispatch are all built from this table, so a caption always sits next to
// its own capture and its own key.

#include "settings/LangText.h"

#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <optional>
#include <span>

enum class TCaptureKind { ckRect, ckPolygon, ckActiveWindow, ckMenu, ckFullScreen, ckLastRegion, ckText };

struct TCaptureHotkey {
    int Row;        // of the hot-key table
    TTextId Option; // the options dialog's switch of the hot key
};

struct TCaptureKindRow {
    TCaptureKind Kind;
    QStringView Name; // on the command line
    TTextId Caption; // the tray entry
    std::optional<TCaptureHotkey> Hotkey;
};

// In the order of the tray menu.
std::span<const TCaptureKindRow> CaptureKinds();

// The kind the hot key of Row starts; nullptr for a row no capture uses.
const TCaptureKindRow* CaptureKindOfHotkeyRow(int Row);

// The kind called Name on the command line; nullptr for a name of no kind.
const TCaptureKindRow* CaptureKindNamed(QStringView Name);
// Every kind's name, in table order ("rect|polygon|…" in a usage line).
QStringList CaptureKindNames();
