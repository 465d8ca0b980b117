#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli convert IN OUT [--option N]
// quillet-cli thumb IN OUT WIDTH HEIGHT [--exact]
// Command is "convert" or "thumb"; Args are the words after it.
int RunImageCommand(const QString& Command, const QStringList& Args, QTextStream& err);
