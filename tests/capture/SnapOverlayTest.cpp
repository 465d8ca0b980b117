/*
 * Drives the capture overlay with synthetic key and mouse events on a frozen screen and checks
 * what it gives back. Each test queues its steps with a zero-delay timer so that they run once Run
 * has entered its loop. It then inspects the optional result, which is nullopt on a cancel and
 * otherwise holds the chosen area and its image. Because the frozen pixel at (x,y) is (x mod 256,
 * y mod 256, 50), a result's first pixel shows where the cut began.
 */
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
    // The virtual geometry spans all screens together, not only the primary one.
    QImage Image(QGuiApplication::primaryScreen()->virtualGeometry().size(), QImage::Format_RGB32);
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            Image.setPixel(x, y, qRgb(x % 256, y % 256, 50));
    return Image;
}

// Runs the overlay with Steps played once it is up.
std::optional<TSnapResult> RunWith(TSnapOverlay& Overlay, std::function<void()> Steps)
{
    // A zero-delay timer fires only once Run's event loop is turning. With Overlay as its context,
    // the steps are dropped if the overlay is gone first.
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
    // The position is given both locally and globally. A release carries no held button, while a
    // press or move carries Button, so callers pass NoButton for a hover.
    QMouseEvent Event(Type, QPointF(At), Overlay.mapToGlobal(QPointF(At)), Button,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Button, Qt::NoModifier);
    QApplication::sendEvent(&Overlay, &Event);
}

void Click(TSnapOverlay& Overlay, QPoint At)
{
    // A click is a press and a release at the same point, with no move between.
    Mouse(Overlay, QEvent::MouseButtonPress, At);
    Mouse(Overlay, QEvent::MouseButtonRelease, At);
}

} // namespace

TEST(SnapOverlay, TwoClicksAtOnePointGiveOnePixel)
{
    // The two clicks are the rectangle's two corners. Since both corners are included, the result
    // is 1x1, and its colour is the screen pixel at (30,40).
    TSnapOverlay Overlay(Screen(), TSnapMode::smRect, {}, {});
    const std::optional<TSnapResult> Result = RunWith(Overlay, [&] {
        Click(Overlay, {30, 40});
        Click(Overlay, {30, 40});
    });
    ASSERT_TRUE(Result);
    EXPECT_EQ(Result->Image.size(), QSize(1, 1));
    EXPECT_EQ(Result->Image.pixel(0, 0), qRgb(30, 40, 50));
}

// A drag leaves the rectangle to be moved and resized; Enter or a double
// click takes it, a press beside it starts another one.
TEST(SnapOverlay, DraggedRectangleIsAdjustedBeforeItIsTaken)
{
    // A drag is a press, a single move sent with no button held, then a release.
    const auto Drag = [](TSnapOverlay& O, QPoint From, QPoint To) {
        Mouse(O, QEvent::MouseButtonPress, From);
        Mouse(O, QEvent::MouseMove, To, Qt::NoButton);
        Mouse(O, QEvent::MouseButtonRelease, To);
    };
    {
        TSnapOverlay Overlay(Screen(), TSnapMode::smRect, {}, {});
        bool AdjustingAfterDrag = false;
        const std::optional<TSnapResult> Result = RunWith(Overlay, [&] {
            Drag(Overlay, {50, 60}, {20, 30}); // (20, 30) to (50, 60), both included
            AdjustingAfterDrag = Overlay.Adjusting();
            Drag(Overlay, {35, 45}, {45, 55});    // the inside: moved by (10, 10)
            Drag(Overlay, {60, 70}, {80, 75});    // the bottom-right corner
            Drag(Overlay, {45, 40}, {45, 35});    // the top edge, up by 5
            Key(Overlay, Qt::Key_Return);
        });
        EXPECT_TRUE(AdjustingAfterDrag);
        ASSERT_TRUE(Result);
        // Traced: the first drag gives (20,30)-(50,60), and the inside drag moves it to
        // (30,40)-(60,70). The corner drag takes it to (30,40)-(80,75), and raising the top edge
        // by 5 ends at (30,35)-(80,75), whose first pixel is (30,35,50).
        EXPECT_EQ(Result->Area, QRect(QPoint(30, 35), QPoint(80, 75)));
        EXPECT_EQ(Result->Image.pixel(0, 0), qRgb(30, 35, 50));
    }
    {
        TSnapOverlay Overlay(Screen(), TSnapMode::smRect, {}, {});
        const std::optional<TSnapResult> Result = RunWith(Overlay, [&] {
            Drag(Overlay, {10, 10}, {40, 40});
            // The press at (100,100) lies beyond the first rectangle's grips, so it starts a new
            // rectangle, and the double click inside that one takes it.
            Drag(Overlay, {100, 100}, {120, 110}); // beside it: a new rectangle
            Mouse(Overlay, QEvent::MouseButtonDblClick, {110, 105});
        });
        ASSERT_TRUE(Result);
        EXPECT_EQ(Result->Area, QRect(QPoint(100, 100), QPoint(120, 110)));
    }
}

