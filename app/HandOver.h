#pragma once
// Pictures handed over by other programs arrive as plain text from outside:
// they are taken only when they plainly name a picture file.

#include <QtCore/QString>

#include <optional>

inline constexpr int MaxHandOverPathLength = 4096;

// An absolute path, of bounded length, to an existing regular file.
bool IsAcceptableHandOverPath(const QString& Path);

// The calling program's id: an integer, or nothing.
std::optional<int> ParseCallerId(const QString& Text);
std::optional<int> ParseCallerId(qint64 Value);
