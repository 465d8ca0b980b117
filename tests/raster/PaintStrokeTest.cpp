// Painting strokes: the path between two mouse positions, the Shift lock,
// the brush numbers, and the pixels each tool lays down.

#include "raster/PaintLine.h"
#include "raster/PaintStroke.h"

#include "raster/Blend.h"
#include "storage/KaDataTable.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

namespace {

// Colours are 0xAARRGGBB; White is the untouched background that PaintedCount compares against.
constexpr TColor32 White = 0xFFFFFFFFu;
constexpr TColor32 Red = 0xFFFF0000u;

using Points = std::vector<QPoint>;

TEST(PaintLine, StepsAlongTheLongerAxisRoundingHalvesToEven)
{
    struct TCase {
        QPoint From, To;
        Points Expected;
    };
    // Each expected list holds every pixel from From to To in drawing order, both ends included.
    const TCase Cases[] = {
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}},      // 0.5 -> 0, 1.5 -> 2
        {{5, 2}, {0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}}, // backwards
        {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {2, 3}, {2, 4}}},      // steep
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},              // 45 degrees: by rows
        {{3, 5}, {3, 2}, {{3, 5}, {3, 4}, {3, 3}, {3, 2}}},              // vertical, upwards
        {{7, 1}, {4, 1}, {{7, 1}, {6, 1}, {5, 1}, {4, 1}}},              // horizontal, leftwards
        {{1, 1}, {1, 1}, {{1, 1}}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ka::StrokeLinePoints(C.From, C.To), C.Expected) << C.From.x() << "," << C.From.y() << " -> "
                                                                  << C.To.x() << "," << C.To.y();
}

TEST(PaintLine, ShiftLocksAfterFivePixelsAndFortyFiveDegreesIsVertical)
{
    using enum ka::TStrokeLock;
    struct TCase {
        int DX, DY;
        ka::TStrokeLock Lock;
    };
    // These cases put the lock threshold at a straight-line length of five: (3, 4) is exactly five
    // away and locks, while (4, 0) and (3, -3), about 4.24 away, do not. The larger of |DX| and
    // |DY| picks the axis, and a tie such as (5, 5) locks vertically.
    const TCase Cases[] = {
        {4, 0, slNone},  {3, -3, slNone},       {3, 4, slVertical},   {5, 5, slVertical}, {-5, 5, slVertical},
        {5, -4, slHorizontal}, {-6, 5, slHorizontal}, {0, -5, slVertical}, {100000, 1, slHorizontal},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ka::StrokeLockOf(C.DX, C.DY), C.Lock) << C.DX << "," << C.DY;
}

TEST(BrushTip, MarginFlowAndSpacing)
{
    EXPECT_EQ(ka::TipMargin(1, 15), 4); // round(4.5) -> 4
    EXPECT_EQ(ka::TipMargin(1, 10), 3);
    EXPECT_EQ(ka::TipMargin(0, 15), 0);
    EXPECT_EQ(ka::FlowAlpha(50), 127);
    EXPECT_EQ(ka::FlowAlpha(100), 255);
    EXPECT_EQ(ka::FlowAlpha(1), 3);

    TBrushStyle Divided;
    Divided.Spacing = 4;
    Divided.Addend = 2;
    // Without the fixed flag the step is the width divided by Spacing, plus Addend: 35 / 4 + 2 =
    // 10.
    EXPECT_EQ(ka::BrushStep(Divided, 35), 35 / 4 + 2);
    TBrushStyle Fixed{TBitmap32(), true, 9, 100};
    // With the fixed flag set, Spacing is the step whatever the width.
    EXPECT_EQ(ka::BrushStep(Fixed, 35), 9);
    TBrushStyle Zero{TBitmap32(), false, 0, 1};
    // A divisor of zero is not divided by; the step comes out as zero.
    EXPECT_FALSE(ka::BrushStep(Zero, 35));
}

