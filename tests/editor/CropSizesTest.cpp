#include "editor/CropSizes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(CropSizes, ReadFromTheConfigurationText)
{
    struct TCase {
        QString Text;
        std::vector<QSize> Sizes;
    } const Cases[] = {
        {u"120.320.120.240"_s, {{120, 120}, {320, 240}}},
        {u""_s, {}},
        {u"50.60"_s, {{50, 60}}},
        {u"50.x.60.70"_s, {{50, 60}}},       // a damaged item ends the list
        {u"0.60.70.80"_s, {}},                // no empty frames
        {u"5000000.10.20.30"_s, {}},          // nor absurd ones
        {u"1.2.3"_s, {{1, 2}}},               // an odd item is left over
        {u"1.2.3.4.5.6.7.8.9.1.2.3.4.5.6.7.8.9"_s,
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}}, // eight at most
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ka::ParseCropSizes(C.Text), C.Sizes) << C.Text.toStdString();
    EXPECT_EQ(ka::CropSizesText({{120, 320}, {120, 240}}), u"120.120.320.240"_s);
}

TEST(CropSizes, SavedSizeComesFirstAndTheOldestGoes)
{
    std::vector<QSize> Sizes{{1, 1}, {2, 2}, {3, 3}};
    ka::RememberCropSize(Sizes, {2, 2});
    EXPECT_EQ(Sizes, (std::vector<QSize>{{2, 2}, {1, 1}, {3, 3}}));

    Sizes = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}};
    ka::RememberCropSize(Sizes, {9, 9});
    EXPECT_EQ(Sizes.size(), 8u);
    EXPECT_EQ(Sizes.front(), QSize(9, 9));
    EXPECT_EQ(Sizes.back(), QSize(7, 7));
}
