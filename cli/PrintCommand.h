#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli print PICTURE OUT.pdf [--slices N] [--margins MM]
// Prints the picture with its objects into a PDF of A4 pages through the
// editor's print layout: at its size on a 96 dots-per-inch screen, or cut
// into at most N pages; every margin MM millimetres.
int RunPrintCommand(const QStringList& Args, QTextStream& out, QTextStream& err);