TEST(BrushTip, ATableRowWithADivisorOfZeroIsRefused)
{
    TDataTable Table;
    const auto RowOf = [&Table](const char* Cells) { return Table.AddItem(QString::fromLatin1(Cells)); };
    // Cells 8 fixed spacing, 9 spacing or divisor, 10 addend.
    EXPECT_FALSE(ka::BrushStyleOfRow(*RowOf("0,0,0,0,0,0,0,0,0,0,1")));
    // The row above has cell 8 at 0, so cell 9 is a divisor and its 0 is refused; a cell 9 that is
    // not a number, as here, is refused too.
    EXPECT_FALSE(ka::BrushStyleOfRow(*RowOf("0,0,0,0,0,0,0,0,0,x,1")));
    // Cell 8 of -1 selects fixed spacing, where a 0 in cell 9 is allowed and simply gives a step
    // of 0.
    const auto Fixed = ka::BrushStyleOfRow(*RowOf("0,0,0,0,0,0,0,0,-1,0,1"));
    ASSERT_TRUE(Fixed);
    EXPECT_EQ(ka::BrushStep(*Fixed, 50), 0);
    const auto Divided = ka::BrushStyleOfRow(*RowOf("0,0,0,0,0,0,0,0,0,5,3"));
    ASSERT_TRUE(Divided);
    EXPECT_EQ(ka::BrushStep(*Divided, 50), 13);
}

TEST(BrushTip, CoverageIsTheInvertedIntensity)
{
    TBrushStyle Style;
    Style.Tip = TBitmap32(2, 1, 0xFF000000u);
    Style.Tip.SetPixel(1, 0, ka::Color32(255, 0, 0));
    // A side of 2 gives four coverage bytes; the first two belong to the tip's black and red
    // pixels.
    const std::vector<std::uint8_t> C = ka::TipCoverage(Style, 2);
    ASSERT_EQ(C.size(), 4u);
    // Black paints fully: (255 x 61 + 255 x 174 + 255 x 21) >> 8.
    EXPECT_EQ(C[0], (255 * 256) >> 8);
    // Red inverted is cyan: (0 x 61 + 255 x 174 + 255 x 21) >> 8.
    EXPECT_EQ(C[1], (255 * 195) >> 8);
    // A style without a tip picture yields no coverage at all.
    EXPECT_TRUE(ka::TipCoverage(TBrushStyle{}, 5).empty());
}

// Every stroke in these tests paints red; Opacity defaults to fully opaque.
TStrokeSettings Settings(TProcessBitmapMode Mode, int Width, int Opacity = 255)
{
    TStrokeSettings S;
    S.Mode = Mode;
    S.Width = Width;
    S.Opacity = Opacity;
    S.Color = Red;
    return S;
}

int PaintedCount(const TBitmap32& Bmp, TColor32 Untouched = White)
{
    int N = 0;
    for (int Y = 0; Y < Bmp.Height(); ++Y)
        for (int X = 0; X < Bmp.Width(); ++X)
            N += Bmp.Pixel(X, Y) != Untouched;
    return N;
}

TEST(PaintStroke, PencilAndEraserStampASquareAtTheirCorner)
{
    TBitmap32 Bmp(10, 10, White);
    TPaintStroke Pencil(Bmp, Settings(TProcessBitmapMode::pbmPencil, 3), std::nullopt, std::nullopt);
    // The stamp's top-left corner sits at the given point, and the returned rectangle is the area
    // it touched.
    EXPECT_EQ(Pencil.Stamp(2, 4), QRect(2, 4, 3, 3));
    EXPECT_EQ(Bmp.Pixel(2, 4), Red);
    EXPECT_EQ(Bmp.Pixel(4, 6), Red);
    EXPECT_EQ(PaintedCount(Bmp), 9);
    // Clipped at the edge; wholly outside paints nothing.
    EXPECT_EQ(Pencil.Stamp(-2, 8), QRect(0, 8, 1, 2));
    EXPECT_TRUE(Pencil.Stamp(10, 0).isEmpty());

    TPaintStroke Eraser(Bmp, Settings(TProcessBitmapMode::pbmEraser, 2), std::nullopt, std::nullopt);
    Eraser.Stamp(2, 4);
    // The eraser sets alpha to zero but keeps the colour channels.
    EXPECT_EQ(Bmp.Pixel(3, 5), 0x00FFFFFFu); // transparent with white channels
}

