#pragma once
// quillet-cli capture: the screen, the active window or a rectangle of the
// screen to a picture file or to the clipboard.

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

int RunCaptureCommand(const QStringList& Args, QTextStream& err);
