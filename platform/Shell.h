#pragma once
// Starting programs and opening documents and links the way the desktop
// does. Nothing here goes through a shell: names and parameters are data.

#include <QtCore/QString>

#include <optional>

namespace ka {

// Starts FileName as a program with Params split into arguments the way a
// command line splits them (double quotes group; nothing else is
// interpreted, no variables, no ";" or pipes), or opens it with the
// desktop's application for its type. A name without a "/" that is no file
// here is looked up in PATH. An http, https or mailto link is opened by the
// desktop. Params only reach programs.
// Returns the started program's process id; 0 when the desktop took over a
// document or a link (its process is not ours to know); nullopt when
// nothing could be started or opened (no such file, or no desktop: opening
// needs a QGuiApplication).
std::optional<qint64> RunProgram(const QString& FileName, const QString& Params = {});

// A file is run as a program only when it is executable and the kernel
// would run it: an ELF binary or a script starting with "#!". Drives that
// mark every file executable thus get their pictures opened, not run.
bool IsProgramFile(const QString& FileName);

} // namespace ka
