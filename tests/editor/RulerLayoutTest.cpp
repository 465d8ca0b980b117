// The top ruler's tick layout and the measuring ruler's read-out.

#include "editor/RulerLayout.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

#include <algorithm>

// At these four zooms the label spacing is an exact multiple of the tick spacing (10 × 5 = 50, 4 ×
// 10 = 40, 2 × 16 = 32, 10 × 5 = 50), and each label step equals the spacing divided by the scale
// (40 / 2 = 20, 50 / 0.5 = 100).
TEST(RulerLayout, LabelsFallOnRoundPictureDistances)
{
    // One row per zoom: the expected view-pixel label spacing, the picture-pixel label step, the
    // ticks per label and the view pixels between ticks.
    struct TCase {
        double Scale;
        int Spacing, Step, Subdivisions, TickSpacing;
    };
    // 200 %: 40 and 60 tie at 10 from 50, the smaller wins. 1600 %: 32
    // view pixels hold 2 picture pixels, one tick each.
    for (const TCase C : {TCase{1.0, 50, 50, 10, 5}, TCase{2.0, 40, 20, 4, 10}, TCase{16.0, 32, 2, 2, 16},
                          TCase{0.5, 50, 100, 10, 5}}) {
        SCOPED_TRACE(C.Scale);
        const TRulerLayout L = RulerTickLayout(C.Scale);
        EXPECT_EQ(L.LabelSpacing, C.Spacing);
        EXPECT_EQ(L.LabelStep, C.Step);
        EXPECT_EQ(L.Subdivisions, C.Subdivisions);
        EXPECT_EQ(L.TickSpacing, C.TickSpacing);
        // Because the ticks divide the label spacing evenly, no step is flagged as wider.
        EXPECT_EQ(std::count(L.Wider.begin(), L.Wider.end(), true), 0);
    }
}

// The sum checked here is the rule for uneven zooms: the ticks plus one extra view pixel for each
// flagged step fill exactly one label spacing.
TEST(RulerLayout, WiderStepsMakeUpAnOddSpacing)
{
    // At 300 % the spacing 30 gives exactly 10 picture pixels; other odd
    // zooms leave a remainder the wider steps absorb.
    for (const double Scale : {3.0, 0.3, 1.5, 0.7, 1.1, 6.0, 9.0, 11.0, 0.33}) {
        SCOPED_TRACE(Scale);
        const TRulerLayout L = RulerTickLayout(Scale);
        const int Wider = int(std::count(L.Wider.begin(), L.Wider.end(), true));
        EXPECT_EQ(L.TickSpacing * L.Subdivisions + Wider, L.LabelSpacing);
        EXPECT_GT(L.LabelStep, 0);
    }
}

TEST(RulerLayout, TicksAtOneHundredPercent)
{
    const TRulerLayout L = RulerTickLayout(1.0);
    // The origin sits at view x 17 and the ruler is 200 wide, so labels fall at 17 + 50k; the next
    // one, 217, is past the end and is left out.
    const std::vector<TRulerTick> Ticks = RulerTicks(L, 17, 200);
    std::vector<std::pair<int, int>> Labels;
    for (const TRulerTick& T : Ticks)
        if (T.Label)
            Labels.push_back({T.X, *T.Label});
    EXPECT_EQ(Labels, (std::vector<std::pair<int, int>>{{17, 0}, {67, 50}, {117, 100}, {167, 150}}));
    // Every 5 pixels a tick; the middle one of ten (i even, s > 5) is longer.
    const auto At = [&](int X) { return std::find_if(Ticks.begin(), Ticks.end(), [X](auto& T) { return T.X == X; }); };
    ASSERT_NE(At(22), Ticks.end());
    // Counted from the origin, x 22 and 42 are the first and fifth ticks (Top 13), while 27 and 37
    // are the second and fourth (Top 11).
    EXPECT_EQ(At(22)->Top, 13);
    EXPECT_EQ(At(27)->Top, 11);
    EXPECT_EQ(At(42)->Top, 13);
    EXPECT_EQ(At(37)->Top, 11);
    // 21 is four pixels past the origin, not a multiple of the 5-pixel tick spacing, so no tick
    // lies there.
    EXPECT_EQ(At(21), Ticks.end());
}

// With the origin at 137, the label 100 lands at 137 − 100 = 37, so labels grow leftwards; nothing
// is placed at x 16 or further left.
TEST(RulerLayout, TicksLeftOfTheOriginCountUpAndStopAtTheCorner)
{
    const TRulerLayout L = RulerTickLayout(1.0);
    const std::vector<TRulerTick> Ticks = RulerTicks(L, 137, 150);
    int MinX = 1000;
    bool Has100 = false;
    for (const TRulerTick& T : Ticks) {
        MinX = std::min(MinX, T.X);
        Has100 = Has100 || (T.X == 37 && T.Label == 100);
    }
    EXPECT_TRUE(Has100);
    EXPECT_GT(MinX, 16);
}

// Screen y grows downwards, so the angle is worked out with dy reversed. From (10,10) to (13,14)
// that gives dx 3, dy 4, an angle of −53.1° and a distance of 5. Without a measurement, each entry
// keeps its label and has no value.
TEST(RulerReadout, AngleIsCounterClockwise)
{
    struct TCase {
        int X2, Y2;
        const char* Angle;
    };
    for (const TCase C : {TCase{20, 0, "A: 45.0°"}, TCase{20, 20, "A: -45.0°"}, TCase{0, 10, "A: 180.0°"},
                          TCase{10, 20, "A: -90.0°"}, TCase{10, 0, "A: 90.0°"}}) {
        EXPECT_EQ(RulerReadout(true, 10, 10, C.X2, C.Y2)[4], QString::fromUtf8(C.Angle));
    }
    EXPECT_EQ(RulerReadout(true, 10, 10, 13, 14),
              (QStringList{u"X: 10"_s, u"Y: 10"_s, u"W: 3"_s, u"H: 4"_s, QString::fromUtf8("A: -53.1°"), u"D: 5.00"_s}));
    EXPECT_EQ(RulerReadout(false, 10, 10, 13, 14), (QStringList{u"X: "_s, u"Y: "_s, u"W: "_s, u"H: "_s, u"A: "_s, u"D: "_s}));
}
