// The image sticker (stretching, turning, hit testing, fading) and the crop
// frame (darkened picture, handles, label, ratios).

#include "objects/CropRatio.h"
#include "objects/ImageCrop.h"
#include "objects/ImageSmall.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor32 Red = 0xFFFF0000;
constexpr TColor32 Blue = 0xFF0000FF;
// White is each target's starting fill, so a pixel still White after Draw was not painted.
constexpr TColor32 White = 0xFFFFFFFF;

// A sticker previewed into Target (no document), showing Image over R.
struct TStickerOn {
    // Declared before Sticker, so it is constructed first and its address can be handed to the
    // sticker in the initialiser list.
    TBitmap32 Target;
    TImgSmall Sticker;
    // Builds a W x H white target and a sticker with no document that draws into it, fully opaque,
    // showing Image over R. The centre is computed from R before Angle is set.
    TStickerOn(int W, int H, const TBitmap32& Image, TRect R, float Angle = 0)
        : Target(W, H, White), Sticker(nullptr, 1, &Target)
    {
        Sticker.SetCreating(false);
        Sticker.SetOpacity(255);
        Sticker.SetSrcBmp(Image);
        Sticker.SetSRect(R);
        Sticker.CalcCenterPoint();
        Sticker.SetAngle(Angle);
    }
};

// A 2 x 2 image with a red left column and a blue right column, so stretching it sideways can only
// blend the two in the middle.
TBitmap32 RedBlueColumns()
{
    TBitmap32 Image(2, 2, Red);
    Image.SetPixel(1, 0, Blue);
    Image.SetPixel(1, 1, Blue);
    return Image;
}

} // namespace

TEST(ImageSmall, StretchedBilinearlyWhileKeepingItsPictureSize)
{
    // The 2 x 2 picture is stretched to an 8 x 2 box on an 8 x 4 target, so rows 2 and 3 lie
    // outside the box.
    TStickerOn S(8, 4, RedBlueColumns(), {0, 0, 8, 2});
    S.Sticker.Draw(nullptr);
    // The source keeps its 2 x 2 size while TmpBmp holds the 8 x 2 stretched copy.
    EXPECT_EQ(S.Sticker.SrcBmp().Width(), 2);
    EXPECT_EQ(S.Sticker.SrcBmp().Height(), 2);
    EXPECT_EQ(S.Sticker.TmpBmp().Width(), 8);
    EXPECT_EQ(S.Sticker.TmpBmp().Height(), 2);
    // The red half stays red, the blue half blue, the middle blends both.
    const TColor32 Left = S.Target.Pixel(1, 0), Middle = S.Target.Pixel(4, 0), Right = S.Target.Pixel(6, 0);
    // The loose thresholds allow for blending: column 1 must be mostly red, column 6 mostly blue,
    // and column 4 must show more than 60 of both.
    EXPECT_GT(ka::RedOf(Left), 200);
    EXPECT_LT(ka::BlueOf(Left), 60);
    EXPECT_GT(ka::BlueOf(Right), 200);
    EXPECT_LT(ka::RedOf(Right), 60);
    EXPECT_GT(ka::RedOf(Middle), 60);
    EXPECT_GT(ka::BlueOf(Middle), 60);
    // Below the box nothing is drawn.
    EXPECT_EQ(S.Target.Pixel(4, 3), White);
}

