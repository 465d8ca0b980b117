/*
 * Tests the object-effect builders and drawers. Each builder takes a TEffectFrame, effect settings
 * and a paint callback, paints the object into a bitmap held by a TObjectEffectCache, and records
 * the margin and offsets it needs there. The matching Draw function then composites that cached
 * bitmap onto a target, placed from the frame's RotateRect. The helpers supply a 10 x 10 square
 * painted wherever the builder asks, a frame covering it, and one-pixel columns whose alphas
 * compare as vectors. BuildShadowReflection reads the shadow already in the cache, so BuildShadow
 * must run first.
 */
#include "raster/KaObjectEffects.h"

#include "common/KaMath.h"
#include "raster/BitmapDraw.h"
#include "raster/KaPainterShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Alpha sits in the top byte, as the tests' masks with 0xFFFFFF show, so this is fully opaque
// green.
constexpr TColor32 Green = 0xFF00FF00;

// The object of most tests: a 10 x 10 square at (20, 20), painted as the
// Rows say (colour per row from its top) wherever the stage asks.
TPaintObject PaintSquare(std::function<TColor32(int Row)> Rows = [](int) { return Green; })
{
    // Offset moves the square to wherever the builder places it inside its own bitmap; the third
    // argument is ignored here.
    return [=](TBitmap32& Target, QPoint Offset, int) {
        // Each row is its own 10 x 1 fill, so Rows can colour rows apart, as the reflection test
        // does with its two red top rows.
        for (int row = 0; row < 10; ++row)
            ka::FillRect(Target, QRect(20 + Offset.x(), 20 + row + Offset.y(), 10, 1), Rows(row));
    };
}

// SRect and RotateRect both cover the square, so effects drawn with RotateRect line up with the
// painted object; Opacity feeds the effect bitmaps' master alpha and OutWidth their margin.
TEffectFrame SquareFrame(int Opacity = 255, int OutWidth = 0)
{
    TEffectFrame frame;
    frame.SRect = frame.RotateRect = TRect{20, 20, 30, 30};
    frame.Opacity = Opacity;
    frame.OutWidth = OutWidth;
    return frame;
}

// Pixels go in top to bottom, one per row, in a bitmap one pixel wide.
TBitmap32 Column(std::initializer_list<TColor32> Pixels)
{
    TBitmap32 b(1, int(Pixels.size()));
    int y = 0;
    for (const TColor32 p : Pixels)
        b.SetPixel(0, y++, p);
    return b;
}

// Collects column X's alpha from top to bottom so a whole column can be checked against one
// vector.
std::vector<int> Alphas(const TBitmap32& B, int X)
{
    std::vector<int> alphas;
    for (int y = 0; y < B.Height(); ++y)
        alphas.push_back(ka::AlphaOf(B.Pixel(X, y)));
    return alphas;
}

TEST(ObjectEffects, NeighbourBlurWorksInPlaceInsideTheBorder)
{
    // Red and alpha carry v, blue 255 - v: each channel on its own, and the
    // second interior pixel already sees the first one's new value.
    const int v[3][4] = {{0, 40, 80, 0}, {100, 0, 0, 200}, {0, 8, 4, 0}};
    TBitmap32 b(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            b.SetPixel(x, y, ka::Color32(v[y][x], 0, 255 - v[y][x], v[y][x]));
    const TBitmap32 before = b;
    // Only pixels with all four neighbours change; the border rows and columns must come out equal
    // to before.
    ka::NeighbourBlur(b, 1);
    // (40 + 8 + 100 + 0) div 4 = 37; (80 + 4 + 37 + 200) div 4 = 80, and in
    // blue (175 + 251 + 218 + 55) div 4 = 174, not 255 - 80.
    EXPECT_EQ(b.Pixel(1, 1), ka::Color32(37, 0, 218, 37));
    EXPECT_EQ(b.Pixel(2, 1), ka::Color32(80, 0, 174, 80));
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(b.Pixel(x, 0), before.Pixel(x, 0));
        EXPECT_EQ(b.Pixel(x, 2), before.Pixel(x, 2));
    }
    EXPECT_EQ(b.Pixel(0, 1), before.Pixel(0, 1));
    EXPECT_EQ(b.Pixel(3, 1), before.Pixel(3, 1));

    ka::NeighbourBlur(b, 1); // (40 + 8 + 100 + 80) div 4, (80 + 4 + 57 + 200) div 4
    EXPECT_EQ(ka::RedOf(b.Pixel(1, 1)), 57);
    EXPECT_EQ(ka::RedOf(b.Pixel(2, 1)), 85);
    TBitmap32 twice(before);
    // A count of 2 in one call must give the same result as the two single passes above.
    ka::NeighbourBlur(twice, 2);
    EXPECT_EQ(twice.Pixel(2, 1), b.Pixel(2, 1));
}

