#pragma once
// Exit codes and error lines shared by the command groups of quillet-cli.

#include <QtCore/QString>
#include <QtCore/QTextStream>

namespace cli {

constexpr int FailureCode = 1; // the command could not do its job
constexpr int UsageCode = 2;   // the command line itself is wrong

inline int Fail(QTextStream& err, const QString& Message, int Code = FailureCode)
{
    err << "quillet-cli: " << Message << '\n';
    return Code;
}

} // namespace cli
