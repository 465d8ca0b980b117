#pragma once
// Reading options off the command line of quillet-cli.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace cli {

// Removes "NAME VALUE" from Args and gives the value; Value stays as it was
// when the option is absent; false when the option has no value after it.
inline bool TakeOption(QStringList& Args, const QString& Name, std::optional<QString>& Value)
{
    const qsizetype at = Args.indexOf(Name);
    if (at < 0)
        return true;
    if (at + 1 >= Args.size())
        return false;
    Value = Args[at + 1];
    Args.remove(at, 2);
    return true;
}

} // namespace cli