TEST(SnapOverlay, CancelsWithEscTheRightButtonOrATwoPointPolygon)
{
    // The three ways out are Esc after a first click, a right-button release, and a polygon of
    // only two points ended by a double click.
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
        // The mode is printed to tell which case failed.
        EXPECT_FALSE(RunWith(Overlay, [&] { Steps(Overlay); })) << int(Mode);
    }
}

TEST(SnapOverlay, PolygonGivesItsBoundingBox)
{
    TSnapOverlay Overlay(Screen(), TSnapMode::smPolygon, {}, {});
    const std::optional<TSnapResult> Result = RunWith(Overlay, [&] {
        Click(Overlay, {10, 10});
        Click(Overlay, {60, 10});
        Click(Overlay, {10, 40});
        Mouse(Overlay, QEvent::MouseButtonDblClick, {10, 40});
    });
    ASSERT_TRUE(Result);
    // The image is the corners' bounding box, 60-10 by 40-10. The double click repeats the last
    // corner rather than adding area.
    EXPECT_EQ(Result->Image.size(), QSize(50, 30));
}

TEST(SnapOverlay, ArrowKeysMoveOnePixelAndEnterClicksThere)
{
    TSnapOverlay Overlay(Screen(), TSnapMode::smRect, {}, {});
    QPoint Before, AfterRight, AfterDown;
    // Enter clicks the first corner at (100,50). Right once and Down twice move the point by
    // (1,2), and Enter there clicks the second corner, so with both corners included the image is
    // 2x3.
    const std::optional<TSnapResult> Result = RunWith(Overlay, [&] {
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
    EXPECT_EQ(Result->Image.size(), QSize(2, 3));
}

TEST(SnapOverlay, FixedSizeIsTakenAtTheClickAndLimitedToTheScreen)
{
    const QImage Frozen = Screen();
    TSnapOverlay Overlay(Frozen, TSnapMode::smFixRect, QSize(40, 30), {});
    // NearCorner leaves only 20 by 10 pixels to the right and below. A 40x30 rectangle starting at
    // the click is therefore cut to 20x10.
    const QPoint NearCorner(Frozen.width() - 20, Frozen.height() - 10);
    const std::optional<TSnapResult> Result = RunWith(Overlay, [&] { Click(Overlay, NearCorner); });
    ASSERT_TRUE(Result);
    EXPECT_EQ(Result->Image.size(), QSize(20, 10));
}

// However long a hint is, it stays inside the information panel.
TEST(SnapOverlay, HintsStayInsideThePanel)
{
    const QSize Size = QGuiApplication::primaryScreen()->virtualGeometry().size();
    // On an all-black screen, any bright pixel in the grab was drawn by the overlay. Both hints
    // are long enough to overflow a 220-wide panel if left unwrapped.
    QImage Black(Size, QImage::Format_RGB32);
    Black.fill(Qt::black);
    TSnapTexts Texts;
    Texts.MultiClick = QStringLiteral("Click to add corners, then double-click to end the polygon");
    Texts.ArrowKey = QStringLiteral("单击添加顶点，双击完成，方向键微调，Esc 键取消，右键取消");
    TSnapOverlay Overlay(Black, TSnapMode::smPolygon, {}, Texts);
    // The overlay is not run: it is sized to the desktop, given one hover and painted once by
    // grab.
    Overlay.resize(Size);
    const QPoint Pointer(100, 100);
    Mouse(Overlay, QEvent::MouseMove, Pointer, Qt::NoButton);
    const QImage Shown = Overlay.grab().toImage();
    // The panel starts 20 pixels right of the pointer and is 220 wide; the
    // hints are its last two lines.
    const int PanelRight = Pointer.x() + 20 + 220;
    int Outside = 0;
    // Scans the band of the two hint lines, up to 200 pixels right of the panel. Any pixel greyer
    // than 60 there would be text spilling out.
    for (int y = Pointer.y() + 13 + 95; y < Pointer.y() + 13 + 130; ++y)
        for (int x = PanelRight; x < std::min(Shown.width(), PanelRight + 200); ++x)
            Outside += qGray(Shown.pixel(x, y)) > 60;
    EXPECT_EQ(Outside, 0);
}
