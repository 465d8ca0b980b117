/*
 * Exercises the gallery grid view with synthetic mouse events sent to its viewport. The tests
 * cover clicks with modifiers, dragging a selection onto another box, clicks on the name band,
 * right clicks, rubber-band selection, and a name painted before any thumbnail exists. The fixture
 * sizes the view so five pictures fall into two columns. Its Send helper remembers the held
 * buttons from press to release, so move events carry the button pressed earlier, as in a real
 * drag.
 */
#include "gallery/GalleryGridView.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace gallery;

namespace {

// Five pictures, 60-pixel thumbnails: boxes 75 x 76 in cells 87 x 88, two
// columns in a 200-pixel view.
class GalleryGridViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The frame is added on both sides so the viewport itself is 200 pixels wide; with
        // 60-pixel thumbnails that yields the two columns SetUp asserts.
        FView.resize(200 + FView.frameWidth() * 2, 400);
        FView.SetThumbSize(60);
        std::vector<TGridPicture> pictures(5);
        for (int i = 0; i < 5; ++i) {
            // Numbers 10 to 14 differ from indexes 0 to 4, so checks on indexes cannot pass by
            // confusing the two.
            pictures[size_t(i)].Number = 10 + i;
            pictures[size_t(i)].Thumb = QImage(60, 45, QImage::Format_RGB32);
        }
        FView.show();
        FView.SetPictures(std::move(pictures), true);
        ASSERT_EQ(FView.Grid().ColCount, 2);
    }

    QPoint Centre(int Index) const { return FView.BoxRect(Index).center(); }
    void Send(QEvent::Type Type, QPoint Pos, Qt::MouseButton Button, Qt::KeyboardModifiers Mods = {})
    {
        // A release holds no buttons, a move keeps whatever the last press held, and a press holds
        // its own button; FHeld carries this from one call to the next.
        const Qt::MouseButtons held = Type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : Type == QEvent::MouseMove        ? FHeld
                                                                         : Qt::MouseButtons(Button);
        FHeld = held;
        // The global position is mapped from the viewport, so it agrees with the local one.
        QMouseEvent event(Type, Pos, FView.viewport()->mapToGlobal(Pos), Button, held, Mods);
        QApplication::sendEvent(FView.viewport(), &event);
    }
    void Click(int Index, Qt::KeyboardModifiers Mods = {}) { ClickAt(Centre(Index), Mods); }
    void ClickAt(QPoint Pos, Qt::KeyboardModifiers Mods = {})
    {
        Send(QEvent::MouseButtonPress, Pos, Qt::LeftButton, Mods);
        Send(QEvent::MouseButtonRelease, Pos, Qt::LeftButton, Mods);
    }
    void Drag(QPoint From, QPoint To)
    {
        Send(QEvent::MouseButtonPress, From, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            Send(QEvent::MouseMove, From + (To - From) * step / 4, Qt::NoButton);
        Send(QEvent::MouseButtonRelease, To, Qt::LeftButton);
    }
    std::vector<int> Selected() const { return FView.SelectedIndexes(); }

    TGalleryGridView FView;
    Qt::MouseButtons FHeld;
};

} // namespace

TEST_F(GalleryGridViewTest, ClickCtrlAndShiftSelect)
{
    // Shift without a current picture is a plain click.
    Click(3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::vector<int>{3});
    EXPECT_EQ(FView.Current(), 3);
    // Shift from the current one selects the range; the current one stays.
    Click(1, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FView.Current(), 3);
    // Ctrl flips one picture: current while selected, none after.
    Click(4, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(FView.Current(), 4);
    Click(4, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FView.Current(), -1);
    // A plain click keeps only that one.
    Click(0);
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(FView.Current(), 0);
}

TEST_F(GalleryGridViewTest, DraggingTwoPicturesOntoTheRightHalfOfAnotherReordersThem)
{
    QSignalSpy reordered(&FView, &TGalleryGridView::Reordered);
    Click(0);
    Click(1, Qt::ControlModifier);
    const QRect target = FView.BoxRect(3);
    // Five pixels inside the right edge of box 3 is its right half, so the pair 0 and 1 goes after
    // box 3, giving 2, 3, 0, 1, 4, with 3 as the second signal argument.
    Drag(Centre(1), QPoint(target.right() - 5, target.center().y()));
    ASSERT_EQ(reordered.size(), 1);
    EXPECT_EQ(reordered[0][0].value<std::vector<int>>(), (std::vector<int>{2, 3, 0, 1, 4}));
    EXPECT_EQ(reordered[0][1].toInt(), 3);
}

TEST_F(GalleryGridViewTest, ClickOnTheNameBandAsksForRenamingAndRightClickForTheMenu)
{
    QSignalSpy rename(&FView, &TGalleryGridView::RenameRequested);
    QSignalSpy menu(&FView, &TGalleryGridView::MenuRequested);
    Click(2);
    EXPECT_TRUE(rename.isEmpty());
    const QRect box = FView.BoxRect(2);
    // Five pixels above the bottom of the box falls in the name band. Here a click asks for
    // renaming index 2, where the earlier click at the centre did not.
    ClickAt(QPoint(box.center().x(), box.bottom() - 5));
    ASSERT_EQ(rename.size(), 1);
    EXPECT_EQ(rename[0][0].toInt(), 2);

    // Only a press is sent: the menu request and the selection change must already happen on the
    // press.
    Send(QEvent::MouseButtonPress, Centre(4), Qt::RightButton);
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu[0][0].toInt(), 4);
    EXPECT_EQ(Selected(), std::vector<int>{4}); // not selected before: now the only one
}

TEST_F(GalleryGridViewTest, RubberBandSelectsWhatItCoversAndAClickBesideClearsAll)
{
    const QRect box0 = FView.BoxRect(0), box3 = FView.BoxRect(3);
    // From the margin above box 0 to the middle of box 3.
    Drag(QPoint(box0.left() - 6, box0.top() - 6), box3.center());
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
    // A rubber-band selection leaves no current picture.
    EXPECT_EQ(FView.Current(), -1);
    ClickAt(QPoint(box0.left() - 6, box0.top() - 6));
    EXPECT_TRUE(Selected().empty());
}

// A box shows its name (and its selection) while its thumbnail is still
// being made, not a blank square.
TEST(GalleryGridViewBoxes, NameShowsBeforeTheThumbnail)
{
    // No Thumb is set, so the box has only its name to show.
    TGalleryGridView view;
    view.resize(200 + view.frameWidth() * 2, 200);
    view.SetThumbSize(60);
    std::vector<TGridPicture> pictures(1);
    pictures[0].Number = 1;
    pictures[0].Name = QStringLiteral("WWWWWW");
    view.show();
    view.SetPictures(std::move(pictures), true);
    const QRect box = view.BoxRect(0);
    // The bottom 18 pixels of the box, where the name is drawn.
    const QRect band(box.left(), box.bottom() - 18, box.width(), 18);
    const QImage shown = view.viewport()->grab(band).toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 128;
    EXPECT_GT(dark, 10) << "no name in the box's band";
}