TEST(ObjectEffects, ShadowOffsetsRoundAndMoveNegativesNearer)
{
    // The plain offset rounds distance times the angle's cosine and sine with y pointing down: 4 x
    // cos 135° = -2.83 gives -3 and 4 x sin 135° = 2.83 gives 3.
    EXPECT_EQ(ka::ShadowAngleOffset(135, 4), QPoint(-3, 3));
    const struct {
        int Angle, Distance;
        QPoint Offset;
    } cases[] = {
        {135, 4, {-2, 3}}, {45, 0, {0, 0}}, {0, 5, {5, 0}}, {180, 3, {-2, 0}}, {270, 2, {0, -1}}, {225, 4, {-2, -2}},
    };
    // In the cache positive parts stay as rounded, but each negative part is one step nearer zero:
    // 135/4 gives (-2, 3) against the plain (-3, 3), 180/3 gives -2 and 270/2 gives -1.
    for (const auto& c : cases) {
        TObjectEffectCache cache;
        ka::BuildShadow(cache, SquareFrame(), TShadowSettings{c.Angle, c.Distance}, PaintSquare());
        EXPECT_EQ(QPoint(cache.ShadowOffsetAngleLeft, cache.ShadowOffsetAngleTop), c.Offset)
            << c.Angle << " / " << c.Distance;
    }
}

TEST(ObjectEffects, ShadowIsTheSilhouetteInPlace)
{
    TShadowSettings shadow;
    shadow.Color = 0x000000FF;
    shadow.Opacity = 175;
    TObjectEffectCache cache;
    ka::BuildShadow(cache, SquareFrame(128), shadow, PaintSquare());
    EXPECT_EQ(cache.ShadowExtendLength, 9);
    // 28 is the 10-pixel square plus the 9-pixel margin on each side.
    EXPECT_EQ(cache.ShadowBmp.Width(), 28);
    EXPECT_EQ(cache.ShadowBmp.MasterAlpha(), 88); // round(175 x 128 / 255)
    EXPECT_EQ(cache.ShadowBmp.DrawMode(), TDrawMode::dmBlend);

    // Straight under the object at distance 0; moved by the offsets else.
    for (const auto& [distance, dx, dy] : {std::tuple{0, 0, 0}, std::tuple{4, -2, 3}}) {
        shadow.Angle = 135;
        shadow.Distance = distance;
        ka::BuildShadow(cache, SquareFrame(128), shadow, PaintSquare());
        TBitmap32 target(60, 60);
        ka::DrawShadow(cache, SquareFrame().RotateRect, target);
        // 0x58 is the master alpha 88 over the blue shadow colour on an empty target; the next two
        // checks are just left of and just below the square.
        EXPECT_EQ(target.Pixel(20 + dx, 20 + dy), 0x580000FFu) << distance;
        EXPECT_EQ(target.Pixel(29 + dx, 29 + dy), 0x580000FFu) << distance;
        EXPECT_EQ(target.Pixel(19 + dx, 25 + dy), 0u) << distance;
        EXPECT_EQ(target.Pixel(25 + dx, 30 + dy), 0u) << distance;
    }

    // Blurred, the silhouette keeps the shadow's colour to its faintest edge;
    // the margin grows with half the outline and the blur.
    shadow.BlurSize = 2;
    ka::BuildShadow(cache, SquareFrame(255, 5), shadow, PaintSquare());
    // Blur 2, half of the outline width 5 (2 in integers) and the base margin 9.
    EXPECT_EQ(cache.ShadowExtendLength, 2 + 2 + 9);
    int faint = 0;
    // Every pixel, transparent or not, must keep the blue RGB, so blurring never mixes in black.
    for (int i = 0; i < cache.ShadowBmp.Width() * cache.ShadowBmp.Height(); ++i) {
        EXPECT_EQ(cache.ShadowBmp.Bits()[i] & 0xFFFFFF, 0x0000FFu);
        faint += ka::AlphaOf(cache.ShadowBmp.Bits()[i]) > 0 && ka::AlphaOf(cache.ShadowBmp.Bits()[i]) < 128;
    }
    // More than 20 partly transparent pixels show the blur really spread the edge.
    EXPECT_GT(faint, 20);
}

