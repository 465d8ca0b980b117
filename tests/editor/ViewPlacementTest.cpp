/*
 * Tests the mapping between picture and view coordinates. ViewRect scales a picture rectangle by
 * Scale and adds the offset; PicturePoint maps a view point back with truncation. PictureRect
 * picks the picture part a view needs, and PictureOffset centres or scrolls the picture along one
 * axis.
 */
#include "editor/ViewPlacement.h"

#include <gtest/gtest.h>

namespace {

// These placements mix whole and fractional zooms with positive and negative offsets.
const ka::TViewPlacement Placements[] = {
    {QPoint(0, 0), 1.f},
    {QPoint(37, -20), 1.f},
    {QPoint(-1234, 56), 4.f},
    {QPoint(-90000, -75000), 16.f},
    {QPoint(13, 7), 0.25f},
    {QPoint(-5, 3), 1.15f},
};

} // namespace

// At whole zooms the mouse's truncation and the document's rounding agree
// on every view pixel; in between they may differ by one view pixel.
TEST(ViewPlacement, EveryViewPixelOfAPictureMapsBackToItAtWholeZooms)
{
    for (const ka::TViewPlacement& Place : Placements) {
        // Fractional zooms are skipped, because there the truncation and the rounding may differ
        // by one view pixel.
        if (Place.Scale != float(int(Place.Scale)))
            continue;
        for (const QPoint Pixel : {QPoint(0, 0), QPoint(1, 2), QPoint(5677, 4999)}) {
            const QRect View = Place.ViewRect(QRect(Pixel, QSize(1, 1)));
            // At a whole zoom one picture pixel is Scale × Scale view pixels.
            ASSERT_EQ(View.size(), QSize(int(Place.Scale), int(Place.Scale)));
            EXPECT_EQ(Place.PicturePoint(View.topLeft()), Pixel) << Place.Scale;
            EXPECT_EQ(Place.PicturePoint(View.bottomRight()), Pixel) << Place.Scale;
        }
    }
}

TEST(ViewPlacement, ViewRectsFollowScaleAndOffset)
{
    const ka::TViewPlacement Zoomed{QPoint(-1234, 56), 4.f};
    // (10, 20, 3, 2) scaled by 4 is (40, 80, 12, 8); adding (−1234, 56) gives (−1194, 136).
    EXPECT_EQ(Zoomed.ViewRect(QRect(10, 20, 3, 2)), QRect(-1194, 136, 12, 8));
    const ka::TViewPlacement Shrunk{QPoint(13, 7), 0.25f};
    EXPECT_EQ(Shrunk.ViewRect(QRect(0, 0, 400, 300)), QRect(13, 7, 100, 75));
}

TEST(ViewPlacement, PicturePointTruncatesTowardsZero)
{
    const ka::TViewPlacement Place{QPoint(100, 100), 4.f};
    // (99 − 100) / 4 = −0.25 truncates to 0. (95 − 100) / 4 = −1.25 and (96 − 100) / 4 = −1 give
    // −1, and (107 − 100) / 4 = 1.75 gives 1.
    EXPECT_EQ(Place.PicturePoint(QPoint(99, 98)), QPoint(0, 0)); // just outside still counts as 0
    EXPECT_EQ(Place.PicturePoint(QPoint(95, 96)), QPoint(-1, -1));
    EXPECT_EQ(Place.PicturePoint(QPoint(104, 107)), QPoint(1, 1));
}

TEST(ViewPlacement, PictureRectCoversTheViewWithinThePicture)
{
    const QSize Picture(6000, 5000);
    for (const ka::TViewPlacement& Place : Placements) {
        const QRect View(0, 0, 640, 480);
        const QRect Source = Place.PictureRect(View, Picture);
        const QRect Shown = Place.ViewRect(Source).intersected(View);
        EXPECT_EQ(Shown, Place.ViewRect(QRect(QPoint(0, 0), Picture)).intersected(View)) << Place.Scale;
        // At most a pixel of margin beyond what the view shows.
        EXPECT_LE(Source.width(), 640 / Place.Scale + 3) << Place.Scale;
    }
}

TEST(ViewPlacement, SmallPicturesAreCentredLargeOnesScroll)
{
    // A 300-wide picture in a 500 view is centred at (500 − 300) / 2 = 100; 301 gives 199 / 2 = 99
    // in integer division. A picture wider than the view takes the negated scroll.
    EXPECT_EQ(ka::PictureOffset(300, 500, 0), 100);
    EXPECT_EQ(ka::PictureOffset(301, 500, 0), 99);
    EXPECT_EQ(ka::PictureOffset(800, 500, 120), -120);
    EXPECT_EQ(ka::PictureOffset(500, 500, 0), 0);
}
