#pragma once
// Reading the cells of a property row that may come from a damaged file:
// a missing cell or one that is not a number gives the caller's default,
// and numbers are kept within the range the caller can use safely.

#include <QtCore/QString>

class TRow;

namespace ka {

// Any whole number, colours for example.
int ReadIntCell(const TRow& Row, int Col, int Default);
// Min..Max; values outside are clamped.
int ReadClampedCell(const TRow& Row, int Col, int Default, int Min, int Max);
// Min..Max; values outside give Default (for choices such as styles and modes).
int ReadChoiceCell(const TRow& Row, int Col, int Default, int Min, int Max);
bool ReadBoolCell(const TRow& Row, int Col, bool Default);
// A finite number within -Limit..Limit (clamped); "." or "," as separator.
double ReadFloatCell(const TRow& Row, int Col, double Default, double Limit);
// The cell's text; empty when missing.
QString ReadTextCell(const TRow& Row, int Col);

// Row grown with empty cells to at least Count cells.
void EnsureCellCount(TRow& Row, int Count);

} // namespace ka