TEST(ObjectEffects, ShadowZoomGrowsEvenlyAboutTheObject)
{
    TShadowSettings shadow;
    shadow.ZoomValue = 50; // 28 x 50 / 200 = 7, odd: 6 on each side
    TObjectEffectCache cache;
    ka::BuildShadow(cache, SquareFrame(), shadow, PaintSquare());
    EXPECT_EQ(cache.ShadowOffsetZoomLeft, 6);
    EXPECT_EQ(cache.ShadowOffsetZoomTop, 6);
    // The 28-pixel bitmap grows by the 6 added on each side: 28 + 2 x 6 = 40.
    EXPECT_EQ(cache.ShadowBmp.Width(), 40);
    EXPECT_EQ(cache.ShadowBmp.Height(), 40);
    TBitmap32 target(60, 60);
    ka::DrawShadow(cache, SquareFrame().RotateRect, target);
    double mass = 0, sx = 0, sy = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const double a = ka::AlphaOf(target.Pixel(x, y));
            mass += a;
            sx += a * x;
            sy += a * y;
        }
    // Total alpha over 255 approximates the square's area scaled by 40 / 28 in each axis; the
    // centroid must stay at 24.5, the centre of pixels 20 to 29.
    EXPECT_NEAR(mass / 255, 10 * 10 * (40.0 / 28) * (40.0 / 28), 10);
    EXPECT_NEAR(sx / mass, 24.5, 0.5);
    EXPECT_NEAR(sy / mass, 24.5, 0.5);
}

TEST(ObjectEffects, FadeLosesAlphaRowByRow)
{
    // Percent sets how much of the height the fade spans: row i loses i x 255 / (4 x Percent /
    // 100), so at 50 row 1 loses 127.5 (rounded to 128) and row 2 all 255; alpha stops at 0, and 0
    // or a negative percent leaves it alone.
    const struct {
        int Percent;
        std::vector<int> Alphas;
    } cases[] = {
        {0, {255, 255, 255, 100}},
        {100, {255, 191, 127, 0}}, // losses 0, 64, 128 (127.5 to even), 191
        {50, {255, 127, 0, 0}},
        {-20, {255, 255, 255, 100}},
    };
    for (const auto& c : cases) {
        TBitmap32 b = Column({0xFF102030, 0xFF102030, 0xFF102030, 0x64102030});
        ka::FadeReflection(b, c.Percent);
        EXPECT_EQ(Alphas(b, 0), c.Alphas) << c.Percent;
        // Fading touches only alpha; the colour channels stay as they were.
        EXPECT_EQ(b.Pixel(0, 1) & 0xFFFFFF, 0x102030u);
    }
}

