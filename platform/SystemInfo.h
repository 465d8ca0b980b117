#pragma once
// Facts about the running system.

#include <QtCore/QString>

namespace ka {

// Kernel version numbers written one after the other without separators
// (6.1.0 -> "610").
QString OSVersionText();

// The code page that chooses the program's language: 936 for a Chinese
// locale (LC_ALL, LC_MESSAGES or LANG starting with "zh"), 1252 otherwise.
// Texts themselves are always UTF-8.
int AnsiCodePage();

} // namespace ka
