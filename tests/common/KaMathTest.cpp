/*
 * Pins the rounding helpers: RoundToInt sends exact halves to the even neighbour in both signs,
 * and FloorDiv rounds quotients downward whatever the signs.
 */
#include "common/KaMath.h"

#include <gtest/gtest.h>

TEST(KaMath, RoundsHalvesToEven)
{
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                 {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {1e6 + 0.5, 1000000}};
    for (const auto& c : cases)
        EXPECT_EQ(ka::RoundToInt(c.in), c.out) << c.in;
}

TEST(KaMath, FloorDivRoundsTowardsMinusInfinity)
{
    EXPECT_EQ(ka::FloorDiv(7, 2), 3);
    EXPECT_EQ(ka::FloorDiv(-7, 2), -4);
    // -3.5 goes down to -4, where the built-in division would truncate it to -3.
    EXPECT_EQ(ka::FloorDiv(7, -2), -4);
    EXPECT_EQ(ka::FloorDiv(-8, 2), -4);
    EXPECT_EQ(ka::FloorDiv(0, 3), 0);
}
