#pragma once
// Text helpers shared by every folder.

#include <QtCore/QString>
#include <optional>

namespace ka {

// A number with a fraction as cell text: always "." as decimal separator,
// whatever the user's locale, because a "," would split the cell.
// Shortest form that reads back to the same value.
QString FloatToCellText(double v);

// Reads a number written with "." or "," as decimal separator (older files
// were written in the user's locale). Leading and trailing blanks are
// allowed; an empty or malformed text gives nullopt.
std::optional<double> CellTextToFloat(const QString& s);

// As CellTextToFloat, with a default for empty or malformed text.
double CellTextToFloatDef(const QString& s, double def);

} // namespace ka
