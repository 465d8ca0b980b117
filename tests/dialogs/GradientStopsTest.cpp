/*
 * Tests the stop list that keeps three slash-separated cells (colours, opacities, positions) in
 * step, the strip widget that edits it with the mouse, and the texture file check. FromCells turns
 * damaged cells into a usable list of at least two stops. Opacities are padded with 100 or cut,
 * and clamped. Unreadable or missing positions are spread evenly. Out-of-order stops are sorted
 * together with their colour and opacity, and positions are rounded and clamped to 0..1. The strip
 * tests send real mouse events to a shown editor, so positions pass through a pixel conversion.
 */
#include "dialogs/GradientStopEditor.h"
#include "dialogs/GradientStopList.h"
#include "dialogs/TextureCheck.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Joins the three cells with " | " so that a whole list compares as one string.
QString Cells(const TGradientStopList& L)
{
    return L.ColorCell() + u" | "_s + L.OpacityCell() + u" | "_s + L.PositionCell();
}

} // namespace

TEST(GradientStopList, DamagedRowsGiveUsableLists)
{
    struct {
        QString Colors, Opacities, Positions, Expected;
    } Cases[] = {
        {u"255/65280/16711680"_s, u"50"_s, u"0/1"_s, u"255/65280/16711680 | 50/100/100 | 0/1/1"_s},
        {u"255/65280"_s, u"10/20/30/40"_s, u"0/0.5/1"_s, u"255/65280 | 10/20 | 0/0.5"_s},
        {QString(), QString(), QString(), u"0/0 | 100/100 | 0/1"_s},
        {u"1/2/3"_s, u"x/500/-4"_s, u"a/b/c"_s, u"1/2/3 | 100/100/0 | 0/0.5/1"_s},
        {u"1/2"_s, u"10/20"_s, u"1/0"_s, u"2/1 | 20/10 | 0/1"_s},       // out of order
        {u"1/2"_s, u"100/100"_s, u"0.12345/7"_s, u"1/2 | 100/100 | 0.123/1"_s}, // rounded, clamped
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Cells(TGradientStopList::FromCells(C.Colors, C.Opacities, C.Positions)), C.Expected) << C.Colors.toStdString();
    QStringList Many;
    for (int i = 0; i < 25; ++i)
        Many << QString::number(i);
    // Twenty-five colours with no other lists are cut to MaxStops.
    EXPECT_EQ(TGradientStopList::FromCells(Many.join(u'/'), {}, {}).Count(), TGradientStopList::MaxStops);
}

TEST(GradientStopList, AddsUpToTwentyAndKeepsTwo)
{
    TGradientStopList L = TGradientStopList::FromCells(u"0/255"_s, u"100/100"_s, u"0/1"_s);
    // Add returns the index where the new stop lands in position order. Position 0.25 falls
    // between 0 and 1, so it gets index 1.
    EXPECT_EQ(L.Add(u"7"_s, 0.25), 1);
    EXPECT_EQ(Cells(L), u"0/7/255 | 100/100/100 | 0/0.25/1"_s);
    // Each Add must succeed until MaxStops is reached. At the limit it returns false, and likewise
    // Remove is refused at MinStops.
    while (L.Count() < TGradientStopList::MaxStops)
        ASSERT_TRUE(L.Add(u"1"_s, 0.5));
    EXPECT_FALSE(L.Add(u"1"_s, 0.5));
    while (L.Count() > TGradientStopList::MinStops)
        ASSERT_TRUE(L.Remove(0));
    EXPECT_FALSE(L.Remove(0));
    EXPECT_EQ(L.Count(), 2);
}

TEST(GradientStopList, MovingPastANeighbourMovesTheStopInAllThreeLists)
{
    TGradientStopList L = TGradientStopList::FromCells(u"1/2/3"_s, u"10/20/30"_s, u"0/0.5/1"_s);
    // Moving stop 0 to 0.75 passes the stop at 0.5, so it becomes index 1. Its colour 1 and
    // opacity 10 move with it.
    EXPECT_EQ(L.MoveTo(0, 0.75), 1);
    EXPECT_EQ(Cells(L), u"2/1/3 | 20/10/30 | 0.5/0.75/1"_s);
    // Past the right end is 1; a stop at the same place is not passed.
    EXPECT_EQ(L.MoveTo(1, 1.5), 1);
    EXPECT_EQ(Cells(L), u"2/1/3 | 20/10/30 | 0.5/1/1"_s);
    // Position -0.2 is clamped to 0 and passes the stop at 0.5, so the list returns to its first
    // order.
    EXPECT_EQ(L.MoveTo(1, -0.2), 0);
    EXPECT_EQ(Cells(L), u"1/2/3 | 10/20/30 | 0/0.5/1"_s);
}

