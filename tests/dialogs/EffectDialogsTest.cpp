/*
 * Exercises the effect dialog widgets and the value types behind them: the percent and opacity
 * conversions, tool values stored in a row and read back with fallbacks, the angle dial's pointer
 * handling, and the live-update callbacks of the shadow and reflection forms. Each form reports
 * changes through the callback passed at construction, but not while it fills its controls.
 */
#include "dialogs/CustomReflectForm.h"
#include "dialogs/CustomShadowForm.h"
#include "dialogs/EffectDialogParts.h"
#include "dialogs/EffectValues.h"

#include "storage/KaDataTable.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(EffectValues, OpacityInPerCent)
{
    // 50 percent of 255 is 127.5, which rounds to 128, and 30 percent is 76.5, which rounds to the
    // even 76. The other way, 128 gives 50.2, which rounds to 50.
    EXPECT_EQ(PercentToOpacity(50), 128);
    EXPECT_EQ(PercentToOpacity(30), 76);
    EXPECT_EQ(PercentToOpacity(100), 255);
    EXPECT_EQ(OpacityToPercent(255), 100);
    EXPECT_EQ(OpacityToPercent(128), 50);
}

TEST(EffectValues, ToolRowKeepsTheValuesAndSurvivesDamagedCells)
{
    TRow Row;
    const TShadowValues Shadow{0, 0x123456, 200, 300, 12, 7, 25};
    Shadow.StoreIn(Row);
    // The opacity, 200, is stored in cell 75.
    EXPECT_EQ(Row.Items(75).Value(), 200);
    const TShadowValues Back = TShadowValues::Of(Row);
    EXPECT_EQ(std::tuple(Back.Mode, Back.Color, Back.Opacity, Back.Angle, Back.Distance, Back.BlurSize, Back.ZoomPercent),
              std::tuple(0, 0x123456, 200, 300, 12, 7, 25));
    Row.Items(75).SetText(u"lots"_s);
    Row.Items(71).SetText(u"9999"_s);
    // An unreadable opacity falls back to 128, and the out-of-range 9999 leaves Distance at 50.
    EXPECT_EQ(TShadowValues::Of(Row).Opacity, 128);
    EXPECT_EQ(TShadowValues::Of(Row).Distance, 50);
}

TEST(AngleDial, PointsWherePressed)
{
    struct {
        QPoint At;
        int Angle;
    } Cases[] = {{{18, 3}, 270}, {{33, 18}, 0}, {{18, 33}, 90}, {{3, 18}, 180}, {{33, 3}, 315}, {{3, 33}, 135}};
    TAngleDial Dial;
    int Told = -1;
    QObject::connect(&Dial, &TAngleDial::AngleChosen, [&](int A) { Told = A; });
    for (const auto& C : Cases) {
        QTest::mousePress(&Dial, Qt::LeftButton, {}, C.At);
        EXPECT_EQ(Dial.Angle(), C.Angle) << C.At.x() << ',' << C.At.y();
        // Each press both sets the angle and emits AngleChosen with it.
        EXPECT_EQ(Told, C.Angle);
        QTest::mouseRelease(&Dial, Qt::LeftButton, {}, C.At);
    }
}

TEST(CustomShadowForm, ChangesGoLiveAndTheBoxHidesTheValues)
{
    std::vector<TShadowValues> Live;
    // Mode -1 leaves the box unchecked and the value controls hidden, and opacity 255 shows as 100
    // percent.
    TfrmCustomShadow Dialog({-1, 0, 255, 45, 5, 3, 0}, [&](const TShadowValues& V) { Live.push_back(V); });
    Dialog.show();
    EXPECT_TRUE(Live.empty()); // filling the controls is no change
    EXPECT_EQ(Dialog.sliderOpacity->value(), 100);
    EXPECT_FALSE(Dialog.chkEnable->isChecked());
    EXPECT_FALSE(Dialog.sliderOpacity->isVisible());

    Dialog.chkEnable->click();
    EXPECT_TRUE(Dialog.sliderOpacity->isVisible());
    ASSERT_EQ(Live.size(), 1u);
    EXPECT_EQ(Live.back().Mode, 0);
    Dialog.sliderOpacity->setValue(30);
    // The slider's 30 percent is reported as opacity 76.
    EXPECT_EQ(Live.back().Opacity, 76);

    // The angle goes live once typing pauses; the dial follows it.
    Dialog.editAngle->setValue(100);
    Dialog.editAngle->setValue(120);
    // Two quick angle edits report nothing yet, though the dial follows at once. After the pause a
    // single report carries the last value, 120.
    EXPECT_EQ(Live.size(), 2u);
    EXPECT_EQ(Dialog.imgAngle->Angle(), 120);
    QTest::qWait(150);
    ASSERT_EQ(Live.size(), 3u);
    EXPECT_EQ(Live.back().Angle, 120);
}

TEST(CustomReflectForm, ValuesAsTheObjectKeepsThem)
{
    TReflectValues Last;
    TfrmCustomReflect Dialog({0, 128, -20, 4, 60}, [&](const TReflectValues& V) { Last = V; });
    // Each change reports the whole value set, with the untouched fields as given.
    Dialog.sliderDistance->setValue(-100);
    EXPECT_EQ(Last.Distance, -100);
    EXPECT_EQ(Last.Opacity, 128);
    EXPECT_EQ(Last.HeightPercent, 60);
    Dialog.chkEnable->click();
    // Clicking the box on a form built with mode 0 reports mode -1.
    EXPECT_EQ(Last.Mode, -1);
}
