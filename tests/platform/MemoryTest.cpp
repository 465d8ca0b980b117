/*
 * Tests reading MemAvailable out of meminfo-style text as a byte count, and AvailableMemory's
 * replaceable source.
 */
#include "platform/Memory.h"

#include <gtest/gtest.h>

using namespace ka;

TEST(Memory, MemAvailableIsReadInBytes)
{
    // 8388608 kB times 1024 is 8589934592 bytes, which equals 8 << 30.
    const QByteArray meminfo = "MemTotal:       32768000 kB\n"
                               "MemFree:         1000000 kB\n"
                               "MemAvailable:    8388608 kB\n"
                               "Buffers:          123456 kB\n";
    // 8 GiB: more than 32 bits hold.
    EXPECT_EQ(MemAvailableFromMeminfo(meminfo), std::uint64_t(8) << 30);
    // A missing MemAvailable line, a value that is not a number and empty text all give nullopt.
    EXPECT_EQ(MemAvailableFromMeminfo("MemTotal: 1 kB\nMemFree: 2 kB\n"), std::nullopt);
    EXPECT_EQ(MemAvailableFromMeminfo("MemAvailable: lots kB\n"), std::nullopt);
    EXPECT_EQ(MemAvailableFromMeminfo(""), std::nullopt);
}

TEST(Memory, AProviderStandsInForTheSystemUntilCleared)
{
    EXPECT_GT(AvailableMemory(), 0u);
    // The provider's value is returned as it is; an empty function puts the system reading back.
    SetAvailableMemoryProvider([] { return std::uint64_t(377487359); });
    EXPECT_EQ(AvailableMemory(), 377487359u);
    SetAvailableMemoryProvider({});
    EXPECT_NE(AvailableMemory(), 377487359u);
    EXPECT_GT(AvailableMemory(), 0u);
}
