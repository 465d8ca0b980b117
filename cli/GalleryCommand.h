#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli gallery add FILE... | gallery list | gallery export N DEST,
// each with [--category NAME] where it applies and [--gallery DIR].
int RunGalleryCommand(const QStringList& args, QTextStream& out, QTextStream& err);
