#pragma once
// How much main memory is free. The undo history gives up old steps when
// it runs low, so tests replace the figure through a provider.

#include <QtCore/QByteArray>

#include <cstdint>
#include <functional>
#include <optional>

namespace ka {

// The main memory (RAM) the system could hand out without swapping, in
// bytes: MemAvailable of /proc/meminfo, 0 when the kernel does not say.
std::uint64_t AvailableMemory();

using TMemoryProvider = std::function<std::uint64_t()>;

// Makes AvailableMemory answer with Provider; an empty provider restores
// the system's figure.
void SetAvailableMemoryProvider(TMemoryProvider Provider);

// MemAvailable of a /proc/meminfo text ("MemAvailable:  123456 kB") in
// bytes; nullopt when the line is missing or malformed.
std::optional<std::uint64_t> MemAvailableFromMeminfo(const QByteArray& Text);

} // namespace ka
