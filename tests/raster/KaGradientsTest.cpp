#include "raster/KaGradients.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Gradients, StopsFromATableDescription)
{
    const TColor32 back = 0xFF000000, fore = 0xFFFFFFFF;
    // Positions already span 0..1: no extra stops; opacity scales alpha.
    TGradientStops s = ka::BuildGradientStops(u"0/0.5/1"_s, u"100/50/100"_s, u"255/ForeColor/BackColor"_s, back,
                                              fore, 128);
    EXPECT_EQ(s.Positions, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(s.Colors, (std::vector<TColor32>{0x80FF0000, 0x40FFFFFF, 0x80000000}));

    // "0.155/1" gains a stop at 0; "0/0.802" one at 1; extra texts are ignored.
    s = ka::BuildGradientStops(u"0.155/1/0.3"_s, u"100/100/7"_s, u"6723891/13434828"_s, back, fore, 255);
    EXPECT_EQ(s.Positions, (std::vector<float>{0.0f, 0.155f, 1.0f}));
    EXPECT_EQ(s.Colors.front(), s.Colors[1]);
    s = ka::BuildGradientStops(u"0/0,802"_s, u"100/100"_s, u"1/2"_s, back, fore, 255);
    EXPECT_EQ(s.Positions, (std::vector<float>{0.0f, 0.802f, 1.0f}));

    // A damaged description with missing lists still gives one stop per colour.
    s = ka::BuildGradientStops(QString(), QString(), u"255/65280/16711680"_s, back, fore, 255);
    ASSERT_EQ(s.Colors.size(), 4u); // front stop added: "" is not "0"
    EXPECT_EQ(s.Colors.back(), 0xFF0000FFu);

    // Percentages of any size from a damaged document: their product with
    // 255 overflowed and turned a full opacity transparent.
    s = ka::BuildGradientStops(u"0/0.5/1"_s, u"16711680/2147483647/-2147483648"_s, u"1/2/3"_s, back, fore, 255);
    EXPECT_EQ(s.Colors, (std::vector<TColor32>{0xFF010000, 0xFF020000, 0x00030000}));
}

TEST(Gradients, SwatchRunsFromFirstToLastColour)
{
    TBitmap32 b(101, 10, 0);
    const TGradientStops stops = ka::BuildGradientStops(u"0/1"_s, u"100/100"_s, u"0/16777215"_s, 0, 0, 255);
    ka::PaintGradientSwatch(b, QRect(0, 0, 101, 10), stops, 0);
    EXPECT_LT(ka::RedOf(b.Pixel(0, 5)), 5);
    EXPECT_GT(ka::RedOf(b.Pixel(100, 5)), 250);
    EXPECT_NEAR(int(ka::RedOf(b.Pixel(50, 5))), 128, 6);
    EXPECT_EQ(ka::AlphaOf(b.Pixel(50, 5)), 255);

    ka::PaintGradientSwatch(b, QRect(0, 0, 101, 10), stops, 1); // top to bottom
    EXPECT_LT(ka::RedOf(b.Pixel(50, 0)), 30);
    EXPECT_GT(ka::RedOf(b.Pixel(50, 9)), 225);
}
