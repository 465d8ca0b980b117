// Frames around a picture: the size they add, where the picture lands, the
// colours of the border, the window shapes and their outlines, the texture
// of an outline, and sizes past the picture limit.

#include "raster/Frames.h"

#include <gtest/gtest.h>

using namespace ka;

namespace {

// An opaque colour for the picture itself, unlike every border colour used below.
constexpr TColor32 Picture = 0xFF204060;
constexpr TColor32 Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF;

// Fills the three sizes and two colours of a pad frame; the second colour defaults to opaque
// black.
TPadValues Pad(int V1, int V2, int V3, TColor32 C1, TColor32 C2 = 0xFF000000)
{
    TPadValues V;
    V.V1 = V1;
    V.V2 = V2;
    V.V3 = V3;
    V.C1 = C1;
    V.C2 = C2;
    return V;
}

// Takes the band by value and gives it a shared texture.
TBandValues WithTexture(TBandValues V, std::shared_ptr<const TBitmap32> Texture)
{
    V.Texture = std::move(Texture);
    return V;
}

TBandValues Band(int Width, TColor32 Color, int Shape)
{
    TBandValues V;
    V.Width = Width;
    V.Color = Color;
    V.Shape = Shape;
    return V;
}


TEST(PadFrame, ModeOneBordersThePictureWithTheFirstColour)
{
    // A 10-pixel border on each side gives 100 + 20 by 50 + 20, with the picture at (10, 10).
    const TFrameResult R = PadFrame(TBitmap32(100, 50, Picture), 1, Pad(10, 0, 0, Red, 0xFF000000));
    ASSERT_TRUE(R.Ok);
    EXPECT_EQ(R.Picture.Width(), 120);
    EXPECT_EQ(R.Picture.Height(), 70);
    EXPECT_EQ(R.Offset, QPoint(10, 10));
    for (const QPoint P : {QPoint(0, 0), QPoint(9, 9), QPoint(110, 60), QPoint(119, 69), QPoint(60, 5)})
        EXPECT_EQ(R.Picture.Pixel(P.x(), P.y()), Red) << P.x() << "," << P.y();
    for (const QPoint P : {QPoint(10, 10), QPoint(109, 59), QPoint(60, 35)})
        EXPECT_EQ(R.Picture.Pixel(P.x(), P.y()), Picture) << P.x() << "," << P.y();
}

TEST(PadFrame, ModeFiveAddsItsSecondColourBelowOnly)
{
    // The height is 3 above, 10 of picture and 8 below (21). The width is 3 + 20 + 3 (26). The
    // rows below the picture, 13 to 20, are the second colour.
    const TFrameResult R = PadFrame(TBitmap32(20, 10, Picture), 5, Pad(3, 8, 0, Red, Green));
    ASSERT_EQ(R.Picture.Width(), 26);
    ASSERT_EQ(R.Picture.Height(), 21);
    EXPECT_EQ(R.Offset, QPoint(3, 3));
    EXPECT_EQ(R.Picture.Pixel(1, 1), Red);
    EXPECT_EQ(R.Picture.Pixel(24, 5), Red);
    EXPECT_EQ(R.Picture.Pixel(10, 13), Green);
    EXPECT_EQ(R.Picture.Pixel(10, 20), Green);
    EXPECT_EQ(R.Picture.Pixel(3, 12), Picture);
}

TEST(PadFrame, RoundedWindowOnlyWhenTheCornersHaveSize)
{
    const TBitmap32 Src(40, 40, Picture);
    // Third value 0: a plain rectangle, the picture's corner is whole and no
    // outline is drawn into it.
    const TFrameResult Plain = PadFrame(Src, 3, Pad(2, 3, 0, Red, Green));
    // Each side adds 2 + 3 = 5 pixels. The outer 2 are the first colour and the inner 3 the
    // second, so x = 4 is green and the picture starts at x = 5.
    ASSERT_EQ(Plain.Picture.Width(), 50);
    EXPECT_EQ(Plain.Picture.Pixel(5, 5), Picture);
    EXPECT_EQ(Plain.Picture.Pixel(44, 44), Picture);
    EXPECT_EQ(Plain.Picture.Pixel(4, 20), Green);
    EXPECT_EQ(Plain.Picture.Pixel(5, 20), Picture);
    // Rounded: the corner of the picture is covered by the border.
    const TFrameResult Round = PadFrame(Src, 3, Pad(2, 3, 50, Red, Green));
    // With a third value of 50, the border's second colour covers the picture's corner at (5, 5)
    // but not its middle.
    EXPECT_EQ(Round.Picture.Pixel(5, 5), Green);
    EXPECT_EQ(Round.Picture.Pixel(25, 25), Picture);
    // Mode 9 rounds top-left and bottom-right only.
    const TFrameResult Diagonal = PadFrame(Src, 9, Pad(2, 3, 50, Red, Green));
    EXPECT_EQ(Diagonal.Picture.Pixel(5, 5), Green);
    EXPECT_EQ(Diagonal.Picture.Pixel(44, 5), Picture);
    EXPECT_EQ(Diagonal.Picture.Pixel(44, 44), Green);
}

TEST(PadFrame, CircleWindowKeepsTheOuterBorder)
{
    // A circle half as wide as the picture's long side reaches past its top.
    const TFrameResult R = PadFrame(TBitmap32(60, 20, Picture), 7, Pad(4, 50, 0, Red, Green));
    // The 4-pixel border adds 8 to the width. Red at (34, 1) shows that the window does not cut
    // into the border, and (5, 5) lies outside the circle in the second colour.
    ASSERT_EQ(R.Picture.Width(), 68);
    EXPECT_EQ(R.Picture.Pixel(34, 1), Red);
    EXPECT_EQ(R.Picture.Pixel(34, 14), Picture);
    EXPECT_EQ(R.Picture.Pixel(5, 5), Green); // outside the circle
}

TEST(PadFrame, RefusesSizesPastThePictureLimit)
{
    const TBitmap32 Src(10, 10, Picture);
    for (const int Mode : {1, 2, 5, 6}) {
        // Each mode is given sizes of a billion pixels; every refusal must also return an empty
        // picture.
        const TFrameResult R = PadFrame(Src, Mode, Pad(1'000'000'000, 1'000'000'000, 1'000'000'000, 0xFF000000, 0xFF000000));
        EXPECT_FALSE(R.Ok) << Mode;
        EXPECT_TRUE(R.Picture.Empty()) << Mode;
    }
    // A 100000-pixel band around a 10 x 10 picture is refused too.
    EXPECT_FALSE(BandFrame(Src, 1, Band(100'000, 0xFF000000, 0)).Ok);
}

TEST(BandFrame, NoOutlineOnATransparentCanvasWithoutWidth)
{
    const TBitmap32 Src(40, 40, Picture);
    // A band of width 0 leaves the size at 40. Outside the circular window the canvas is
    // transparent white, and the loop checks that red's RGB appears nowhere.
    const TFrameResult R = BandFrame(Src, 3, Band(0, Red, 0));
    ASSERT_EQ(R.Picture.Width(), 40);
    EXPECT_EQ(R.Picture.Pixel(0, 0), 0x00FFFFFFu); // outside the circle
    EXPECT_EQ(R.Picture.Pixel(39, 39), 0x00FFFFFFu);
    EXPECT_EQ(R.Picture.Pixel(20, 20), Picture);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_NE(R.Picture.Pixel(x, y) & 0x00FFFFFF, Red & 0x00FFFFFF) << x << "," << y;
}

TEST(BandFrame, OutlineInColourOrTexture)
{
    const TBitmap32 Src(30, 30, Picture);
    // A 6-pixel band gives 30 + 12 = 42 and puts the picture at (6, 6). The outline shows at x =
    // 4, while x = 0 stays transparent.
    const TFrameResult Plain = BandFrame(Src, 1, Band(6, Red, 0));
    ASSERT_EQ(Plain.Picture.Width(), 42);
    EXPECT_EQ(Plain.Offset, QPoint(6, 6));
    EXPECT_EQ(Plain.Picture.Pixel(4, 20), Red);
    EXPECT_EQ(Plain.Picture.Pixel(0, 20), 0x00FFFFFFu);
    EXPECT_EQ(Plain.Picture.Pixel(20, 20), Picture);

    // A two-pixel texture, tiled from the picture's origin.
    auto Texture = std::make_shared<TBitmap32>(2, 1);
    Texture->SetPixel(0, 0, Green);
    Texture->SetPixel(1, 0, Blue);
    const TFrameResult Textured = BandFrame(Src, 1, WithTexture(Band(6, Red, 0), Texture));
    EXPECT_EQ(Textured.Picture.Pixel(4, 20), Green);
    EXPECT_EQ(Textured.Picture.Pixel(5, 20), Blue);
}

TEST(BandFrame, EveryShapeKeepsThePictureMiddle)
{
    const TBitmap32 Src(80, 60, Picture);
    // Every shape from 1 to 16, each with a 2-pixel band and a third value of 20, must succeed and
    // leave the point near the picture's middle untouched.
    for (int Mode = 1; Mode <= 16; ++Mode) {
        const TFrameResult R = BandFrame(Src, Mode, Band(2, Red, 20));
        ASSERT_TRUE(R.Ok) << Mode;
        EXPECT_EQ(R.Picture.Pixel(42, 38), Picture) << Mode;
    }
}

TEST(EdgeFrame, ColoursTheDarkPartsAtItsOpacity)
{
    const TBitmap32 Src(8, 8, Picture);
    // An all-white edge mask with one black pixel at its top-left corner.
    TBitmap32 Edge(4, 4, 0xFFFFFFFF);
    Edge.SetPixel(0, 0, 0xFF000000);
    // At opacity 0 even the dark corner keeps the picture's colour. At 100 it turns fully red,
    // while the white part at (7, 7) stays picture and the size stays 8.
    EXPECT_EQ(EdgeFrame(Src, Edge, 0, Red).Pixel(0, 0), Picture);
    const TBitmap32 Full = EdgeFrame(Src, Edge, 100, Red);
    EXPECT_EQ(Full.Pixel(0, 0), Red);
    EXPECT_EQ(Full.Pixel(7, 7), Picture);
    EXPECT_EQ(Full.Width(), 8);
}

} // namespace