TEST(ObjectEffects, ReflectionMirrorsBelowTheObjectAndFades)
{
    // Top two rows red: mirrored, they are the reflection's last rows.
    const auto rows = [](int Row) { return Row < 2 ? 0xFFFF0000u : Green; };
    TReflectSettings reflect;
    reflect.Distance = 5;
    for (const int height : {0, 100}) {
        reflect.Height = height;
        TObjectEffectCache cache;
        ka::BuildReflection(cache, SquareFrame(), reflect, PaintSquare(rows));
        EXPECT_EQ(cache.ReflectExtendLength, 9);
        TBitmap32 target(60, 60);
        ka::DrawReflection(cache, SquareFrame().RotateRect, reflect.Distance, target);
        std::vector<int> expected(60, 0);
        // With Height 100 the fade runs over the whole 28-row reflection bitmap, whose mirrored
        // square starts after the 9-row margin, so target row 35 + i loses (9 + i) x 255 / 28;
        // Height 0 leaves every row opaque.
        for (int i = 0; i < 10; ++i) // the mirror starts 5 below the bottom (30)
            expected[size_t(35 + i)] = height == 0 ? 255 : 255 - ka::RoundToInt((9 + i) * 255 / 28.0);
        EXPECT_EQ(Alphas(target, 25), expected) << height;
        EXPECT_EQ(target.Pixel(25, 35) & 0xFFFFFF, 0x00FF00u);
        // Row 44 is the reflection's last row, the mirror of the square's red top row.
        EXPECT_EQ(target.Pixel(25, 44) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(target.Pixel(19, 40), 0u);
        // The reflection bitmap's bottom row lies in its margin and stays empty.
        EXPECT_EQ(Alphas(cache.ReflectBmp, 14).back(), 0);
    }
}

TEST(ObjectEffects, ShadowReflectionFollowsTheShadow)
{
    TShadowSettings shadow;
    shadow.Angle = 90;
    shadow.Distance = 4;
    shadow.Opacity = 200;
    TReflectSettings reflect;
    reflect.Opacity = 128;
    TObjectEffectCache cache;
    ka::BuildShadow(cache, SquareFrame(), shadow, PaintSquare());
    ka::BuildShadowReflection(cache, reflect);
    // round(128 x 200 / 255) = 100: the reflection's own opacity times the shadow's.
    EXPECT_EQ(cache.ShadowReflectBmp.MasterAlpha(), ka::RoundToInt(128 * 200 / 255.0));
    TBitmap32 target(60, 60);
    // The shadow's bottom is 34; with distance 2 the mirrored square covers rows 36 to 45, ten
    // rows.
    ka::DrawShadowReflection(cache, SquareFrame().RotateRect, 2, target);
    // Below the shadow's bottom (30 + 4) by the reflection distance.
    EXPECT_EQ(ka::AlphaOf(target.Pixel(25, 35)), 0);
    // 0x64 is that master alpha 100 over black, and row 45 has the same alpha as row 36, so no
    // fade is applied here.
    EXPECT_EQ(target.Pixel(25, 36), 0x64000000u);
    EXPECT_EQ(target.Pixel(25, 45), 0x64000000u);
    EXPECT_EQ(ka::AlphaOf(target.Pixel(25, 46)), 0);
}

// The edge glow against the rule applied literally: for each lit pixel the
// nearest outline pixel within the (W + 2)-square around it.
TEST(ObjectEffects, EdgeGlowFadesInwardsFromTheOutline)
{
    const int W = 6;
    TShapeStyle style;
    style.Color = 0xFFC83214;
    style.GradientEdgingWidth = W;
    const QRectF ellipse(4, 4, 32, 22);
    const TPaintObject paint = [&](TBitmap32& Target, QPoint Offset, int DrawMode2) {
        TClosedOutline shape;
        shape.Path.addEllipse(ellipse.translated(Offset));
        shape.Bounds = ellipse.translated(Offset);
        TShapeStyle s = style;
        s.DrawMode2 = DrawMode2;
        // DrawMode2 selects which mask is painted; the test asks for modes 1, 2 and 3 to get the
        // outline, band and inside masks.
        ka::PaintClosedOutline(Target, shape, s, {}, TRect{});
    };
    TEffectFrame frame;
    frame.SRect = frame.RotateRect = TRect{4, 4, 36, 26};
    frame.Opacity = 201;
    TObjectEffectCache cache;
    ka::BuildGradientEdging(cache, frame, W, paint);
    const TBitmap32& glow = cache.GradientEdgingBmp;
    // 34 x 24 is the 32 x 22 ellipse plus a 1-pixel margin on each side.
    ASSERT_EQ(glow.Width(), 34);
    ASSERT_EQ(glow.Height(), 24);
    EXPECT_EQ(cache.GradientEdgingExtendLength, 1);
    EXPECT_EQ(glow.MasterAlpha(), 100);

    // The masks as the stage paints them: SRect's centre on the bitmap's.
    TBitmap32 outline(34, 24), band(34, 24), inside(34, 24);
    // Bitmap centre (17, 12) minus SRect's centre (20, 15), so the masks land where the builder
    // painted them.
    const QPoint offset(17 - 20, 12 - 15);
    paint(outline, offset, 1);
    paint(band, offset, 2);
    paint(inside, offset, 3);
    int full = 0, fading = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 34; ++x) {
            int expected = 0;
            // Only pixels that are in both the inside and the band masks can glow; all others must
            // be 0.
            if (ka::AlphaOf(inside.Pixel(x, y)) && ka::AlphaOf(band.Pixel(x, y))) {
                double d = std::numeric_limits<double>::infinity();
                // The search reaches W + 1 pixels each way, so every outline pixel at distance W
                // or less is found.
                for (int v = y - W - 1; v <= y + W + 1; ++v)
                    for (int u = x - W - 1; u <= x + W + 1; ++u)
                        if (ka::AlphaOf(outline.PixelS(u, v)))
                            d = std::min(d, std::hypot(u - x, v - y));
                // Alpha falls linearly with distance: d = 2 gives 255 - 85 = 170, and past W it is
                // 0.
                expected = d <= W ? 255 - ka::RoundToInt(d * 255 / W) : 0;
            }
            ASSERT_EQ(ka::AlphaOf(glow.Pixel(x, y)), expected) << x << ", " << y;
            if (expected) {
                // Lit pixels carry the style colour without its alpha byte.
                EXPECT_EQ(glow.Pixel(x, y) & 0xFFFFFF, 0xC83214u);
            }
            full += expected == 255;
            fading += expected > 0 && expected < 255;
        }
    EXPECT_GT(full, 20); // outline pixels inside the fill
    EXPECT_GT(fading, 200);
    EXPECT_EQ(ka::AlphaOf(glow.Pixel(17, 12)), 0); // the middle is beyond W
    EXPECT_EQ(ka::AlphaOf(glow.Pixel(1, 1)), 0);   // outside the shape
}

} // namespace
