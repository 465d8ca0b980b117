// The pinned capture: moved, zoomed and made see-through by the user,
// copied, sent to the editor and closed with Esc.

#include "editor/PinWindow.h"

#include "platform/Clipboard.h"

#include <QtGui/QWheelEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Every size check in the test compares against this picture's 40 by 20 pixels, and it is filled
// with one opaque colour.
QImage Picture()
{
    QImage Image(40, 20, QImage::Format_ARGB32);
    Image.fill(qRgb(200, 30, 40));
    return Image;
}

// Builds a vertical wheel event with 120 units of angle delta per notch, so negative Notches
// scroll down. It is delivered with sendEvent, which is synchronous, so the window has already
// reacted when this returns.
void Wheel(QWidget& Window, QPoint At, int Notches, Qt::KeyboardModifiers Mods = {})
{
    QWheelEvent Event(QPointF(At), QPointF(Window.mapToGlobal(At)), {}, QPoint(0, 120 * Notches), Qt::NoButton, Mods,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Window, &Event);
}

} // namespace

// The callbacks are given in order: the first receives the picture sent to the editor, and the
// second takes a string and does nothing here.
TEST(PinWindow, ZoomsSeesThroughCopiesEditsAndClosesWithEsc)
{
    std::vector<QSize> edited;
    TPinWindow pin(Picture(), QPoint(30, 40), {[&](const QImage& P) { edited.push_back(P.size()); }, [](const QString&) {}},
                   nullptr);
    QSignalSpy closed(&pin, &TPinWindow::Closed);
    pin.show();
    EXPECT_TRUE(pin.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(pin.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(pin.size(), QSize(40, 20));

    // Traced: 40 × 1.21 = 48.4 and 20 × 1.21 = 24.2, which round to the expected 48 by 24.
    Wheel(pin, {0, 0}, 2);
    EXPECT_EQ(pin.size(), QSize(48, 24)); // 1.1 squared
    // Two notches back must land exactly on the starting 40 by 20.
    Wheel(pin, {0, 0}, -2);
    EXPECT_EQ(pin.size(), QSize(40, 20));
    // With Ctrl held, the wheel changes opacity instead of size, and three notches down are
    // expected to give 0.7.
    Wheel(pin, {0, 0}, -3, Qt::ControlModifier);
    EXPECT_NEAR(pin.windowOpacity(), 0.7, 0.01);

    QTest::keyClick(&pin, Qt::Key_C, Qt::ControlModifier);
    // The copy is the picture at its own 40 by 20 size.
    EXPECT_EQ(ka::ClipboardImage().size(), QSize(40, 20));

    QTest::keyClick(&pin, Qt::Key_Escape);
    EXPECT_FALSE(pin.isVisible());
    EXPECT_EQ(closed.count(), 1);

    // A double click sends the picture to the editor, and the pin goes.
    pin.show();
    // The spy counts every closing, so the Esc close and this one make two.
    QTest::mouseDClick(&pin, Qt::LeftButton);
    EXPECT_EQ(edited, std::vector<QSize>{QSize(40, 20)});
    EXPECT_FALSE(pin.isVisible());
    EXPECT_EQ(closed.count(), 2);
}
