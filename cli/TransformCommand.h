#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli transform IN OUT [--rotate DEG] [--flip h|v] [--resize WxH] [--canvas WxH]...
// The operations run in the order given; Args are the words after "transform".
int RunTransformCommand(const QStringList& Args, QTextStream& err);