TEST(PaintStroke, HalfOpaquePencilDoesNotDarkenWhereItCrossesItself)
{
    TBitmap32 Bmp(12, 12, White);
    TPaintStroke Pencil(Bmp, Settings(TProcessBitmapMode::pbmPencil, 2, 128), std::nullopt, std::nullopt);
    for (const QPoint P : ka::StrokeLinePoints({0, 5}, {10, 5}))
        Pencil.Stamp(P.x(), P.y());
    for (const QPoint P : ka::StrokeLinePoints({5, 0}, {5, 10}))
        Pencil.Stamp(P.x(), P.y());
    // One layer of red at alpha 128 merged onto white. The crossing pixels (5, 5) and (6, 6), each
    // touched by both lines and by several stamps, must still show just this.
    const TColor32 Once = ka::MergePixel(Red & 0x80FFFFFFu, White);
    EXPECT_EQ(Bmp.Pixel(1, 5), Once);
    EXPECT_EQ(Bmp.Pixel(5, 5), Once);
    EXPECT_EQ(Bmp.Pixel(6, 6), Once);
}

TEST(PaintStroke, BrushTipsBuildUpToTheOpacityAndNoFurther)
{
    TBitmap32 Bmp(40, 40, White);
    TStrokeSettings S = Settings(TProcessBitmapMode::pbmBrush, 10, 128);
    S.Flow = 100;
    TPaintStroke Brush(Bmp, S, std::nullopt, std::nullopt);
    // The step for width 10 is 10 / 4 + 1 = 3.
    EXPECT_EQ(Brush.Step(), 10 / 4 + 1);
    for (int X = 5; X <= 25; ++X)
        Brush.Stamp(X, 15);
    // The tip's middle has full coverage: one layer of paint at opacity 128.
    EXPECT_EQ(Bmp.Pixel(20, 20), ka::MergePixel(Red, White, 128));
    EXPECT_EQ(Bmp.Pixel(20, 2), White);

    // Flow 50: tips build up where they overlap, still capped by the opacity.
    TBitmap32 Low(40, 40, White);
    S.Flow = 50;
    TPaintStroke Soft(Low, S, std::nullopt, std::nullopt);
    Soft.Stamp(15, 15);
    const TColor32 OneTip = Low.Pixel(20, 20);
    // One tip at flow 50 is red at alpha 127 merged onto transparent, then laid on white at the
    // stroke opacity of 128.
    EXPECT_EQ(OneTip, ka::MergePixel(ka::MergePixel(Red, 0, 127), White, 128));
    for (int i = 0; i < 40; ++i)
        Soft.Stamp(15 + (i % 2) * 3, 15); // three pixels apart: each stamp is far enough from the last
    // Built up beyond one tip, never beyond the opacity: red on white shows
    // as green and blue going down.
    const TColor32 Cap = ka::MergePixel(Red, White, 128);
    EXPECT_LT(ka::GreenOf(Low.Pixel(20, 20)), ka::GreenOf(OneTip));
    EXPECT_GE(ka::GreenOf(Low.Pixel(20, 20)), ka::GreenOf(Cap));
    // The allowance of one level leaves room for rounding in repeated merging.
    EXPECT_LE(ka::GreenOf(Low.Pixel(20, 20)), ka::GreenOf(Cap) + 1);
}

TEST(PaintStroke, BrushSkipsTipsCloserThanTheStep)
{
    TBitmap32 Bmp(40, 40, White);
    TStrokeSettings S = Settings(TProcessBitmapMode::pbmBrush, 8);
    S.Style = TBrushStyle{TBitmap32(8, 8, 0xFF000000u), true, 6, 0};
    TPaintStroke Brush(Bmp, S, std::nullopt, std::nullopt);
    EXPECT_FALSE(Brush.Stamp(0, 0).isEmpty());
    // Five pixels from the last tip is under the fixed step of 6, so nothing is painted.
    EXPECT_TRUE(Brush.Stamp(5, 0).isEmpty());
    // Six pixels from (0, 0) is enough even though it is only one from (5, 0): distance counts
    // from the last tip that painted.
    EXPECT_FALSE(Brush.Stamp(6, 0).isEmpty());
    // The 8-wide tip at (6, 0) covers x 6..13, so x 14 stays white.
    EXPECT_EQ(Bmp.Pixel(13, 7), Red);
    EXPECT_EQ(Bmp.Pixel(14, 7), White);
}

