#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli ocr PICTURE [--rect X Y W H] [--lang en|zh|en+zh] [--boxes]
// quillet-cli redact IN OUT [--kinds K,...] [--words W,...] [--style solid|mosaic] [--lang ...]
// Command is "ocr" or "redact"; Args are the words after it.
int RunTextCommand(const QString& Command, const QStringList& Args, QTextStream& out, QTextStream& err);
