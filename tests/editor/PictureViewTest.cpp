// The picture view on the offscreen platform: zoom and scrolling, what it
// paints, and which part of itself it repaints after a Draw.

#include "editor/PictureView.h"

#include "document/ImageDraw.h"
#include "objects/ShapeRows.h"
#include "tests/objects/TestShapes.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace {

// Distinct for every pixel of pictures up to 4096 x 4096, and far apart
// for neighbours.
TColor32 PatternAt(int X, int Y)
{
    // Packs the low byte of X, the low byte of Y, and a third byte holding the high four bits of
    // each. For X = 300 and Y = 5 that gives 44, 5 and (1 << 4) | 0 = 16. Past 4095 the high parts
    // need more than four bits, so callers wrap coordinates first.
    return ka::Color32(std::uint8_t(X), std::uint8_t(Y), std::uint8_t(((X >> 8) << 4) | (Y >> 8)));
}

TBitmap32 Pattern(int Width, int Height)
{
    TBitmap32 Bmp(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Bmp.SetPixel(X, Y, PatternAt(X % 4096, Y % 4096));
    return Bmp;
}

TDocumentSource NewPicture(int Width, int Height, bool Transparent = false)
{
    TDocumentSource Source;
    Source.Width = Width;
    Source.Height = Height;
    Source.CanvasTransparent = Transparent;
    return Source;
}

// A shown view of ViewSize on a document made from Source, composed.
struct TViewFixture {
    TImageDraw Doc;
    TPictureView View;

    // A given Picture replaces the source bitmap before InitBitmap and Draw, so the view is shown
    // only on a document that is already composed. An empty Picture leaves the blank source that
    // Source describes.
    TViewFixture(TDocumentSource Source, QSize ViewSize, TBitmap32 Picture = {}) : Doc(std::move(Source))
    {
        if (!Picture.Empty())
            Doc.SrcBmp() = std::move(Picture);
        Doc.InitBitmap();
        Doc.Draw();
        View.resize(ViewSize);
        View.SetDocument(&Doc);
        View.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&View));
        // Settle runs after exposure, so the first layout and paint have happened before any test
        // reads offsets or scroll bars.
        Settle();
    }

    // Lets pending layouts and paints happen.
    static void Settle()
    {
        // Three rounds, because handling one event can post others, such as a layout that adds a
        // scroll bar and then a repaint of the smaller viewport.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // grab renders only the viewport, so the shot's pixel coordinates are view pixels, the same
    // ones PicturePoint and PictureViewRect use.
    QImage Shot() { return View.viewport()->grab().toImage(); }

    // The picture position under a view point, unrounded.
    QPointF PictureAt(QPoint ViewPos) const
    {
        const ka::TViewPlacement Place = View.Placement();
        // Inverts ViewPos = Offset + Picture * Scale. With Offset (10, 20) and Scale 4, view point
        // (50, 60) gives picture point (10, 10).
        return QPointF(ViewPos - Place.Offset) / Place.Scale;
    }
};

class TPaintSpy : public QObject {
public:
    QRegion Painted;
    // Collects the union of every paint region the viewport receives until Painted is reset.
    // Returning false lets each paint still reach the viewport.
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(Event)->region();
        return false;
    }
};

qint64 Area(const QRegion& Region)
{
    qint64 Sum = 0;
    // The rectangles of a QRegion do not overlap, so their summed areas are the region's area.
    // Each product is taken in qint64.
    for (const QRect& R : Region)
        Sum += qint64(R.width()) * R.height();
    return Sum;
}

} // namespace

TEST(PictureView, ZoomIsClampedAndGivenToTheDocument)
{
    TViewFixture F(NewPicture(200, 100), QSize(300, 200));
    QSignalSpy Changed(&F.View, &TPictureView::ZoomChanged);
    // Percent is held between 1 and 1600, and the document gets it as a scale of percent / 100. So
    // 5000 becomes 1600 and 16, and 0 becomes 1 and 0.01.
    F.View.SetZoomPercent(5000);
    EXPECT_EQ(F.View.ZoomPercent(), 1600);
    EXPECT_EQ(F.Doc.Scale(), 16.f);
    F.View.SetZoomPercent(0);
    EXPECT_EQ(F.View.ZoomPercent(), 1);
    EXPECT_EQ(F.Doc.Scale(), 0.01f);
    F.View.SetZoomPercent(1); // no change, no signal
    // Only the two calls that changed the zoom signalled. The second signal carries the new
    // percent, 1.
    ASSERT_EQ(Changed.count(), 2);
    EXPECT_EQ(Changed.at(1).at(0).toInt(), 1);

    // ZoomIn from 1 gives 5. From 130 it gives 400, and ZoomOut from 400 gives 100.
    F.View.ZoomIn();
    EXPECT_EQ(F.View.ZoomPercent(), 5);
    F.View.SetZoomPercent(130);
    F.View.ZoomIn();
    EXPECT_EQ(F.View.ZoomPercent(), 400);
    F.View.ZoomOut();
    EXPECT_EQ(F.View.ZoomPercent(), 100);
}

