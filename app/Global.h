#pragma once
// Process-wide values every window shares.

#include <QtCore/QString>

// The program's title in the current language: window captions, message
// boxes and the tray icon's hint.
extern QString AppTitle;
