#pragma once
// The captures a command line names ("quillet --capture rect"), so a key
// bound in the desktop's own settings starts them: one row per kind.

#include "capture/SnapMode.h"

#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <optional>

struct TCaptureKind {
    QStringView Name;
    TSnapMode Mode;
};

inline constexpr TCaptureKind CaptureKinds[] = {
    {u"rect", TSnapMode::smRect},         {u"polygon", TSnapMode::smPolygon}, {u"window", TSnapMode::smActiveWindow},
    {u"full", TSnapMode::smFullScreen},   {u"menu", TSnapMode::smMenu},
};

// The mode of the kind called Name; nullopt for a name of no kind.
std::optional<TSnapMode> CaptureKindMode(QStringView Name);
// The kind's name for Mode; empty for a mode no command line names.
QStringView CaptureKindName(TSnapMode Mode);
// Every kind's name, in table order ("rect|polygon|…" in a usage line).
QStringList CaptureKindNames();
