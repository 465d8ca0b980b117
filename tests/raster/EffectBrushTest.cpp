// Effect layers and dabs of the effect brushes.

#include "raster/EffectBrush.h"

#include <gtest/gtest.h>

#include <cmath>

using ka::Color32;

namespace {

// Every pixel different, alpha varying too.
TBitmap32 Varied(int W, int H)
{
    // Colour and alpha vary across the picture, and every fifth column has alpha 0, so dabs meet
    // transparent pixels as well.
    TBitmap32 Bmp(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Bmp.SetPixel(X, Y, Color32(std::uint8_t(X * 6), std::uint8_t(Y * 6), std::uint8_t((X / 2 + Y / 2) % 2 * 150 + 50),
                                       std::uint8_t(X % 5 == 0 ? 0 : 55 + Y * 5)));
    return Bmp;
}

// The modes that can be painted as a dab, each tested below.
constexpr TEffectMode DabModes[] = {TEffectMode::emMosaic,     TEffectMode::emBlurring,  TEffectMode::emSharpening,
                                    TEffectMode::emColorize,   TEffectMode::emColorDodge, TEffectMode::emColorBurn,
                                    TEffectMode::emSaturation, TEffectMode::emRedEye};

} // namespace

TEST(EffectBrush, ADabKeepsAlphaAndStaysInsideItsRadius)
{
    const TBitmap32 Picture = Varied(40, 40);
    const QPoint Centre(18, 21);
    const int Radius = 9;
    for (TEffectMode Mode : DabModes) {
        SCOPED_TRACE(int(Mode));
        // The layer holds the whole picture already filtered by Mode; the dab then paints it in
        // through a disc.
        const TBitmap32 Layer = ka::MakeEffectLayer(Picture, Mode, 40, Color32(0, 200, 0), 0xFFFFFFFFu);
        TBitmap32 Painted = Picture;
        // PaintDab returns the changed area, which must not be empty for a dab inside the picture.
        EXPECT_FALSE(ka::PaintDab(Painted, Layer, Centre, Radius, ka::DabStrength(Mode, Radius, false)).isEmpty());
        bool Moved = false;
        for (int Y = 0; Y < 40; ++Y)
            for (int X = 0; X < 40; ++X) {
                // Each dab must leave every pixel's alpha as it was, including the transparent
                // columns.
                ASSERT_EQ(ka::AlphaOf(Painted.Pixel(X, Y)), ka::AlphaOf(Picture.Pixel(X, Y)));
                // Pixels farther than Radius from the centre, measured as Euclidean distance, must
                // be untouched.
                if (std::hypot(X - Centre.x(), Y - Centre.y()) > Radius)
                    ASSERT_EQ(Painted.Pixel(X, Y), Picture.Pixel(X, Y)) << X << ',' << Y;
                Moved |= Painted.Pixel(X, Y) != Picture.Pixel(X, Y);
            }
        // Each mode must visibly change at least one pixel, or the checks above would pass
        // trivially.
        EXPECT_TRUE(Moved);
    }
}

TEST(EffectBrush, TheEraserBringsTheUnmodifiedPixelsBack)
{
    const TBitmap32 Picture = Varied(30, 30);
    const TBitmap32 Layer = ka::MakeEffectLayer(Picture, TEffectMode::emMosaic, 6, 0, 0xFFFFFFFFu);
    TBitmap32 Painted = Picture;
    const QPoint Centre(15, 15);
    // A full-strength mosaic dab, saved as Dabbed to compare against after erasing.
    ka::PaintDab(Painted, Layer, Centre, 10, 255);
    const TBitmap32 Dabbed = Painted;
    // Erasing is a dab whose layer is the unmodified picture, at the eraser's strength for this
    // mode and radius.
    ka::PaintDab(Painted, Picture, Centre, 10, ka::DabStrength(TEffectMode::emMosaic, 10, true));
    EXPECT_EQ(Painted.Pixel(15, 15), Picture.Pixel(15, 15));
    // Elsewhere in the disc the picture only comes closer to the unmodified one.
    for (int Y = 5; Y <= 25; ++Y)
        for (int X = 5; X <= 25; ++X)
            for (int Shift : {0, 8, 16})
                ASSERT_LE(std::abs(int((Painted.Pixel(X, Y) >> Shift) & 255) - int((Picture.Pixel(X, Y) >> Shift) & 255)),
                          std::abs(int((Dabbed.Pixel(X, Y) >> Shift) & 255) - int((Picture.Pixel(X, Y) >> Shift) & 255)));
}

TEST(EffectBrush, ValueZeroOfTheDabChangesNothing)
{
    const TBitmap32 Picture = Varied(20, 20);
    TBitmap32 Painted = Picture;
    // A dab of strength 0 must leave every pixel as it was.
    ka::PaintDab(Painted, ka::MakeEffectLayer(Picture, TEffectMode::emBlurring, 10, 0, 0), QPoint(10, 10), 8, 0);
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 20; ++X)
            ASSERT_EQ(Painted.Pixel(X, Y), Picture.Pixel(X, Y));
}

