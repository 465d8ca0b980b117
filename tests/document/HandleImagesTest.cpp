// The handle images of a document and the stripe pattern of selections.

#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor32 Black = 0xFF000000;

// One handle glyph of the document and what it should look like.
struct THandleCase {
    const char* Name;
    // A reference into bitmaps that Doc owns, so a cases array must not outlive its Doc.
    const TBitmap32& Bmp;
    int Size;
    // The colour expected inside the one-pixel black ring, or at the centre of a round or diamond
    // glyph.
    TColor32 Fill;
};

TEST(HandleImages, SquareHandlesAreFramedInBlack)
{
    const TImageDraw Doc(test::NewPicture(1, 1));
    // The white square is 6 pixels wide; the other three squares are 7.
    const THandleCase cases[] = {
        {"CtrBmpY", Doc.CtrBmpY(), 7, 0xFFFFFF00},
        {"CtrBmpG", Doc.CtrBmpG(), 7, 0xFF00FF00},
        {"CtrBmpB", Doc.CtrBmpB(), 7, 0xFF87CEEB},
        {"CtrBmpW", Doc.CtrBmpW(), 6, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(c.Bmp.Width(), c.Size);
        ASSERT_EQ(c.Bmp.Height(), c.Size);
        for (int Y = 0; Y < c.Size; ++Y)
            for (int X = 0; X < c.Size; ++X) {
                // The border is the outermost ring of pixels, one pixel thick.
                const bool Border = X == 0 || Y == 0 || X == c.Size - 1 || Y == c.Size - 1;
                ASSERT_EQ(c.Bmp.Pixel(X, Y), Border ? Black : c.Fill) << X << ',' << Y;
            }
    }
}

TEST(HandleImages, RoundAndDiamondHandlesAreOutlinedOnTransparent)
{
    const TImageDraw Doc(test::NewPicture(1, 1));
    const THandleCase cases[] = {
        {"CtrBmpW2", Doc.CtrBmpW2(), 7, 0xFFFFFFFF},
        {"CtrBmpY2", Doc.CtrBmpY2(), 7, 0xFFFFFF00},
        {"CtrBmpG2", Doc.CtrBmpG2(), 7, 0xFF00FF00},
        {"CtrBmpY3", Doc.CtrBmpY3(), 9, 0xFFFFFF00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(c.Bmp.Width(), c.Size);
        ASSERT_EQ(c.Bmp.Height(), c.Size);
        // This is 3 for the 7-pixel glyphs and 4 for the 9-pixel one.
        const int Mid = c.Size / 2;
        EXPECT_EQ(c.Bmp.Pixel(Mid, Mid), c.Fill);
        // Corners lie outside the round or diamond outline, so they must be fully transparent.
        for (const int Corner : {0, c.Size - 1})
            EXPECT_EQ(ka::AlphaOf(c.Bmp.Pixel(Corner, Corner)), 0);
        // The outline darkens the outermost pixels of the shape.
        const TColor32 Edge = c.Bmp.Pixel(0, Mid);
        // The outline pixel at the left middle must be mostly opaque, with a channel sum below
        // 255, so it is darker than any fill tested.
        EXPECT_GT(ka::AlphaOf(Edge), 100);
        EXPECT_LT(ka::RedOf(Edge) + ka::GreenOf(Edge) + ka::BlueOf(Edge), 255);
    }
}

TEST(HandleImages, ArrowsFillTheirBoxAndTurnUpright)
{
    const TImageDraw Doc(test::NewPicture(1, 1));
    const TBitmap32& H = Doc.CtrBmpAH();
    ASSERT_EQ(H.Width(), 15);
    ASSERT_EQ(H.Height(), 7);
    QRect Drawn;
    for (int Y = 0; Y < 7; ++Y)
        for (int X = 0; X < 15; ++X) {
            const TColor32 C = H.Pixel(X, Y);
            // Every pixel is either fully transparent or opaque blue; nothing is blended in
            // between.
            ASSERT_TRUE(C == 0 || C == 0xFF0000FF) << X << ',' << Y;
            if (C != 0)
                Drawn |= QRect(X, Y, 1, 1);
            // Both heads alike.
            ASSERT_EQ(C, H.Pixel(14 - X, Y));
            ASSERT_EQ(C, H.Pixel(X, 6 - Y));
        }
    // The painted pixels must reach every side of the 15 x 7 box.
    EXPECT_EQ(Drawn, QRect(0, 0, 15, 7));
    // The middle row is painted from edge to edge, so the shaft joins both heads.
    for (int X = 0; X < 15; ++X)
        EXPECT_NE(H.Pixel(X, 3), 0u) << X;

    const TBitmap32& V = Doc.CtrBmpAV();
    ASSERT_EQ(V.Width(), 7);
    ASSERT_EQ(V.Height(), 15);
    // The vertical arrow is the horizontal one transposed, with pixel (X, Y) of V equal to (Y, X)
    // of H.
    for (int Y = 0; Y < 15; ++Y)
        for (int X = 0; X < 7; ++X)
            ASSERT_EQ(V.Pixel(X, Y), H.Pixel(Y, X)) << X << ',' << Y;
}

TEST(HandleImages, BrushBitmapStripesRiseToTheRight)
{
    const TImageDraw Doc(test::NewPicture(1, 1));
    const TBitmap32& B = Doc.BrushBitmap();
    ASSERT_EQ(B.Width(), 8);
    ASSERT_EQ(B.Height(), 8);
    // The top row is four black pixels followed by four white ones.
    for (int X = 0; X < 8; ++X)
        EXPECT_EQ(B.Pixel(X, 0), X < 4 ? Black : 0xFFFFFFFF) << X;
    // Each row is the row above shifted one pixel to the left.
    for (int Y = 1; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            ASSERT_EQ(B.Pixel(X, Y), B.Pixel((X + 1) % 8, Y - 1)) << X << ',' << Y;
}

} // namespace