TEST(GradientStrip, PressAddsDragMovesAndDeleteKeepsTwo)
{
    TGradientStopEditor Editor;
    Editor.SetStops(TGradientStopList::FromCells(u"1/2"_s, u"100/100"_s, u"0/1"_s));
    TGradientStrip& Strip = *Editor.Strip();
    Editor.resize(420, 80);
    Editor.show();
    EXPECT_FALSE(Editor.btnDeletePoint->isEnabled());
    // A height just below the strip, in the band where a press adds or picks a stop.
    const int BandY = TGradientStrip::StripHeight + 8;
    const int W = Strip.StripWidth();
    ASSERT_GE(W, 200);
    // Maps a position from 0 to 1 to a pixel x: Edge plus the rounded share of W. For example, W =
    // 400 and 0.25 give Edge + 100.
    const auto At = [W](double Position) { return TGradientStrip::Edge + int(std::lround(W * Position)); };

    // A press in the band adds a stop there, selected, and drags it at once;
    // it takes the colour shown for the selected stop, not black.
    QTest::mousePress(&Strip, Qt::LeftButton, {}, QPoint(At(0.25), BandY));
    EXPECT_EQ(Strip.List.Count(), 3);
    EXPECT_EQ(Strip.Selected, 1);
    // The tolerance is half a pixel of the strip width plus a little, because the press is rounded
    // to whole pixels.
    EXPECT_NEAR(Strip.List.Position(1), 0.25, 0.5 / W + 0.001);
    QTest::mouseRelease(&Strip, Qt::LeftButton, {}, QPoint(At(0.25), BandY));
    EXPECT_TRUE(Editor.btnDeletePoint->isEnabled());

    // Dragging the last stop past the new one; dropped beyond the left end it is at 0.
    QTest::mousePress(&Strip, Qt::LeftButton, {}, QPoint(At(1), BandY));
    QTest::mouseMove(&Strip, QPoint(At(0.6), BandY));
    QTest::mouseMove(&Strip, QPoint(At(0) - 30, BandY));
    QTest::mouseRelease(&Strip, Qt::LeftButton, {}, QPoint(At(0) - 30, BandY));
    EXPECT_EQ(Strip.Selected, 1);
    // The dragged stop (colour 2) is now index 1 at position 0, after the stop already at 0, which
    // it does not pass. The new stop took colour 1, the colour of the stop that was selected.
    EXPECT_EQ(Strip.List.ColorCell(), u"1/2/1"_s);
    EXPECT_EQ(Strip.List.OpacityCell(), u"100/100/100"_s);
    EXPECT_DOUBLE_EQ(Strip.List.Position(1), 0);

    Editor.btnDeletePoint->click();
    // Deleting the selected stop leaves two, the minimum, so the delete button goes off.
    EXPECT_EQ(Strip.List.ColorCell(), u"1/1"_s);
    EXPECT_EQ(Strip.Selected, 0);
    EXPECT_FALSE(Editor.btnDeletePoint->isEnabled());
}

TEST(GradientStrip, TwentyStopsTakeNoMore)
{
    QStringList Colors, Positions;
    for (int i = 0; i < 20; ++i) {
        Colors << u"0"_s;
        // Twenty stops spread evenly from 0 to 1 as i / 19.
        Positions << QString::number(i / 19.0);
    }
    TGradientStopEditor Editor;
    Editor.SetStops(TGradientStopList::FromCells(Colors.join(u'/'), {}, Positions.join(u'/')));
    Editor.Strip()->resize(209, 40);
    // A press near the left end would add a stop, but the list is already at 20.
    QTest::mousePress(Editor.Strip(), Qt::LeftButton, {}, QPoint(TGradientStrip::Edge + 5, 32));
    EXPECT_EQ(Editor.Stops().Count(), 20);
}

TEST(TextureCheck, AsksAboutLargeAndRefusesHugeOrBrokenPictures)
{
    QTemporaryDir Dir;
    const auto Picture = [&](int W, int H) {
        const QString Name = Dir.filePath(u"%1x%2.png"_s.arg(W).arg(H));
        QImage Image(W, H, QImage::Format_RGB32);
        Image.fill(Qt::gray);
        EXPECT_TRUE(Image.save(Name));
        return Name;
    };
    // A small picture passes, a larger one asks first, a still larger one is refused. A file whose
    // content is not a valid picture and a missing file both give Unreadable.
    EXPECT_EQ(CheckTextureFile(Picture(40, 30)), TTextureCheck::Ok);
    EXPECT_EQ(CheckTextureFile(Picture(1500, 1000)), TTextureCheck::Ask);
    EXPECT_EQ(CheckTextureFile(Picture(2000, 1001)), TTextureCheck::TooLarge);
    QFile Broken(Dir.filePath(u"broken.png"_s));
    ASSERT_TRUE(Broken.open(QIODevice::WriteOnly));
    Broken.write("\x89PNG\r\n\x1a\n not really");
    Broken.close();
    EXPECT_EQ(CheckTextureFile(Broken.fileName()), TTextureCheck::Unreadable);
    EXPECT_EQ(CheckTextureFile(Dir.filePath(u"missing.png"_s)), TTextureCheck::Unreadable);
}
