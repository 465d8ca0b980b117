#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli table dump FILE [--verify] | table write FILE [--verify] < text
int RunTableCommand(const QStringList& args, QTextStream& out, QTextStream& err);
