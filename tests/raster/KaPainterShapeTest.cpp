/*
 * Tests ka::PaintClosedOutline by painting closed shapes into small transparent bitmaps and
 * checking pixels against expected colours, so a 0 pixel means nothing was painted there. Box
 * builds an unsmoothed rectangle whose Bounds match its path. FillOnly gives a base style with
 * outline off and distinct outline and fill colours. ExpectPicture compares whole bitmaps channel
 * by channel. The tests cover each fill mode's picture, the order in which a fill kind is picked,
 * even-odd filling with the outline laid over the fill, rotation, edging masks picked by
 * DrawMode2, and where the cached edge glow lands.
 */
#include "raster/KaPainterShape.h"

#include "raster/Blend.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Opaque ARGB colours with alpha in the top byte; outline (red), fill (blue) and hatch colours
// differ, so each layer can be told apart in a pixel.
constexpr TColor32 Red = 0xFFFF0000, Blue = 0xFF0000FF, Yellow = 0xFFFFFF00;

TClosedOutline Box(qreal X, qreal Y, qreal W, qreal H)
{
    TClosedOutline shape;
    shape.Path.addRect(QRectF(X, Y, W, H));
    shape.Bounds = QRectF(X, Y, W, H);
    // Without smoothing, pixel centres lie on whole coordinates, so Box(1, 1, 8, 8) covers exactly
    // pixels 1..8 and pictures can be matched to within rounding.
    shape.Antialias = false;
    return shape;
}

// Color is the outline colour and FillColor the solid fill; IsFill keeps its default, and tests
// that want a solid fill set it themselves.
TShapeStyle FillOnly()
{
    TShapeStyle style;
    style.IsOutline = false;
    style.Color = Red;
    style.FillColor = Blue;
    return style;
}

// An empty effect cache and an empty rotate rectangle mean no edge glow is laid; the glow test
// calls PaintClosedOutline itself to pass both.
void Paint(TBitmap32& Target, const TClosedOutline& Shape, const TShapeStyle& Style,
           const TObjectEffectCache& Effects = {})
{
    ka::PaintClosedOutline(Target, Shape, Style, Effects, TRect{});
}

// Every pixel within Tolerance per channel of Expected(x, y).
void ExpectPicture(const TBitmap32& B, const std::function<TColor32(int X, int Y)>& Expected, int Tolerance)
{
    // ASSERT_NEAR returns from this function on the first mismatch, so one wrong picture reports
    // one pixel rather than every one.
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x) {
            const TColor32 got = B.Pixel(x, y), want = Expected(x, y);
            // Shifts 0, 8, 16 and 24 take the blue, green, red and alpha bytes in turn.
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), Tolerance)
                    << "pixel " << x << ", " << y << ": " << std::hex << got << " for " << want;
        }
}

// Clamps to 0..1, then rounds: position 0.5 gives lround(127.5) = 128, so 0xFF808080.
TColor32 Grey(double Position)
{
    const auto v = TColor32(std::lround(std::clamp(Position, 0.0, 1.0) * 255));
    return 0xFF000000u | v << 16 | v << 8 | v;
}