TEST(PictureView, OffsetsFollowTheScrollBarsAndCentreSmallPictures)
{
    TViewFixture F(NewPicture(100, 60), QSize(400, 300));
    const QSize Port = F.View.viewport()->size();
    // A picture smaller than the viewport is centred with integer halving: a 398 pixel wide
    // viewport would put the 100 pixel picture at 149.
    EXPECT_EQ(F.Doc.OffsetHorz(), (Port.width() - 100) / 2);
    EXPECT_EQ(F.Doc.OffsetVert(), (Port.height() - 60) / 2);

    F.View.SetZoomPercent(800);
    // At 800 % the picture is 800 x 480 view pixels, larger than the viewport, so scroll bars
    // appear. Settle lets their ranges update before ScrollBy.
    F.Settle();
    F.View.ScrollBy(50, 70);
    // Once the picture overflows, the document offset is the negated scroll position. The
    // horizontal range ends where the picture's right edge meets the viewport's.
    EXPECT_EQ(F.Doc.OffsetHorz(), -F.View.horizontalScrollBar()->value());
    EXPECT_EQ(F.Doc.OffsetVert(), -F.View.verticalScrollBar()->value());
    EXPECT_EQ(F.View.horizontalScrollBar()->maximum(), 800 - F.View.viewport()->width());

    F.View.CenterOn(QPoint(40, 30));
    // CenterOn puts the given picture point under the viewport's centre pixel.
    EXPECT_EQ(F.View.PicturePoint(F.View.viewport()->rect().center()), QPoint(40, 30));
}

TEST(PictureView, ZoomAboutAPointKeepsThatPointUnderTheMouse)
{
    // 2000 x 1500 stays larger than the 400 x 300 view even at 50 %, so the view can always scroll
    // far enough to keep the point in place.
    TViewFixture F(NewPicture(2000, 1500), QSize(400, 300));
    F.View.ScrollBy(300, 200);
    const QPoint Mouse(123, 77);
    // Each zoom leaves room to scroll the point under the mouse back there.
    for (const int Percent : {400, 50, 1600, 100}) {
        // Before is read anew each round, so each zoom is measured from where the previous one
        // left the picture.
        const QPointF Before = F.PictureAt(Mouse);
        F.View.ZoomAt(Percent, Mouse);
        F.Settle(); // scroll bars may come or go
        const QPointF After = F.PictureAt(Mouse);
        // Within the rounding of the scroll position to a view pixel.
        EXPECT_NEAR(After.x(), Before.x(), 0.5 / F.View.Scale()) << Percent;
        EXPECT_NEAR(After.y(), Before.y(), 0.5 / F.View.Scale()) << Percent;
    }
}

