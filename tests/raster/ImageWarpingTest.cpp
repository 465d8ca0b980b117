// The warping brush: its profile, its steps and what they render.

#include "raster/ImageWarping.h"

#include "raster/Resample.h"

#include <gtest/gtest.h>

#include <algorithm>

using ka::Color32;

namespace {

TBitmap32 Stripes(int W, int H)
{
    TBitmap32 Bmp(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Bmp.SetPixel(X, Y, Color32(std::uint8_t(X * 7), std::uint8_t(Y * 5), std::uint8_t((X / 3) % 2 * 200)));
    return Bmp;
}

constexpr ka::TWarpButtons Left{true, false};
constexpr ka::TWarpButtons Right{false, true};

// A warp brush of 21 pixels at full strength over a striped picture.
struct TWarpRig {
    TBitmap32 Src, Dst;
    ka::TImgWarping Warp;

    TWarpRig(int W, int H) : Src(Stripes(W, H)), Dst(Src), Warp(Src, Dst, ka::TBrushTool::btWarp)
    {
        Warp.UpdateBrush(21, 100);
    }
};

bool Same(const TBitmap32& A, const TBitmap32& B)
{
    return std::equal(A.Bits(), A.Bits() + qsizetype(A.Width()) * A.Height(), B.Bits());
}

} // namespace

TEST(ImageWarping, ProfileIsAConeCutOffSmoothlyAtTheRim)
{
    ka::TGenericBrush Brush;
    Brush.SetPressure(0.5f);
    Brush.SetFeather(0.12f);
    EXPECT_FLOAT_EQ(Brush.Weight(0, 0), 0.5f);
    EXPECT_NEAR(Brush.Weight(0.5f, 0), 0.25f, 1e-6);
    EXPECT_EQ(Brush.Weight(1, 0), 0.0f);
    EXPECT_LT(Brush.Weight(0.95f, 0), 0.5f * 0.05f);
}

TEST(ImageWarping, NothingMovesWithStrengthZeroOrTheWrongButton)
{
    const TBitmap32 Src = Stripes(60, 50);
    const struct {
        ka::TBrushTool Tool;
        int Strength;
        ka::TWarpButtons Buttons;
    } Cases[] = {
        {ka::TBrushTool::btWarp, 0, Left},
        {ka::TBrushTool::btZoom, 0, Left},
        {ka::TBrushTool::btTwirl, 0, Right},
        {ka::TBrushTool::btWarp, 100, Right}, // the warp has no right-button map
        {ka::TBrushTool::btWarp, 100, {}},    // no button: no stroke
    };
    for (const auto& Case : Cases) {
        TBitmap32 Dst = Src;
        ka::TImgWarping Warp(Src, Dst, Case.Tool);
        Warp.UpdateBrush(20, Case.Strength);
        Warp.MouseDown(Case.Buttons, 20, 20);
        for (int X = 22; X < 40; X += 3)
            Warp.MouseMove(Case.Buttons, X, 25);
        EXPECT_TRUE(Same(Dst, Src)) << int(Case.Tool) << ' ' << Case.Strength;
    }
}

// Going back and forth samples the untouched copy each time: the result is
// one sampling of the source through the accumulated field, and nothing
// outside the brush squares changes.
TEST(ImageWarping, EveryStepSamplesTheUntouchedSourceOnlyInsideTheBrush)
{
    TWarpRig Rig(80, 60);
    const TBitmap32& Src = Rig.Src;
    const TBitmap32& Dst = Rig.Dst;
    ka::TImgWarping& Warp = Rig.Warp;
    Warp.MouseDown(Left, 30, 30);
    for (int Pass = 0; Pass < 6; ++Pass)
        for (int X : {34, 38, 42, 38, 34, 30})
            Warp.MouseMove(Left, X, 30);
    const QRect Touched = Warp.SampleClipRect();
    bool Moved = false;
    for (int Y = 0; Y < 60; ++Y)
        for (int X = 0; X < 80; ++X) {
            const ka::TFixedVector V = Warp.Field().At(X, Y);
            const TColor32 Expected =
                V == ka::TFixedVector() ? Src.Pixel(X, Y)
                                        : SampleBilinear(Src, X + V.X / 65536.0f, Y + V.Y / 65536.0f);
            ASSERT_EQ(Dst.Pixel(X, Y), Expected) << X << ',' << Y;
            if (!Touched.contains(X, Y))
                ASSERT_EQ(Dst.Pixel(X, Y), Src.Pixel(X, Y));
            Moved |= Dst.Pixel(X, Y) != Src.Pixel(X, Y);
        }
    EXPECT_TRUE(Moved);
}

TEST(ImageWarping, TheFirstMoveUsesHalfTheDragAndLaterOnesAverage)
{
    TWarpRig Rig(100, 40);
    ka::TImgWarping& Warp = Rig.Warp;
    Warp.MouseDown(Left, 20, 20);
    Warp.MouseMove(Left, 28, 20);
    EXPECT_EQ(Warp.LastDelta().X, -4 * 65536);
    Warp.MouseMove(Left, 36, 20);
    EXPECT_EQ(Warp.LastDelta().X, -6 * 65536);
    EXPECT_EQ(Warp.LastDelta().Y, 0);
}

// A drag of thousands of pixels times the brush's weight does not fit 32
// bits; the centre cell (weight 1) takes the whole smoothed drag.
TEST(ImageWarping, ALongDragDoesNotOverflow)
{
    TWarpRig Rig(60, 60);
    ka::TImgWarping& Warp = Rig.Warp;
    Warp.MouseDown(Left, 30000, 30);
    Warp.MouseMove(Left, 30, 30);
    EXPECT_EQ(Warp.Field().At(30, 30).X, 14985 * 65536);
    EXPECT_EQ(Warp.Field().At(30, 30).Y, 0);
}

// Near the border samples are clamped to the picture: zooming out an opaque
// picture there leaves it opaque.
TEST(ImageWarping, ZoomAtTheBorderLeavesNoTransparentHoles)
{
    const TBitmap32 Src = Stripes(40, 40);
    for (ka::TBrushTool Tool : {ka::TBrushTool::btZoom, ka::TBrushTool::btWarp}) {
        TBitmap32 Dst = Src;
        ka::TImgWarping Warp(Src, Dst, Tool);
        Warp.UpdateBrush(30, 100);
        const ka::TWarpButtons Buttons = Tool == ka::TBrushTool::btZoom ? Right : Left;
        Warp.MouseDown(Buttons, 2, 2);
        for (int Step = 0; Step < 20; ++Step)
            Warp.MouseMove(Buttons, 2 + Step % 4, 2 + Step % 3);
        for (int Y = 0; Y < 40; ++Y)
            for (int X = 0; X < 40; ++X)
                ASSERT_EQ(ka::AlphaOf(Dst.Pixel(X, Y)), 255) << int(Tool) << ' ' << X << ',' << Y;
    }
}