TEST(PaintStroke, StyleOneHasAMarginAroundTheTip)
{
    TBitmap32 Bmp(60, 60, White);
    TStrokeSettings S = Settings(TProcessBitmapMode::pbmBrush, 15);
    S.StyleIndex = 1;
    TPaintStroke Brush(Bmp, S, std::nullopt, std::nullopt);
    // Style 1 adds TipMargin(1, 15) = 4 on every side: 15 + 8 = 23.
    EXPECT_EQ(Brush.TipSide(), 15 + 2 * 4);
    // The margin moves the tip's corner up and left by 4, from (20, 20) to (16, 16).
    EXPECT_EQ(Brush.Stamp(20, 20), QRect(16, 16, 23, 23));
}

TEST(PaintStroke, AStyleWithoutATipLeavesThePictureAsItWas)
{
    TBitmap32 Bmp(20, 20, White);
    TStrokeSettings S = Settings(TProcessBitmapMode::pbmBrush, 8);
    S.Style = TBrushStyle{};
    TPaintStroke Brush(Bmp, S, std::nullopt, std::nullopt);
    Brush.Stamp(5, 5);
    // An empty tip picture paints nothing.
    EXPECT_EQ(PaintedCount(Bmp), 0);

    S.Style = TBrushStyle{TBitmap32(), false, 0, 1};
    TPaintStroke Refused(Bmp, S, std::nullopt, std::nullopt);
    // A zero divisor without the fixed flag makes the stroke refused, and its stamp then returns
    // an empty rectangle.
    EXPECT_TRUE(Refused.Refused());
    EXPECT_TRUE(Refused.Stamp(5, 5).isEmpty());
}

TEST(PaintStroke, CloneStampCopiesFromTheShiftedSource)
{
    // Each pixel tells where it is.
    auto Source = std::make_shared<TBitmap32>(40, 40);
    // Red holds x and green holds y, so a copied pixel shows where it came from.
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 40; ++X)
            Source->SetPixel(X, Y, ka::Color32(std::uint8_t(X), std::uint8_t(Y), 0));
    TBitmap32 Bmp(40, 40, White);
    TStrokeSettings S = Settings(TProcessBitmapMode::pbmStamp, 6);
    S.Style = TBrushStyle{}; // no tip picture: an opaque mask
    TPaintStroke Stamp(Bmp, S, std::nullopt, TCloneSource{Source, {-10, 5}});
    Stamp.Stamp(20, 10);
    // The source is read at the target point plus the offset: (20, 10) + (-10, 5) = (10, 15).
    EXPECT_EQ(Bmp.Pixel(20, 10), Source->Pixel(10, 15));
    EXPECT_EQ(Bmp.Pixel(25, 15), Source->Pixel(15, 20));
    // Width 6 from x = 20 covers x 20..25, so x 26 is outside the stamp.
    EXPECT_EQ(Bmp.Pixel(26, 10), White);

    // Without a source the stamp paints nothing.
    TBitmap32 Other(40, 40, White);
    TPaintStroke NoSource(Other, S, std::nullopt, std::nullopt);
    EXPECT_TRUE(NoSource.Stamp(20, 10).isEmpty());
    EXPECT_EQ(PaintedCount(Other), 0);
}

TEST(PaintStroke, AnAllowedRegionLimitsEveryTool)
{
    const TPixelRegion Inside = TPixelRegion::FromRect({10, 10, 10, 10});
    for (const TProcessBitmapMode Mode :
         {TProcessBitmapMode::pbmPencil, TProcessBitmapMode::pbmEraser, TProcessBitmapMode::pbmBrush}) {
        TBitmap32 Bmp(30, 30, White);
        TPaintStroke Stroke(Bmp, Settings(Mode, 6), Inside, std::nullopt);
        for (const QPoint P : ka::StrokeLinePoints({0, 12}, {25, 12}))
            Stroke.Stamp(P.x(), P.y());
        // The 6-wide stamps along y = 12 reach rows 12..17 across the picture, but only the part
        // inside the region may change: (15, 15) is inside, while (5, 15), (22, 15) and (15, 9)
        // are outside.
        EXPECT_NE(Bmp.Pixel(15, 15), White) << int(Mode);
        EXPECT_EQ(Bmp.Pixel(5, 15), White) << int(Mode);
        EXPECT_EQ(Bmp.Pixel(22, 15), White) << int(Mode);
        EXPECT_EQ(Bmp.Pixel(15, 9), White) << int(Mode);
    }
}

} // namespace
