#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli package build DIR OUT.dat --kind KIND | package list FILE --kind KIND
int RunPackageCommand(const QStringList& args, QTextStream& out, QTextStream& err);