TEST(PictureView, CtrlWheelZoomsAboutTheMouseOtherWheelsGoToTheWindow)
{
    TViewFixture F(NewPicture(2000, 1500), QSize(400, 300));
    F.View.ScrollBy(300, 200);
    QSignalSpy Wheels(&F.View, &TPictureView::Wheel);
    const QPoint Mouse(200, 100);
    const QPointF Before = F.PictureAt(Mouse);
    const auto Turn = [&](int Delta, Qt::KeyboardModifiers Modifiers) {
        // The arguments are position, global position, no pixel delta, angle delta (0, Delta), no
        // buttons, the modifiers, no phase and not inverted. The event is sent to the viewport,
        // where real wheel events arrive.
        QWheelEvent Event(Mouse, F.View.viewport()->mapToGlobal(Mouse), QPoint(), QPoint(0, Delta), Qt::NoButton,
                          Modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(F.View.viewport(), &Event);
    };

    Turn(120, Qt::ControlModifier);
    // One full notch of 120 with Ctrl zooms in from 100 to 400 about the mouse.
    EXPECT_EQ(F.View.ZoomPercent(), 400);
    EXPECT_NEAR(F.PictureAt(Mouse).x(), Before.x(), 0.25);
    EXPECT_NEAR(F.PictureAt(Mouse).y(), Before.y(), 0.25);
    Turn(-60, Qt::ControlModifier); // half a notch: not yet a step
    EXPECT_EQ(F.View.ZoomPercent(), 400);
    // The two half notches add up to one notch down, from 400 back to 100.
    Turn(-60, Qt::ControlModifier);
    EXPECT_EQ(F.View.ZoomPercent(), 100);
    // Ctrl wheel turns are used for zoom and are not passed on as Wheel.
    EXPECT_TRUE(Wheels.isEmpty());

    Turn(-120, Qt::ShiftModifier);
    EXPECT_EQ(F.View.ZoomPercent(), 100);
    ASSERT_EQ(Wheels.count(), 1);
    EXPECT_EQ(Wheels.at(0).at(0).toPoint(), Mouse);
    // Without Ctrl the zoom stays, and the view passes the mouse position and the angle delta on
    // through Wheel.
    EXPECT_EQ(Wheels.at(0).at(1).toPoint(), QPoint(0, -120));
}

TEST(PictureView, FitToWindowShowsTheWholePictureWithoutScrollBars)
{
    TViewFixture F(NewPicture(2000, 1500), QSize(400, 300));
    F.View.SetZoomPercent(400);
    F.Settle();
    F.View.FitToWindow();
    F.Settle();
    // 2000 x 1500 cannot fit in 400 x 300 at 100 %, so fitting zooms below it. Scroll bar maxima
    // of 0 mean nothing is left to scroll.
    EXPECT_LT(F.View.ZoomPercent(), 100);
    EXPECT_EQ(F.View.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(F.View.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(QRect(QPoint(), F.View.viewport()->size()).contains(F.Doc.PictureViewRect()));
    F.View.ActualSize();
    EXPECT_EQ(F.View.ZoomPercent(), 100);
}

// A fitted picture that fills the view only without scroll bars: the bars
// shown at 100 % must go, not hide a strip of it.
TEST(PictureView, FitToWindowRemovesTheScrollBarsOfALargerZoom)
{
    TViewFixture F(NewPicture(1280, 800), QSize(300, 200));
    // Frame is what the view adds around its largest viewport, so the resize gives a viewport of
    // 1110 x 700 when no scroll bars take room.
    const QSize Frame = F.View.size() - F.View.maximumViewportSize();
    F.View.resize(QSize(1110, 700) + Frame);
    F.Settle();
    // At 100 % the 1280 x 800 picture overflows 1110 x 700, so both bars show.
    ASSERT_TRUE(F.View.horizontalScrollBar()->isVisible());
    ASSERT_TRUE(F.View.verticalScrollBar()->isVisible());

    F.View.FitToWindow();
    F.Settle();
    // 1110 / 1280 is 86.7 % and 700 / 800 is 87.5 %. The fit takes the smaller, rounded down,
    // since 87 % would make the picture 1114 pixels wide. At 86 % it is about 1101 x 688, which
    // fits once the bars are gone.
    EXPECT_EQ(F.View.ZoomPercent(), 86);
    EXPECT_FALSE(F.View.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(F.View.verticalScrollBar()->isVisible());
    EXPECT_TRUE(QRect(QPoint(), F.View.viewport()->size()).contains(F.Doc.PictureViewRect()));
}

TEST(PictureView, MouseEventsArriveInViewPixels)
{
    TViewFixture F(NewPicture(200, 100), QSize(300, 200));
    std::vector<std::pair<char, TViewMouseEvent>> Seen;
    const auto Record = [&](char Kind) { return [&Seen, Kind](const TViewMouseEvent& E) { Seen.push_back({Kind, E}); }; };
    QObject::connect(&F.View, &TPictureView::MouseDown, Record('d'));
    QObject::connect(&F.View, &TPictureView::MouseMove, Record('m'));
    QObject::connect(&F.View, &TPictureView::MouseUp, Record('u'));
    QObject::connect(&F.View, &TPictureView::DoubleClick, Record('2'));

    QWidget* Port = F.View.viewport();
    QTest::mousePress(Port, Qt::RightButton, Qt::ShiftModifier, QPoint(50, 60));
    QTest::mouseMove(Port, QPoint(55, 66));
    QTest::mouseRelease(Port, Qt::RightButton, Qt::ShiftModifier, QPoint(55, 66));
    QTest::mouseDClick(Port, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));

    // At least four entries, because the double click brings a press of its own. The double click
    // is therefore searched for, not taken from a fixed place.
    ASSERT_GE(Seen.size(), 4u);
    EXPECT_EQ(Seen[0].first, 'd');
    EXPECT_EQ(Seen[0].second.Pos, QPoint(50, 60));
    EXPECT_EQ(Seen[0].second.Button, Qt::RightButton);
    EXPECT_EQ(Seen[0].second.Modifiers, Qt::ShiftModifier);
    EXPECT_EQ(Seen[1].first, 'm');
    EXPECT_EQ(Seen[1].second.Pos, QPoint(55, 66));
    EXPECT_EQ(Seen[2].first, 'u');
    EXPECT_EQ(Seen[2].second.Button, Qt::RightButton);
    const auto Double = std::find_if(Seen.begin(), Seen.end(), [](const auto& S) { return S.first == '2'; });
    ASSERT_NE(Double, Seen.end());
    EXPECT_EQ(Double->second.Pos, QPoint(7, 8));
    EXPECT_EQ(Double->second.Button, Qt::LeftButton);
}

TEST(PictureView, ADoubleClickIsFollowedByItsSecondPressUnlessThatCameFirst)
{
    TViewFixture F(NewPicture(200, 100), QSize(300, 200));
    std::string Seen;
    const auto Record = [&Seen](char Kind) { return [&Seen, Kind](const TViewMouseEvent&) { Seen += Kind; }; };
    QObject::connect(&F.View, &TPictureView::MouseDown, Record('d'));
    QObject::connect(&F.View, &TPictureView::MouseUp, Record('u'));
    QObject::connect(&F.View, &TPictureView::DoubleClick, Record('2'));
    QWidget* Port = F.View.viewport();

    // The double click in place of the second press.
    QTest::mouseClick(Port, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseDClick(Port, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseRelease(Port, Qt::LeftButton, {}, QPoint(7, 8));
    // The double click came in place of the second press, so the view emits DoubleClick and then
    // MouseDown for that press: "du", then "2d", then "u".
    EXPECT_EQ(Seen, "du2du");

    // The second press first, then the double click.
    Seen.clear();
    QTest::mouseClick(Port, Qt::LeftButton, {}, QPoint(9, 9));
    QTest::mousePress(Port, Qt::LeftButton, {}, QPoint(9, 9));
    QTest::mouseDClick(Port, Qt::LeftButton, {}, QPoint(9, 9));
    QTest::mouseRelease(Port, Qt::LeftButton, {}, QPoint(9, 9));
    // Here the second press already gave its MouseDown, so the double click adds only DoubleClick:
    // "du", "d", "2", "u".
    EXPECT_EQ(Seen, "dud2u");
}

// 6000 x 5000 at 1600 % would be 96000 x 80000 pixels scaled: the view must
// paint its few hundred pixels straight from the picture.
TEST(PictureView, PaintsAHugeZoomPixelForPixel)
{
    // The 1 x 1 source is replaced by the 6000 x 5000 pattern, which is what the view scrolls
    // over.
    TViewFixture F(NewPicture(1, 1), QSize(320, 240), Pattern(6000, 5000));
    F.View.SetZoomPercent(1600);
    F.View.CenterOn(QPoint(4321, 3210));
    F.Settle();
    const QImage Shot = F.Shot();
    ASSERT_FALSE(Shot.isNull());
    const QRect Inside = F.View.viewport()->rect().adjusted(0, 0, -1, -1);
    int Checked = 0;
    // Every 7th column of every 5th row is compared with the pattern at the picture point beneath
    // it. At 1600 % that point changes every 16 view pixels.
    for (int Y = Inside.top(); Y <= Inside.bottom(); Y += 5)
        for (int X = Inside.left(); X <= Inside.right(); X += 7) {
            const QPoint P = F.View.PicturePoint(QPoint(X, Y));
            ASSERT_EQ(Shot.pixel(X, Y), PatternAt(P.x() % 4096, P.y() % 4096)) << X << "," << Y;
            ++Checked;
        }
    // More than 1000 checked points shows that the sampling covered the viewport, not a sliver of
    // it.
    EXPECT_GT(Checked, 1000);
    EXPECT_EQ(F.View.PicturePoint(Inside.center()), QPoint(4321, 3210));
}

TEST(PictureView, TransparentCanvasShowsACheckerboardFromThePictureCorner)
{
    TViewFixture F(NewPicture(40, 30, true), QSize(200, 150));
    for (const int Percent : {100, 400}) {
        F.View.SetZoomPercent(Percent);
        F.Settle();
        const QImage Shot = F.Shot();
        const QPoint Corner = F.Doc.PictureViewRect().topLeft();
        // Squares are 8 view pixels at both zooms, starting grey at the picture corner. (8, 0) is
        // in the next square, white; (15, 15) is in square (1, 1), grey again; (7, 9) is in square
        // (0, 1), white.
        EXPECT_EQ(Shot.pixel(Corner), 0xFFCCCCCCu) << Percent;
        EXPECT_EQ(Shot.pixel(Corner + QPoint(8, 0)), 0xFFFFFFFFu) << Percent;
        EXPECT_EQ(Shot.pixel(Corner + QPoint(15, 15)), 0xFFCCCCCCu) << Percent;
        EXPECT_EQ(Shot.pixel(Corner + QPoint(7, 9)), 0xFFFFFFFFu) << Percent;
    }
    // Around the picture: the view's own background.
    EXPECT_EQ(QColor(F.Shot().pixel(1, 1)), F.View.palette().color(QPalette::Button));
}

TEST(PictureView, DrawRepaintsOnlyWhatChangedAndWhereTheOverlayWasAndIs)
{
    TViewFixture F(NewPicture(400, 300), QSize(600, 450), Pattern(400, 300));
    // The reference is taken before Box is moved into the document's row, so the test can still
    // move the shape afterwards.
    auto Box = std::make_shared<test::TTestBox>(&F.Doc, 1);
    test::TTestBox& Shape = *Box;
    Box->SetCreating(false);
    Box->SetSRect({50, 50, 80, 80});
    Box->CalcCenterPoint();
    Box->SetIsFill(true);
    ka::HangShape(*F.Doc.DT().AddItem(QString()), std::move(Box));
    // The guide at 20 and this Draw make the starting picture. The spy is installed only after, so
    // their paints are not counted.
    F.Doc.CreateGuides(0, 20, true);
    F.Doc.Draw();
    F.Settle();

    TPaintSpy Spy;
    F.View.viewport()->installEventFilter(&Spy);
    // Picture point (300, 200) lies far from the box around (50, 50) to (80, 80), so a paint there
    // would mean more than the change was repainted.
    const QPoint FarAway = F.Doc.ViewPoint(300, 200);

    Shape.PrepareMove();
    Shape.MoveShape(0, 0, 6, 4);
    F.Doc.Draw();
    F.Settle();
    // LastDrawRect, mapped to view pixels, must lie wholly within what was repainted, while the
    // total repainted area stays under a tenth of the viewport.
    const QRect Recomposed = F.View.Placement().ViewRect(F.Doc.LastDrawRect());
    ASSERT_FALSE(Recomposed.isEmpty());
    EXPECT_TRUE(Spy.Painted.contains(Recomposed));
    EXPECT_FALSE(Spy.Painted.contains(FarAway));
    EXPECT_LT(Area(Spy.Painted), Area(F.View.viewport()->rect()) / 10);

    // Only the overlay moved: the guide's old and new lines are repainted.
    Spy.Painted = QRegion();
    // Guide 0 is picked before its position is set to 60, so this Draw has only the overlay to
    // change.
    F.Doc.SetHorzGuidesIndex(0);
    F.Doc.SetGuidesPosition(0, 60);
    F.Doc.Draw();
    F.Settle();
    for (const int Y : {20, 60}) {
        const int ViewY = F.Doc.ViewPoint(0, Y).y();
        EXPECT_TRUE(Spy.Painted.contains(QRect(0, ViewY, F.View.viewport()->width(), 1))) << Y;
    }
    EXPECT_FALSE(Spy.Painted.contains(FarAway));
    // Nothing is recomposed when only the overlay moves, so neither the far point nor the box's
    // area is repainted this time.
    EXPECT_FALSE(Spy.Painted.contains(Recomposed.center()));
}