TEST(EffectBrush, SaturationRunsFromGreyToTwiceTheDistance)
{
    const TColor32 C = Color32(200, 100, 40);
    // Each channel is divided by 3 before summing: 66 + 33 + 13 = 112.
    const int Grey = 200 / 3 + 100 / 3 + 40 / 3; // 112
    const struct {
        int Value;
        TColor32 Expected;
    } Cases[] = {
        {-100, Color32(std::uint8_t(Grey), std::uint8_t(Grey), std::uint8_t(Grey))},
        {0, C},
        {100, Color32(255, 88, 0)},
    };
    for (const auto& Case : Cases) {
        TBitmap32 Bmp(1, 1, C);
        ka::SaturationFilter(Bmp, Case.Value);
        EXPECT_EQ(Bmp.Pixel(0, 0), Case.Expected) << Case.Value;
    }
}

// Dodge and burn lighten and darken by soft light with white and black;
// the dodge blend mode would turn black white and mid grey nearly white.
TEST(EffectBrush, DodgeAndBurnKeepBlackAndWhiteAndMoveMidTonesGently)
{
    TBitmap32 Picture(3, 1);
    Picture.SetPixel(0, 0, Color32(0, 0, 0));
    Picture.SetPixel(1, 0, Color32(128, 128, 128));
    Picture.SetPixel(2, 0, Color32(255, 255, 255));
    // Both layers are built at value 100, the strongest setting, so the limits checked below are
    // the widest the effects may reach.
    const TBitmap32 Dodged = ka::MakeEffectLayer(Picture, TEffectMode::emColorDodge, 100, 0, 0);
    const TBitmap32 Burnt = ka::MakeEffectLayer(Picture, TEffectMode::emColorBurn, 100, 0, 0);
    // Soft light with white keeps black black, while white stays at least 254.
    EXPECT_EQ(Dodged.Pixel(0, 0), Color32(0, 0, 0));
    EXPECT_GE(ka::RedOf(Dodged.Pixel(2, 0)), 254);
    EXPECT_GT(ka::RedOf(Dodged.Pixel(1, 0)), 160);
    EXPECT_LT(ka::RedOf(Dodged.Pixel(1, 0)), 220);
    // Burning keeps black at or below 1, and mid grey lands between 40 and 100.
    EXPECT_LE(ka::RedOf(Burnt.Pixel(0, 0)), 1);
    EXPECT_GT(ka::RedOf(Burnt.Pixel(1, 0)), 40);
    EXPECT_LT(ka::RedOf(Burnt.Pixel(1, 0)), 100);
}

TEST(EffectBrush, RedEyeDarkensRedPupilsOnly)
{
    TBitmap32 Bmp(2, 1);
    // A strongly red pixel, then a nearly grey one that the filter must leave exactly as it is.
    Bmp.SetPixel(0, 0, Color32(220, 30, 40));
    Bmp.SetPixel(1, 0, Color32(120, 110, 100));
    ka::RedEyeFilter(Bmp);
    EXPECT_LT(ka::RedOf(Bmp.Pixel(0, 0)), 120);
    EXPECT_EQ(Bmp.Pixel(1, 0), Color32(120, 110, 100));
}
