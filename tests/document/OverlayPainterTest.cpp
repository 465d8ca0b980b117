// The overlay painted over the view: positions in view pixels, outlines
// inverting the view under them.

#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// A document of 10 x 10 pixels over a white 100 x 80 view.
class OverlayTest : public testing::Test {
protected:
    TImageDraw FDoc{test::NewPicture(10, 10)};
    QImage FView{100, 80, QImage::Format_RGB32};

    void SetUp() override
    {
        FDoc.InitBitmap();
        FView.fill(Qt::white);
    }

    void Paint()
    {
        QPainter Painter(&FView);
        FDoc.PaintOverlay(Painter, FView.size());
    }

    // White inverted once is black; twice it would be white again.
    bool Inverted(int X, int Y) const { return FView.pixel(X, Y) == qRgb(0, 0, 0); }
    bool Inverted(QPoint P) const { return Inverted(P.x(), P.y()); }
};

TEST_F(OverlayTest, RulerCrossesSitOnPixelCentresWhenZoomedIn)
{
    const struct {
        float Scale;
        QPoint P1, P2; // in the view
    } cases[] = {
        {1, {20 + 2, 20 + 3}, {20 + 2, 20 + 8}},
        {4, {20 + 8 + 2, 20 + 12 + 2}, {20 + 8 + 2, 20 + 32 + 2}}, // 2 view pixels inside
    };
    FDoc.SetOffsetHorz(20);
    FDoc.SetOffsetVert(20);
    FDoc.CreateRuler(2, 3, 2, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scale);
        FView.fill(Qt::white);
        FDoc.SetScale(c.Scale);
        Paint();
        for (const QPoint Arm : {QPoint(0, 0), QPoint(-5, 0), QPoint(5, 0), QPoint(0, -5)})
            EXPECT_TRUE(Inverted(c.P1 + Arm)) << Arm.x() << ',' << Arm.y();
        for (const QPoint Beyond : {QPoint(-6, 0), QPoint(6, 0), QPoint(0, -6), QPoint(1, 1)})
            EXPECT_FALSE(Inverted(c.P1 + Beyond)) << Beyond.x() << ',' << Beyond.y();
        for (const QPoint Arm : {QPoint(0, 0), QPoint(-3, 0), QPoint(3, 0), QPoint(0, 3)})
            EXPECT_TRUE(Inverted(c.P2 + Arm)) << Arm.x() << ',' << Arm.y();
        EXPECT_FALSE(Inverted(c.P2 + QPoint(-4, 0)));
        EXPECT_FALSE(Inverted(c.P2 + QPoint(0, 4)));
        // The line between the ends.
        EXPECT_TRUE(Inverted((c.P1 + c.P2) / 2));
    }
}

TEST_F(OverlayTest, GradientDragShowsACrossAtTheStartAndALineToTheMouse)
{
    FDoc.SetOffsetHorz(30);
    FDoc.SetOffsetVert(20);
    FDoc.SetGradientStartX(5);
    FDoc.SetGradientStartY(5);
    FDoc.SetMovedX(25);
    FDoc.SetMovedY(5);
    Paint();
    const QPoint Start(35, 25);
    for (const QPoint Arm : {QPoint(0, 0), QPoint(-6, 0), QPoint(0, -6), QPoint(0, 6), QPoint(20, 0)})
        EXPECT_TRUE(Inverted(Start + Arm)) << Arm.x() << ',' << Arm.y();
    EXPECT_FALSE(Inverted(Start + QPoint(-7, 0)));
    EXPECT_FALSE(Inverted(Start + QPoint(0, 7)));
    EXPECT_FALSE(Inverted(Start + QPoint(21, 0)));
}

TEST_F(OverlayTest, CanvasHandlesAreDrawnWithTheWhiteHandleImage)
{
    FView.fill(Qt::gray);
    FDoc.SetOffsetHorz(20);
    FDoc.SetOffsetVert(20);
    Paint();
    EXPECT_EQ(FView.pixel(14, 14), qRgb(0, 0, 0));       // top-left handle, frame
    EXPECT_EQ(FView.pixel(16, 16), qRgb(255, 255, 255)); // and inside
    EXPECT_EQ(FView.pixel(32, 32), qRgb(255, 255, 255)); // bottom-right
    // 10 view pixels are too few for the handles in the middle of the sides.
    EXPECT_EQ(FView.pixel(23, 16), QColor(Qt::gray).rgb());
}

TEST_F(OverlayTest, CanvasDragShowsTheNewFrameAndACentredSizeLabel)
{
    FDoc.SetScale(4);
    FDoc.SetCanvasCtrIndex(3);
    FDoc.SetLeftMouseDown(true);
    FDoc.SetCanvasCtrDx(12); // view pixels
    FDoc.SetCanvasCtrDy(8);
    FDoc.SetCanvasDx(3); // picture pixels
    FDoc.SetCanvasDy(2);
    Paint();

    // The frame: the picture's 40 x 40 view pixels grown by the drag, dotted.
    EXPECT_TRUE(Inverted(51, 0));
    EXPECT_FALSE(Inverted(51, 1));
    EXPECT_TRUE(Inverted(51, 2));
    EXPECT_TRUE(Inverted(50, 47));
    EXPECT_FALSE(Inverted(51, 48));

    // The label: a pale yellow box 15 pixels high, centred in the view.
    const QRgb Label = qRgb(255, 255, 225);
    const int Top = (80 - 15) / 2;
    EXPECT_NE(FView.pixel(50, Top - 1), Label);
    EXPECT_NE(FView.pixel(50, Top + 15), Label);
    int Left = 50;
    while (Left > 0 && FView.pixel(Left - 1, Top) == Label)
        --Left;
    int Right = 50;
    while (Right < 99 && FView.pixel(Right + 1, Top) == Label)
        ++Right;
    EXPECT_EQ(FView.pixel(50, Top), Label);
    EXPECT_GT(Right - Left, 20); // "13 × 12" and the padding
    EXPECT_LE(std::abs((Left + Right + 1) - 100), 1);
}

