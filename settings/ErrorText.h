#pragma once
// Failures told to the user in the user's language: a save that did not
// happen names the file that was meant and why; any other error keeps its
// own text.

#include <QtCore/QString>

#include <exception>

QString ErrorText(const std::exception& Error);