TEST(ImageSmall, TurnedStickerIsHitInsideItsTurnedPictureOnly)
{
    // 40 x 10 about (120, 105), turned 45 degrees counter-clockwise: its long
    // axis runs up to the right.
    TStickerOn S(200, 200, TBitmap32(4, 1, Red), {100, 100, 140, 110}, 45);
    struct TCase {
        QPoint At;
        bool Hit;
    } const Cases[] = {
        {{120, 105}, true},  // centre
        {{132, 93}, true},   // along the long axis, outside SRect
        {{108, 117}, true},  // the other way along it
        {{130, 115}, false}, // inside SRect, across the turned axis
        {{104, 89}, false},  // corner of the bounding box
        {{136, 121}, false}, // the opposite corner
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(S.Sticker.PtInShape(C.At.x(), C.At.y()), C.Hit) << C.At.x() << ',' << C.At.y();
    S.Sticker.Draw(nullptr);
    // After drawing, the stored MaxRect must equal what GetMaxRect computes. The point on the long
    // axis outside SRect must be painted, while the bounding-box corner stays white.
    EXPECT_EQ(S.Sticker.MaxRect(), S.Sticker.GetMaxRect());
    EXPECT_NE(S.Target.Pixel(132, 93), White);
    EXPECT_EQ(S.Target.Pixel(104, 89), White);
}

TEST(ImageSmall, OpacityFadesTheStickerAtTheNextDrawing)
{
    TStickerOn S(1, 1, TBitmap32(1, 1, Red), {0, 0, 1, 1});
    S.Sticker.SetOpacity(128);
    S.Sticker.Draw(nullptr);
    // Red at opacity 128 over white keeps red at 255 while green falls to about half, 127 give or
    // take 2.
    const TColor32 Half = S.Target.Pixel(0, 0);
    EXPECT_EQ(ka::RedOf(Half), 255);
    EXPECT_NEAR(ka::GreenOf(Half), 127, 2);

    S.Target.Clear(White);
    S.Sticker.SetOpacity(255);
    // The target is cleared to white and the sticker flagged with SetChanged2 before redrawing at
    // full opacity, after which the pixel must be pure red.
    S.Sticker.SetChanged2(true);
    S.Sticker.Draw(nullptr);
    EXPECT_EQ(S.Target.Pixel(0, 0), Red);
}

TEST(ImageSmall, HugeBoxDrawsWithoutACopyOfItsSize)
{
    // A box a damaged row may give: far beyond any picture.
    TStickerOn S(10, 10, TBitmap32(2, 2, Red), {-100000, -100000, 100000, 100000});
    S.Sticker.Draw(nullptr);
    // For a 200000 x 200000 box TmpBmp stays empty, yet the centre of the 10 x 10 target is still
    // painted red.
    EXPECT_TRUE(S.Sticker.TmpBmp().Empty());
    EXPECT_EQ(S.Target.Pixel(5, 5), Red);
}

TEST(ImageCrop, DarkenedCopyHalvesEveryChannelTruncating)
{
    struct TCase {
        TColor32 In, Out;
    } const Cases[] = {
        {ka::Color32(255, 255, 255), ka::Color32(127, 127, 127)},
        {ka::Color32(128, 2, 1), ka::Color32(64, 1, 1)},
        {ka::Color32(0, 0, 0), ka::Color32(0, 0, 0)},
        {ka::Color32(255, 100, 50, 80), ka::Color32(127, 50, 25, 80)}, // alpha kept
        {ka::Color32(255, 255, 255, 0), ka::Color32(255, 255, 255, 0)}, // transparent untouched
    };
    // One pixel per case in a single row, so column i holds Cases[i].In.
    TBitmap32 Picture(int(std::size(Cases)), 1);
    for (int i = 0; i < Picture.Width(); ++i)
        Picture.SetPixel(i, 0, Cases[i].In);
    // By the cases, 255 becomes 127, 128 becomes 64 and 2 becomes 1, while 1 stays 1, alpha is
    // kept and a pixel with alpha 0 keeps its colour.
    const TBitmap32 Dark = TImgCrop::Darkened(Picture);
    for (int i = 0; i < Picture.Width(); ++i)
        EXPECT_EQ(Dark.Pixel(i, 0), Cases[i].Out) << i;
    EXPECT_EQ(Picture.Pixel(0, 0), Cases[0].In); // the picture itself stays
}

TEST(ImageCrop, HandlesDependOnRatioAndSize)
{
    struct TCase {
        const char* Name;
        TRect V;
        bool Free;
        bool TopBottom, LeftRight;
    } const Cases[] = {
        {"free, large", {100, 100, 200, 150}, true, true, true},
        {"fixed ratio", {100, 100, 200, 150}, false, false, false},
        {"free, 20 wide", {100, 100, 120, 150}, true, false, true},
        {"free, 21 wide, 20 high", {100, 100, 121, 120}, true, true, false},
    };
    for (const TCase& C : Cases) {
        // R[0] is always empty, and R[1] and R[3] are 6-pixel squares just outside the top-left
        // and bottom-right corners. Handles 5 and 6 appear only with a free ratio and a width over
        // 20, and handles 7 and 8 only with a free ratio and a height over 20.
        const auto R = TImgCrop::HandleRects(C.V, C.Free);
        EXPECT_EQ(R[0], TRect{}) << C.Name;
        EXPECT_EQ(R[1], (TRect{C.V.Left - 6, C.V.Top - 6, C.V.Left, C.V.Top})) << C.Name;
        EXPECT_EQ(R[3], (TRect{C.V.Right, C.V.Bottom, C.V.Right + 6, C.V.Bottom + 6})) << C.Name;
        EXPECT_EQ(R[5] != TRect{}, C.TopBottom) << C.Name;
        EXPECT_EQ(R[6] != TRect{}, C.TopBottom) << C.Name;
        EXPECT_EQ(R[7] != TRect{}, C.LeftRight) << C.Name;
        EXPECT_EQ(R[8] != TRect{}, C.LeftRight) << C.Name;
    }
    // For a frame of 100..200 by 100..150, handle 5 is centred on x 150 (147 to 153) just above
    // the top edge, and handle 8 is centred on y 125 (122 to 128) just right of the right edge.
    const auto R = TImgCrop::HandleRects({100, 100, 200, 150}, true);
    EXPECT_EQ(R[5], (TRect{147, 94, 153, 100}));
    EXPECT_EQ(R[8], (TRect{200, 122, 206, 128}));
}

TEST(ImageCrop, LabelShowsSizeAndRatio)
{
    // The ratio index picks the suffix: 8 gives 16:9, 0 gives the literal W:H, and negative
    // indexes give only the size.
    EXPECT_EQ(TImgCrop::SizeLabel(1600, 900, 8), u"1600 × 900   16:9"_s);
    EXPECT_EQ(TImgCrop::SizeLabel(800, 600, 0), u"800 × 600   W:H"_s);
    EXPECT_EQ(TImgCrop::SizeLabel(800, 600, -1), u"800 × 600"_s);
    EXPECT_EQ(TImgCrop::SizeLabel(800, 600, -2), u"800 × 600"_s);
}

TEST(CropRatio, PresetsGiveTheirRates)
{
    struct TCase {
        int Index;
        std::optional<float> Rate;
    } const Cases[] = {
        {-2, std::nullopt}, {-1, -1.0f},     {0, 1.5f},     {1, 1.0f},    {2, 2.0f / 3}, {3, 0.75f},
        {4, 0.8f},          {5, 5.0f / 7},   {6, 1.5f},     {7, 4.0f / 3}, {8, 16.0f / 9}, {9, 1.6f},
        {10, std::nullopt},
    };
    for (const TCase& C : Cases) {
        // Index 0 gives the picture's own 600 / 400 = 1.5 and -1 the free rate -1, while -2 and 10
        // lie outside the presets and give no value.
        const std::optional<float> Rate = ka::CropRatioRate(C.Index, 600, 400);
        ASSERT_EQ(Rate.has_value(), C.Rate.has_value()) << C.Index;
        if (Rate) {
            EXPECT_FLOAT_EQ(*Rate, *C.Rate) << C.Index;
        }
    }
    // The picture's own ratio of an empty picture is no ratio at all.
    EXPECT_EQ(ka::CropRatioRate(0, 0, 0), ka::FreeCropRate);
    EXPECT_EQ(ka::CropRatioLabel(9), u"16:10"_s);
    EXPECT_TRUE(ka::CropRatioLabel(-1).isEmpty());
}

TEST(CropRatio, ChosenRatioReshapesTheFrame)
{
    struct TCase {
        QSize Before;
        float Rate;
        QSize After;
    } const Cases[] = {
        {{320, 100}, 16.0f / 9, {320, 180}}, // wide: the width stays
        {{200, 300}, 2.0f / 3, {200, 300}},  // tall: the height stays
        {{400, 300}, 1.0f, {300, 300}},
        {{400, 300}, ka::FreeCropRate, {400, 300}},
        {{600, 400}, 1.5f, {600, 400}}, // the picture's own ratio
    };
    // For 400 x 300 at rate 1 the height stays and the width drops to 300, while the free rate
    // leaves the size unchanged.
    for (const TCase& C : Cases)
        EXPECT_EQ(ka::CropFrameSize(C.Before, C.Rate), C.After) << C.Before.width() << 'x' << C.Before.height();
}

TEST(CropRatio, FixedRatioDecidesTheRowsOfTheDrag)
{
    // In the first case columns 0 to 159 span 160, and 160 / (16 / 9) = 90 rows. A drag down from
    // row 0 therefore ends at row 89, and one up from row 200 ends at 200 - 89 = 111.
    const float Wide = 16.0f / 9;
    EXPECT_EQ(ka::CropDragEndRow(0, 0, 159, 50, Wide), 89);    // 160 columns, 90 rows down
    EXPECT_EQ(ka::CropDragEndRow(0, 200, 159, 150, Wide), 111); // and up
    EXPECT_EQ(ka::CropDragEndRow(0, 0, 159, 50, ka::FreeCropRate), 50);
    EXPECT_EQ(ka::CropDragEndRow(0, 0, 0, 50, 1000.0f), 0); // at least the first row
}
