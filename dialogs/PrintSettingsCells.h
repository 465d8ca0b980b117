#pragma once
// The print settings kept in row 4 of the configuration: cell 0 the
// position, 1 the size mode, 2 the fit mode, 3 to 6 the top, bottom, left
// and right margins in centimetres as decimal text.

#include "print/PrintLayout.h"

class TRow;

// Damaged cells read as their defaults.
TPrintSettings ReadPrintSettings(const TRow& Row);
void StorePrintMargins(TRow& Row, const TPrintSettings& Settings);