// Golden pictures of each fill on an 8 x 8 square at (1, 1) in a 10 x 10
// bitmap, without smoothing: the square covers pixels 1..8.
TEST(PainterShape, EachFillModePaintsItsPicture)
{
    // The style names its texture by file name, so the tile is written as a PNG into a temporary
    // directory that is removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString textureFile = dir.filePath(u"tile.png"_s);
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.setPixel(0, 0, Red);
    tile.setPixel(1, 0, Blue);
    tile.setPixel(0, 1, Yellow);
    // The half-transparent tile pixel makes the texture case check that the tile's alpha reaches
    // the bitmap too.
    tile.setPixel(1, 1, 0x80123456);
    ASSERT_TRUE(tile.save(textureFile, "PNG"));

    const auto inside = [](int X, int Y) { return X >= 1 && X <= 8 && Y >= 1 && Y <= 8; };
    // Distance in whole pixels from (5, 5) on the larger axis. The radial case expects Grey(1 - d
    // / 4): pixel (7, 5) has d = 2 and gives 0xFF808080, and pixel 1 on either axis gives d = 4
    // and black.
    const auto chebyshev = [](int X, int Y) { return std::max(std::abs(X - 5), std::abs(Y - 5)); };
    // Inside gives the expected colour within the square. For the solid case, Opacity 200 (0xC8)
    // becomes the fill's alpha. For the cross hatch, lines fall where X or Y is a multiple of 8,
    // so column 8 and row 8 are red. For the texture, (X - 1) % 2 starts the tile at pixel 1.
    // Linear runs from 0 at pixel 1 to 7/8 (223) at pixel 8. For the elliptic case, pixel (1, 1)
    // lies hypot(4, 4) = 5.66 from the centre, so Grey(0.596), or 152.
    const struct {
        const char* Name;
        std::function<void(TShapeStyle&)> Set;
        std::function<TColor32(int X, int Y)> Inside;
    } cases[] = {
        {"solid", [](TShapeStyle& s) { s.IsFill = true; s.Opacity = 200; },
         [](int, int) { return 0xC80000FFu; }},
        {"hatch (cross, opaque whatever the opacity)",
         [](TShapeStyle& s) { s.GradientMode = 0; s.GradientFillMode = 4; s.GradientHatchMode = 4;
                              // Opacity 10 is set to show that hatch pixels stay fully opaque.
                              s.GradientHatchForeColor = Red; s.GradientHatchBackColor = Yellow; s.Opacity = 10; },
         [](int X, int Y) { return X % 8 == 0 || Y % 8 == 0 ? Red : Yellow; }},
        {"texture from the top-left corner",
         [&](TShapeStyle& s) { s.GradientMode = 0; s.GradientFillMode = 5; s.GradientTextureFileName = textureFile; },
         [&](int X, int Y) { return tile.pixel((X - 1) % 2, (Y - 1) % 2); }},
        {"linear at 0 degrees",
         [](TShapeStyle& s) { s.GradientMode = 0; s.GradientFillMode = 0; },
         [](int X, int) { return Grey((X - 1) / 8.0); }},
        {"radial: along rays from the centre to the square",
         [](TShapeStyle& s) { s.GradientMode = 0; s.GradientFillMode = 1; },
         [&](int X, int Y) { return Grey(1 - chebyshev(X, Y) / 4.0); }},
        {"elliptic: circle of radius 14 round the grown square",
         [](TShapeStyle& s) { s.GradientMode = 0; s.GradientFillMode = 2; s.CenterPoint = QPointF(5, 5); },
         [](int X, int Y) { return Grey(1 - std::hypot(X - 5, Y - 5) / 14); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TShapeStyle style = FillOnly();
        // Black to white stops let Grey(position) stand for the expected gradient colour.
        style.GradientStops = TGradientStops{{0.0f, 1.0f}, {0xFF000000, 0xFFFFFFFF}};
        // Set runs after the stops are set, so a case can still replace them.
        c.Set(style);
        TBitmap32 b(10, 10);
        Paint(b, Box(1, 1, 8, 8), style);
        // A tolerance of 2 per channel absorbs rounding in the gradient table and the pixel
        // sampling.
        ExpectPicture(b, [&](int X, int Y) { return inside(X, Y) ? c.Inside(X, Y) : 0u; }, 2);
    }
}

// Pixel (4, 4) inside the box shows which fill won for each combination of gradient mode, fill
// mode, IsFill and texture.
TEST(PainterShape, FillIsChosenInOrder)
{
    const TColor32 hatchBack = 0xFF00FF00;
    const struct {
        int GradientMode, FillMode;
        bool IsFill;
        QString Texture;
        TColor32 Inside;
    } cases[] = {
        {-1, 4, true, {}, 0xFF0000FF},        // no gradient: solid
        {-1, 4, false, {}, 0},                // ... only when IsFill
        {0, 4, false, {}, hatchBack},         // hatch needs no IsFill
        {0, 3, true, {}, 0xFF0000FF},         // edging: solid
        {0, 3, false, {}, 0},
        {0, 5, true, u"/no/such/tile.png"_s, 0}, // texture missing: unfilled
        {0, 5, true, {}, 0},
        {0, 9, true, {}, 0xFF0000FF},         // unknown mode: solid
        {0, 0, false, {}, 0xFF808080},        // gradient needs no IsFill
    };
    for (const auto& c : cases) {
        TShapeStyle style = FillOnly();
        style.GradientMode = c.GradientMode;
        style.GradientFillMode = c.FillMode;
        style.IsFill = c.IsFill;
        style.GradientTextureFileName = c.Texture;
        // With hatch mode 0, pixel (4, 4) is expected on the hatch background, so a hatch win
        // reads as hatchBack.
        style.GradientHatchMode = 0;
        style.GradientHatchBackColor = hatchBack;
        // A single stop makes every gradient fill the same grey everywhere, so the result does not
        // depend on the geometry of any mode.
        style.GradientStops = TGradientStops{{0.0f}, {0xFF808080}};
        TBitmap32 b(10, 10);
        Paint(b, Box(1, 1, 8, 8), style);
        EXPECT_EQ(b.Pixel(4, 4), c.Inside) << c.GradientMode << " / " << c.FillMode << " / " << c.IsFill;
    }
}

TEST(PainterShape, OutlineOverFillEvenOddAndRotated)
{
    // Two overlapping squares: the overlap stays empty whatever rule the
    // path came with; the outline is drawn over the fill at Opacity.
    TClosedOutline shape = Box(2, 2, 10, 10);
    shape.Path.addRect(QRectF(7, 7, 10, 10));
    // Winding is set on the path, yet overlap pixel (9, 9) is expected empty, so this fill uses
    // even-odd whatever rule the path holds.
    shape.Path.setFillRule(Qt::WindingFill);
    TShapeStyle style = FillOnly();
    style.IsFill = true;
    style.IsOutline = true;
    style.OutWidth = 2;
    // Opacity 128 becomes alpha 0x80 for both fill and outline.
    style.Opacity = 128;
    TBitmap32 b(20, 20);
    Paint(b, shape, style);
    EXPECT_EQ(b.Pixel(9, 9), 0u);
    EXPECT_EQ(b.Pixel(4, 4), 0x800000FFu);
    // Pixel 1 lies outside the box edge at x = 2 but inside the 2-wide outline centred on it, so
    // it shows only the outline.
    EXPECT_EQ(b.Pixel(1, 5), 0x80FF0000u);
    EXPECT_EQ(b.Pixel(2, 5), ka::MergePixel(0x80FF0000, 0x800000FF)); // the outline laid over the fill

    // Turned a quarter about its centre, a wide box stands upright.
    TShapeStyle turned = FillOnly();
    turned.IsFill = true;
    // A quarter turn about (10, 10) maps the box 4..16 x 8..12 to 8..12 x 4..16: pixel (9, 5) is
    // inside only the turned box, and (5, 9) only the unturned one.
    turned.Angle = 90;
    turned.CenterPoint = QPointF(10, 10);
    TBitmap32 t(20, 20);
    Paint(t, Box(4, 8, 12, 4), turned);
    EXPECT_EQ(t.Pixel(9, 5), 0xFF0000FFu);
    EXPECT_EQ(t.Pixel(5, 9), 0u);
}

TEST(PainterShape, EdgingMasksAreOpaqueUnsmoothedAndIgnoreTheStyle)
{
    // Each pixel must be either 0 or opaque red: the mask uses the outline colour at full alpha
    // despite Opacity 60, and has no partly covered pixels although Antialias is on.
    const auto count = [](const TBitmap32& B) {
        int n = 0;
        for (int i = 0; i < B.Width() * B.Height(); ++i) {
            const TColor32 c = B.Bits()[i];
            EXPECT_TRUE(c == 0 || c == Red) << std::hex << c;
            n += c == Red;
        }
        return n;
    };
    TShapeStyle style = FillOnly(); // no outline, no fill
    style.Opacity = 60;
    // A dotted pen is set, yet the expected counts are whole rings, so the masks do not follow the
    // pen style.
    style.PenStyle = int(TPenStyle::psDot);
    style.GradientEdgingWidth = 2;
    TClosedOutline shape = Box(3, 3, 10, 10);
    shape.Antialias = true;
    // On the square 3..13: a one-pixel stroke covers 11 x 11 - 9 x 9 pixels,
    // a stroke 2 x 2 wide 14 x 14 - 6 x 6, the fill 10 x 10.
    const std::pair<int, int> masks[] = {{1, 40}, {2, 14 * 14 - 6 * 6}, {3, 100}};
    for (const auto& [mode, pixels] : masks) {
        style.DrawMode2 = mode;
        TBitmap32 b(20, 20);
        Paint(b, shape, style);
        EXPECT_EQ(count(b), pixels) << mode;
    }
}

TEST(PainterShape, EdgeGlowLiesBetweenFillAndOutlineUnlessAdjusting)
{
    TObjectEffectCache effects;
    // A 12 x 12 glow with extend length 1 covers RotateRect 5..15 grown by 1 on each side, so it
    // reaches pixel (4, 4).
    effects.GradientEdgingExtendLength = 1;
    effects.GradientEdgingBmp.SetSize(12, 12, 0xFF00FF00);
    // Blend with merge, with opaque green as the glow colour, so a glow pixel replaces what lies
    // beneath.
    effects.GradientEdgingBmp.SetDrawMode(TDrawMode::dmBlend);
    effects.GradientEdgingBmp.SetCombineMode(TCombineMode::cmMerge);
    const TRect rotateRect{5, 5, 15, 15};
    TShapeStyle style = FillOnly();
    style.IsFill = true;
    style.IsOutline = true;
    style.OutWidth = 1;
    style.GradientMode = 0;
    // Fill mode 3 with IsFill gives the solid blue fill, so the glow is the only green source.
    style.GradientFillMode = 3;
    for (const bool adjusting : {false, true}) {
        style.Adjusting = adjusting;
        TBitmap32 b(20, 20);
        ka::PaintClosedOutline(b, Box(5, 5, 10, 10), style, effects, rotateRect);
        // When Adjusting is set, no glow is laid: (8, 8) keeps the blue fill and (4, 4) stays
        // empty.
        EXPECT_EQ(b.Pixel(8, 8), adjusting ? 0xFF0000FFu : 0xFF00FF00u) << adjusting; // glow over the fill
        EXPECT_EQ(b.Pixel(5, 8), 0xFFFF0000u);                                       // outline over the glow
        EXPECT_EQ(b.Pixel(4, 4), adjusting ? 0u : 0xFF00FF00u);                       // glow at RotateRect - e
    }
}

} // namespace
