/*
 * Checks that ka::ParallelRows hands out the rows 0..height as half-open ranges [Y0, Y1), each row
 * exactly once, including a height of zero. It also checks that a 100-row call with a third
 * argument of 100 makes a single call on the caller's thread.
 */
#include "raster/ParallelRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(ParallelRows, EveryRowExactlyOnce)
{
    for (const int height : {0, 1, 7, 1000, 4099}) {
        // Atomic counters let callbacks on different threads count visits without a data race.
        std::vector<std::atomic<int>> visits(static_cast<size_t>(height));
        ka::ParallelRows(height, [&](int Y0, int Y1) {
            for (int y = Y0; y < Y1; ++y)
                ++visits[size_t(y)];
        }, 1 << 20);
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(visits[size_t(y)].load(), 1) << height << ' ' << y;
    }
}

TEST(ParallelRows, SmallPicturesRunInline)
{
    const std::thread::id caller = std::this_thread::get_id();
    int calls = 0;
    ka::ParallelRows(100, [&](int Y0, int Y1) {
        ++calls;
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(Y0, 0);
        EXPECT_EQ(Y1, 100);
    }, 100);
    EXPECT_EQ(calls, 1);
}

} // namespace