TEST_F(OverlayTest, NoCanvasDragWithoutTheButtonHeld)
{
    FDoc.SetCanvasCtrIndex(3);
    FDoc.SetCanvasCtrDx(12);
    Paint();
    EXPECT_EQ(FView.pixel(50, (80 - 15) / 2), qRgb(255, 255, 255));
}

TEST_F(OverlayTest, PencilCursorIsASquareOfTheZoomedWidthAtThePointer)
{
    FDoc.SetControlMode(TControlMode::cmProcess);
    FDoc.SetScale(2);
    FDoc.SetProcessMode(TProcessBitmapMode::pbmPencil);
    FDoc.SetProcessWidth(3);
    FDoc.SetMovedX(5);
    FDoc.SetMovedY(5);
    Paint();
    for (const QPoint Corner : {QPoint(10, 10), QPoint(15, 10), QPoint(15, 15), QPoint(10, 15)})
        EXPECT_TRUE(Inverted(Corner)) << Corner.x() << ',' << Corner.y();
    EXPECT_FALSE(Inverted(16, 10));
    EXPECT_FALSE(Inverted(12, 12));
}

TEST_F(OverlayTest, OnePixelCursorHasTicksAround)
{
    FDoc.SetControlMode(TControlMode::cmProcess);
    FDoc.SetProcessWidth(1);
    FDoc.SetMovedX(20);
    FDoc.SetMovedY(20);
    Paint();
    for (const QPoint P : {QPoint(20, 20), QPoint(14, 20), QPoint(26, 20), QPoint(20, 14), QPoint(20, 26)})
        EXPECT_TRUE(Inverted(P)) << P.x() << ',' << P.y();
    EXPECT_FALSE(Inverted(21, 20));
}

TEST_F(OverlayTest, CloneStampCursorsMarkTheRightPointsAtAnyZoom)
{
    FDoc.SetControlMode(TControlMode::cmProcess);
    FDoc.SetScale(2);
    FDoc.SetProcessMode(TProcessBitmapMode::pbmStamp);
    FDoc.SetProcessWidth(10);
    FDoc.SetMovedX(20);
    FDoc.SetMovedY(15);

    // Picking the source: a 19-pixel sight centred on the pointer (40, 30).
    FDoc.SetPressAlt(true);
    Paint();
    for (const QPoint P : {QPoint(31, 30), QPoint(49, 30), QPoint(40, 21), QPoint(40, 39), QPoint(40, 30),
                           QPoint(33, 30), QPoint(47, 30)})
        EXPECT_TRUE(Inverted(P)) << P.x() << ',' << P.y();
    EXPECT_FALSE(Inverted(32, 30)); // between the circle and the cross
    EXPECT_FALSE(Inverted(50, 30));

    // Stamping: the cross marks where the pixels under the pointer come
    // from. The stroke began with its tip's corner at (5, 5) after the
    // source (30, 20) was picked, so the pointer's tip corner (15, 10) takes
    // from (40, 25), shown at (80, 50).
    FView.fill(Qt::white);
    FDoc.SetPressAlt(false);
    FDoc.SetCloneSource(QPoint(30, 20));
    FDoc.SetProcessStampStartX(5);
    FDoc.SetProcessStampStartY(5);
    FDoc.SetMovedX(20);
    FDoc.SetMovedY(15);
    Paint();
    for (const QPoint Arm : {QPoint(0, 0), QPoint(-7, 0), QPoint(7, 0), QPoint(0, -7), QPoint(0, 7)})
        EXPECT_TRUE(Inverted(QPoint(80, 50) + Arm)) << Arm.x() << ',' << Arm.y();
    EXPECT_FALSE(Inverted(QPoint(80, 50) + QPoint(-8, 0)));
}

TEST_F(OverlayTest, GuidesCrossTheWholeViewWhereTheyAreVisible)
{
    FDoc.SetScale(2);
    FDoc.SetOffsetVert(3);
    FDoc.SetOffsetHorz(-4);
    FDoc.CreateGuides(0, 5, true);
    FDoc.CreateGuides(0, 50, true); // below the view
    FDoc.CreateGuides(30, 0, false);
    Paint();
    const QRgb Horz = FView.pixel(0, 13);
    EXPECT_NE(Horz, qRgb(255, 255, 255));
    EXPECT_EQ(FView.pixel(99, 13), Horz);
    EXPECT_EQ(FView.pixel(99, 12), qRgb(255, 255, 255));
    EXPECT_EQ(FView.pixel(56, 0), Horz);
    EXPECT_EQ(FView.pixel(56, 79), Horz);
}

} // namespace
