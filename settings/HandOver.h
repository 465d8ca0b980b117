#pragma once
// Pictures handed over by other programs arrive as plain text from outside:
// they are taken only when they plainly name a picture file.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

inline constexpr int MaxHandOverPathLength = 4096;

// An absolute path of bounded length without NUL characters.
bool IsWellFormedHandOverPath(const QString& Path);
// A well-formed path to an existing regular file.
bool IsAcceptableHandOverPath(const QString& Path);

// The calling program's id: an integer, or nothing.
std::optional<int> ParseCallerId(const QString& Text);
std::optional<int> ParseCallerId(qint64 Value);

// The arguments after the program (a picture and the calling program's id)
// as text. A picture name whose bytes do not survive as text would open or
// later save another file than the one named, so the arguments are then
// left out and the name, as well as it can be shown, goes to Refused.
QStringList CommandLineArguments(int Argc, const char* const* Argv, QString& Refused);
