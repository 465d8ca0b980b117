#pragma once
// Text helpers shared by every folder.

#include <QtCore/QString>

#include <cstdint>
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

// Which characters RandomText draws from; flags may be combined.
enum TRandomKind : int { rkDigits = 1, rkCapitals = 2, rkSmall = 4 };

// Count characters drawn at random from the kinds in Kinds (digits, capital
// and small ASCII letters). Kinds without any of these flags means all
// three. Salts of the ciphers use it, so the source is the system's
// cryptographic generator.
QString RandomText(int Count, int Kinds);

// The first Width characters of Text, or Text padded with PadChar to Width
// characters on the left or on the right.
QString PadText(const QString& Text, int Width, QChar PadChar, bool PadLeft);

// Compares two "."-separated lists of integers part by part: "=", ">" or
// "<"; a list that goes on after the other ended with equal parts is the
// greater one ("1.2.0" > "1.2"). Empty when either text is empty. A part
// that is not an integer throws EConvertError.
QString CompareVersions(const QString& A, const QString& B);

// A byte count for people: "1023 Bytes", "2 KB", "1.5 MB", "150 MB",
// "2.3 GB". KB are whole; MB and GB keep one decimal up to 100. Halves round
// to even; the decimal separator is the user's.
QString SizeText(std::int64_t Bytes);

} // namespace ka
