/*
 * Tests the zoom helpers. They step in and out through a fixed list, hold percents between 1 and
 * 1600, and convert the slider position to and from a percent. They also build menu captions and
 * find the percent that fits a picture in a view.
 */
#include "editor/ZoomSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

// The steps skip 200, so 100 goes in to 400. A value between steps moves to the next step in
// either direction, and the first and last steps stay put.
TEST(ZoomSteps, StepInAndOutStopAtTheLimits)
{
    const struct {
        int From;
        int In;
        int Out;
    } Cases[] = {
        {100, 400, 50},   // no 200 step
        {400, 800, 100},
        {130, 400, 100},  // between steps
        {3, 5, 1},
        {1, 5, 1},        // the lowest step stays
        {1600, 1600, 800} // the highest step stays
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(ka::ZoomInStep(C.From), C.In) << C.From;
        EXPECT_EQ(ka::ZoomOutStep(C.From), C.Out) << C.From;
    }
}

TEST(ZoomSteps, PercentIsClampedToOneTo1600)
{
    EXPECT_EQ(ka::ClampZoomPercent(-5), 1);
    EXPECT_EQ(ka::ClampZoomPercent(0), 1);
    EXPECT_EQ(ka::ClampZoomPercent(75), 75);
    EXPECT_EQ(ka::ClampZoomPercent(1601), 1600);
}

// Below 100 a slider position is the percent itself; above it each position adds 15 % (101 gives
// 115). The loop checks that every position maps back to itself.
TEST(ZoomSteps, SliderIsLinearTo100ThenFifteenPercentAStep)
{
    EXPECT_EQ(ka::ZoomOfSliderPosition(ka::ZoomSliderMax), 1600);
    EXPECT_EQ(ka::ZoomOfSliderPosition(100), 100);
    EXPECT_EQ(ka::ZoomOfSliderPosition(101), 115);
    EXPECT_EQ(ka::ZoomSliderPosition(115), 101);
    EXPECT_EQ(ka::ZoomSliderPosition(1600), ka::ZoomSliderMax);
    EXPECT_EQ(ka::ZoomSliderPosition(33), 33);
    for (int Position = ka::ZoomSliderMin; Position <= ka::ZoomSliderMax; ++Position)
        EXPECT_EQ(ka::ZoomSliderPosition(ka::ZoomOfSliderPosition(Position)), Position);
}

TEST(ZoomSteps, MenuChecksOnlyTheItemWithTheSameCaption)
{
    // A menu item counts as checked when its caption equals the caption of the current percent; 33
    // has no such item.
    const auto Checked = [](int Percent) {
        return std::count_if(ka::ZoomMenuPercents.begin(), ka::ZoomMenuPercents.end(),
                             [&](int Item) { return ka::ZoomCaption(Item) == ka::ZoomCaption(Percent); });
    };
    EXPECT_EQ(ka::ZoomCaption(75), QStringLiteral("75%"));
    EXPECT_EQ(Checked(75), 1);
    EXPECT_EQ(Checked(33), 0);
}

// Takes the smaller ratio: 1280 × 100 / 3000 = 42.67 and 777 × 100 / 5000 = 15.54, so the result
// is 15. Rounding down keeps the picture inside the view. 100 / 20000 gives 0.5 %, held at 1.
TEST(ZoomSteps, FitToWindowTakesTheTighterSideWithinTheLimits)
{
    const struct {
        QSize View;
        QSize Picture;
        int Percent;
    } Cases[] = {
        {{1000, 600}, {100, 100}, 600},   // small pictures are enlarged
        {{100, 100}, {20000, 10}, 1},     // clamped at 1 %
        {{100, 100}, {1, 1}, 1600},       // clamped at 1600 %
        {{800, 600}, {1600, 1200}, 50},
        {{1280, 777}, {3000, 5000}, 15},  // 15.54: down, so that it fits
    };
    for (const auto& C : Cases) {
        const int Percent = ka::FitZoomPercent(C.View, C.Picture);
        EXPECT_EQ(Percent, C.Percent) << C.Picture.width() << "x" << C.Picture.height();
        // At the 1 % minimum the picture may still be larger than the view, so the fit is checked
        // only above it.
        if (Percent > ka::MinZoomPercent) {
            EXPECT_LE(C.Picture.width() * Percent, C.View.width() * 100);
            EXPECT_LE(C.Picture.height() * Percent, C.View.height() * 100);
        }
    }
}
