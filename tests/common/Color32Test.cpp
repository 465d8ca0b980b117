#include "common/Color32.h"

#include <gtest/gtest.h>

TEST(Color32, TableColorIsBgrAndPixelIsArgb)
{
    // Pure red in a table is 0x0000FF; as a pixel 0xFFFF0000.
    EXPECT_EQ(ka::TableColorToColor32(0x0000FF), 0xFFFF0000u);
    EXPECT_EQ(ka::TableColorToColor32(0xFF0000), 0xFF0000FFu);
    EXPECT_EQ(ka::TableColorToColor32(0x123456, 0x80), 0x80563412u);
    EXPECT_EQ(ka::Color32ToTableColor(0x80563412u), 0x123456);
    // Flag bits above the colour (system colours of old files) are dropped.
    EXPECT_EQ(ka::TableColorToColor32(int(0x80000005)), 0xFF050000u);
    for (int c : {0, 0xFFFFFF, 0x010203, 0xABCDEF})
        EXPECT_EQ(ka::Color32ToTableColor(ka::TableColorToColor32(c)), c);
}
