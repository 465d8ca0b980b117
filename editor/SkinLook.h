#pragma once
// Puts a colour scheme's look on the whole application: its colours over
// the widget style's standard palette, and its style sheet.

#include "settings/Skins.h"

void ApplySkinLook(const TSkinLook& Look);
