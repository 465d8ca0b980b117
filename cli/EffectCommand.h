#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli effect list
// quillet-cli effect NAME [VALUE...] IN OUT [--seed N] [--overlay PICTURE]
// Args are the words after "effect".
int RunEffectCommand(const QStringList& Args, QTextStream& out, QTextStream& err);
