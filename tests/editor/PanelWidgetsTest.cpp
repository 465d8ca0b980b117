// The panel widgets on their own: filling them reports nothing, the width
// pages, the colour grid's hover and choice, and the screen colour picker.

#include "editor/ColorButton.h"
#include "editor/PropertyBar.h"
#include "editor/ScreenColorPicker.h"

#include "common/Color32.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A move over a widget that is not on the screen (the drop-down is closed).
void MoveOver(QWidget* W, QPoint At)
{
    // The event goes straight to W, with its global position worked out from At, so no window
    // needs to be on screen.
    QMouseEvent Move(QEvent::MouseMove, QPointF(At), W->mapToGlobal(QPointF(At)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(W, &Move);
}

// A rectangle's panel parts with width 7, opacity 100 and colour 0x0000FF; the fill colour is left
// unset, which the fill button shows as no colour.
TPropertyState RectangleState()
{
    TPropertyState S;
    S.Parts = panels::PanelPartsOf(TShapeType::shRectangle);
    S.OutWidth = 7;
    S.Opacity = 100;
    S.Color = 0x0000FF;
    return S;
}

} // namespace

TEST(PropertyBar, FillingReportsNothingAndShowsTheValues)
{
    TPropertyBar Bar;
    // Spies on all three signals catch anything Show emits while it sets the controls.
    QSignalSpy Width(&Bar, &TPropertyBar::WidthChosen), Opacity(&Bar, &TPropertyBar::OpacityChanged),
        Moving(&Bar, &TPropertyBar::OpacityMoving);
    Bar.Show(RectangleState());
    EXPECT_EQ(Width.count() + Opacity.count() + Moving.count(), 0);
    EXPECT_EQ(Bar.WidthPage(), 1);
    // A width button's value is five times the page plus its number: page 1, button 2 gives 7, and
    // button 5 gives 10.
    EXPECT_TRUE(Bar.WidthButton(2)->isChecked()); // 7 = page 1, button 2
    EXPECT_EQ(Bar.WidthButton(5)->toolTip(), u"10 px"_s);
    EXPECT_EQ(Bar.ColorButton(TColorTarget::Outline)->Color(), 0x0000FF);
    EXPECT_EQ(Bar.ColorButton(TColorTarget::Fill)->Color(), std::nullopt);
}

TEST(PropertyBar, WidthPagesStepByFiveAndAButtonChoosesItsValue)
{
    TPropertyBar Bar;
    Bar.Show(RectangleState());
    QSignalSpy Width(&Bar, &TPropertyBar::WidthChosen);
    // Forward to page 2, where button 3 means 10 + 3 = 13, the only signal raised.
    Bar.WidthPageButton(true)->click();
    Bar.WidthButton(3)->click();
    ASSERT_EQ(Width.count(), 1);
    EXPECT_EQ(Width.at(0).at(0).toInt(), 13);
    // Three steps back from page 2 stop at 0; after the second the back button is disabled and the
    // third does nothing.
    Bar.WidthPageButton(false)->click();
    Bar.WidthPageButton(false)->click();
    Bar.WidthPageButton(false)->click();
    EXPECT_EQ(Bar.WidthPage(), 0);
    EXPECT_FALSE(Bar.WidthPageButton(false)->isEnabled());
}

TEST(PropertyBar, OpacityDragsMoveAndKeysFinish)
{
    TPropertyBar Bar;
    Bar.Show(RectangleState());
    QSignalSpy Changed(&Bar, &TPropertyBar::OpacityChanged), Moving(&Bar, &TPropertyBar::OpacityMoving);
    QSlider* Slider = Bar.OpacitySlider();
    // While the slider is held down each value emits only OpacityMoving; releasing it emits one
    // OpacityChanged with the last value.
    Slider->setSliderDown(true);
    Slider->setValue(120);
    Slider->setValue(130);
    EXPECT_EQ(Moving.count(), 2);
    EXPECT_EQ(Changed.count(), 0);
    Slider->setSliderDown(false);
    ASSERT_EQ(Changed.count(), 1);
    EXPECT_EQ(Changed.at(0).at(0).toInt(), 130);
    // A key step is finished at once: Left takes 130 to 129 and emits OpacityChanged.
    QTest::keyClick(Slider, Qt::Key_Left);
    ASSERT_EQ(Changed.count(), 2);
    EXPECT_EQ(Changed.at(1).at(0).toInt(), 129);
}

TEST(ColorButton, TheGridReportsHoverAndAChoice)
{
    TColorButton Button(true);
    QSignalSpy Hovered(&Button, &TColorButton::Hovered), Chosen(&Button, &TColorButton::Chosen);
    // The colour grid is the default widget of the drop-down's first action.
    auto* Grid = static_cast<QWidgetAction*>(Button.DropDown()->actions().at(0))->defaultWidget();
    Grid->resize(Grid->size());
    // The "no colour" strip runs along the top; the first colour (black) is below it.
    MoveOver(Grid, QPoint(30, 8));
    MoveOver(Grid, QPoint(10, 30));
    ASSERT_EQ(Hovered.count(), 2);
    // The point in the top strip hovers no colour; the one below it hovers value 0.
    EXPECT_EQ(Hovered.at(0).at(0).value<std::optional<int>>(), std::nullopt);
    EXPECT_EQ(Hovered.at(1).at(0).value<std::optional<int>>(), 0);
    QTest::mouseClick(Grid, Qt::LeftButton, {}, QPoint(30, 30)); // the second grey
    ASSERT_EQ(Chosen.count(), 1);
    // Clicking (30, 30) chooses the grey 0xFF404040, reported in the table form the button uses.
    EXPECT_EQ(Button.Color(), ka::Color32ToTableColor(0xFF404040));
}

TEST(ScreenColorPicker, ReadsTheFrozenPixelAndCancelsOnOtherButtons)
{
    QImage Screen(20, 10, QImage::Format_RGB32);
    Screen.fill(QColor(10, 20, 30));
    Screen.setPixel(5, 5, qRgb(200, 100, 50));
    // The picker reads colours from the image it is given, where one pixel differs from the rest.
    TScreenColorPicker Picker(Screen);
    Picker.resize(20, 10);
    // qRgb(200, 100, 50) is 0xFFC86432; a point beyond the 20-pixel width gives no colour.
    EXPECT_EQ(Picker.ColorAt({5, 5}), ka::Color32ToTableColor(0xFFC86432));
    EXPECT_EQ(Picker.ColorAt({40, 5}), std::nullopt);
    QSignalSpy Finished(&Picker, &TScreenColorPicker::Finished);
    // A right click ends picking with no colour; a left click ends it with the colour under the
    // cursor.
    QTest::mouseClick(&Picker, Qt::RightButton, {}, {5, 5});
    ASSERT_EQ(Finished.count(), 1);
    EXPECT_EQ(Finished.at(0).at(0).value<std::optional<int>>(), std::nullopt);
    QTest::mouseClick(&Picker, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(Finished.at(1).at(0).value<std::optional<int>>(), ka::Color32ToTableColor(0xFFC86432));
}
