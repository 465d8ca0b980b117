#pragma once
// The batch form of convert and thumb: many inputs, one output folder, a
// name pattern, and the pictures spread over the machine's cores.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <functional>

namespace cli {

// "{name}" in a pattern stands for the input's file name without its
// folder and extension.
inline const QString DefaultBatchPattern = QStringLiteral("{name}.png");

// Makes one output from one input; writes its failure line to Err and
// returns the exit code (0 when done).
using TBatchJob = std::function<int(const QString& In, const QString& Out, QTextStream& Err)>;

// Checks every output name first (a plain file name of a format the
// program writes, no two inputs on the same output), creates Folder when
// missing, then runs Job for every input on all cores. Returns 0 when every
// picture was made, else the highest exit code; the failure lines are
// written to err as they come, one whole line at a time.
int RunBatch(const QStringList& Inputs, const QString& Folder, const QString& Pattern, const TBatchJob& Job,
             QTextStream& err);

} // namespace cli
