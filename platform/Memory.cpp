/*
 * Reports free memory, either from a provider set by tests or from the MemAvailable line of
 * /proc/meminfo. The provider is kept in a function-local static that both the query and the
 * setter reach.
 */
#include "platform/Memory.h"

#include <QtCore/QFile>
#include <QtCore/QList>

#include <utility>

namespace ka {

namespace {

std::uint64_t SystemAvailableMemory()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    // /proc files report a size of 0, so read them to the end rather than by size.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return MemAvailableFromMeminfo(f.readAll()).value_or(0);
}

TMemoryProvider& CurrentProvider()
{
    static TMemoryProvider provider;
    return provider;
}

} // namespace

std::uint64_t AvailableMemory()
{
    const TMemoryProvider& provider = CurrentProvider();
    // An empty std::function tests false, so clearing the provider returns to the system figure.
    return provider ? provider() : SystemAvailableMemory();
}

void SetAvailableMemoryProvider(TMemoryProvider Provider)
{
    CurrentProvider() = std::move(Provider);
}

std::optional<std::uint64_t> MemAvailableFromMeminfo(const QByteArray& Text)
{
    constexpr QByteArrayView key = "MemAvailable:";
    for (const QByteArray& line : Text.split('\n')) {
        if (!line.startsWith(key))
            continue;
        // "MemAvailable:    8024516 kB"
        const QList<QByteArray> fields = line.mid(key.size()).simplified().split(' ');
        bool ok = false;
        const qulonglong kiB = fields.value(0).toULongLong(&ok);
        // Any unit other than kB yields nullopt instead of a guessed scale.
        if (!ok || fields.value(1) != "kB")
            return std::nullopt;
        return std::uint64_t(kiB) * 1024;
    }
    return std::nullopt;
}

} // namespace ka
