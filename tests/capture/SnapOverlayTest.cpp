#include "capture/SnapOverlay.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A frozen screen of the desktop's size whose pixels tell where they come from.
QImage Screen()
{
    QImage Image(QGuiApplication::primaryScreen()->virtualGeometry().size(), QImage::Format_RGB32);
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            Image.setPixel(x, y, qRgb(x % 256, y % 256, 50));
    return Image;
}

// Runs the overlay with Steps played once it is up.
std::optional<QImage> RunWith(TSnapOverlay& Overlay, std::function<void()> Steps)
{
    QTimer::singleShot(0, &Overlay, std::move(Steps));
    return Overlay.Run();
}

void Key(TSnapOverlay& Overlay, int K)
{
    QKeyEvent Press(QEvent::KeyPress, K, Qt::NoModifier);
    QApplication::sendEvent(&Overlay, &Press);
}

void Mouse(TSnapOverlay& Overlay, QEvent::Type Type, QPoint At, Qt::MouseButton Button = Qt::LeftButton)
{
    QMouseEvent Event(Type, QPointF(At), Overlay.mapToGlobal(QPointF(At)), Button,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Button, Qt::NoModifier);
    QApplication::sendEvent(&Overlay, &Event);
}

void Click(TSnapOverlay& Overlay, QPoint At)
{
    Mouse(Overlay, QEvent::MouseButtonPress, At);
    Mouse(Overlay, QEvent::MouseButtonRelease, At);
}

} // namespace

TEST(SnapOverlay, TwoClicksAtOnePointGiveOnePixel)
{
    TSnapOverlay Overlay(Screen(), TSnapMode::smRect, {}, {});
    const std::optional<QImage> Result = RunWith(Overlay, [&] {
        Click(Overlay, {30, 40});
        Click(Overlay, {30, 40});
    });
    ASSERT_TRUE(Result);
    EXPECT_EQ(Result->size(), QSize(1, 1));
    EXPECT_EQ(Result->pixel(0, 0), qRgb(30, 40, 50));
}

TEST(SnapOverlay, DragTakesTheRectangleWithBothCorners)
{
    TSnapOverlay Overlay(Screen(), TSnapMode::smRect, {}, {});
    const std::optional<QImage> Result = RunWith(Overlay, [&] {
        Mouse(Overlay, QEvent::MouseButtonPress, {50, 60});
        Mouse(Overlay, QEvent::MouseMove, {20, 30}, Qt::NoButton);
        Mouse(Overlay, QEvent::MouseButtonRelease, {20, 30});
    });
    ASSERT_TRUE(Result);
    EXPECT_EQ(Result->size(), QSize(31, 31));
    EXPECT_EQ(Result->pixel(0, 0), qRgb(20, 30, 50));
}

TEST(SnapOverlay, CancelsWithEscTheRightButtonOrATwoPointPolygon)
{
    const std::pair<TSnapMode, std::function<void(TSnapOverlay&)>> Cases[] = {
        {TSnapMode::smRect, [](TSnapOverlay& O) { Click(O, {5, 5}), Key(O, Qt::Key_Escape); }},
        {TSnapMode::smRect, [](TSnapOverlay& O) { Mouse(O, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton); }},
        {TSnapMode::smPolygon,
         [](TSnapOverlay& O) {
             Click(O, {10, 10});
             Click(O, {50, 50});
             Mouse(O, QEvent::MouseButtonDblClick, {50, 50});
         }},
    };
    for (const auto& [Mode, Steps] : Cases) {
        TSnapOverlay Overlay(Screen(), Mode, {}, {});
        EXPECT_FALSE(RunWith(Overlay, [&] { Steps(Overlay); })) << int(Mode);
    }
}

TEST(SnapOverlay, PolygonGivesItsBoundingBox)
{
    TSnapOverlay Overlay(Screen(), TSnapMode::smPolygon, {}, {});
    const std::optional<QImage> Result = RunWith(Overlay, [&] {
        Click(Overlay, {10, 10});
        Click(Overlay, {60, 10});
        Click(Overlay, {10, 40});
        Mouse(Overlay, QEvent::MouseButtonDblClick, {10, 40});
    });
    ASSERT_TRUE(Result);
    EXPECT_EQ(Result->size(), QSize(50, 30));
}

TEST(SnapOverlay, ArrowKeysMoveOnePixelAndEnterClicksThere)
{
    TSnapOverlay Overlay(Screen(), TSnapMode::smRect, {}, {});
    QPoint Before, AfterRight, AfterDown;
    const std::optional<QImage> Result = RunWith(Overlay, [&] {
        Mouse(Overlay, QEvent::MouseMove, {100, 50}, Qt::NoButton);
        Before = Overlay.CurPoint();
        Key(Overlay, Qt::Key_Return);
        Key(Overlay, Qt::Key_Right);
        AfterRight = Overlay.CurPoint();
        Key(Overlay, Qt::Key_Down);
        Key(Overlay, Qt::Key_Down);
        AfterDown = Overlay.CurPoint();
        Key(Overlay, Qt::Key_Return);
    });
    EXPECT_EQ(AfterRight - Before, QPoint(1, 0));
    EXPECT_EQ(AfterDown - Before, QPoint(1, 2));
    ASSERT_TRUE(Result);
    EXPECT_EQ(Result->size(), QSize(2, 3));
}

TEST(SnapOverlay, FixedSizeIsTakenAtTheClickAndLimitedToTheScreen)
{
    const QImage Frozen = Screen();
    TSnapOverlay Overlay(Frozen, TSnapMode::smFixRect, QSize(40, 30), {});
    const QPoint NearCorner(Frozen.width() - 20, Frozen.height() - 10);
    const std::optional<QImage> Result = RunWith(Overlay, [&] { Click(Overlay, NearCorner); });
    ASSERT_TRUE(Result);
    EXPECT_EQ(Result->size(), QSize(20, 10));
}
