/*
 * Builds the cached effect bitmaps of an object and lays them onto a picture. Each Build function
 * paints the object centred into a margin-padded scratch bitmap through PaintCentred, reworks it
 * (recolouring, zoom stretching, flipping, NeighbourBlur, FadeReflection) and stores it in
 * TObjectEffectCache with the margin and offsets that place it. Each Draw function subtracts those
 * values from the rotated bounds. BuildShadowReflection copies ShadowBmp and reads its master
 * alpha, so it needs BuildShadow first. Blurring works on 64-bit words that hold one channel per
 * 16-bit lane.
 */
#include "raster/KaObjectEffects.h"

#include "common/KaMath.h"
#include "raster/BitmapDraw.h"
#include "raster/KaImageFiles.h"
#include "raster/KaObjectEffectsPrivate.h"
#include "raster/Resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ka {

namespace {

// Each channel in a 16-bit lane of its own: one addition sums all four
// channels, and a sum of four (at most 1020) never spills into the next lane.
constexpr std::uint64_t LowByteOfLanes = 0x00FF00FF00FF00FFull;

// For example, 0x80402010 spreads to 0x0080004000200010.
std::uint64_t SpreadChannels(TColor32 C)
{
    return std::uint64_t(C & 0xFF) | (std::uint64_t((C >> 8) & 0xFF) << 16) |
           (std::uint64_t((C >> 16) & 0xFF) << 32) | (std::uint64_t(C >> 24) << 48);
}

// Keeps only the low byte of each lane; the blur masks its sums before they get here.
TColor32 PackChannels(std::uint64_t W)
{
    return TColor32(W & 0xFF) | (TColor32((W >> 16) & 0xFF) << 8) | (TColor32((W >> 32) & 0xFF) << 16) |
           (TColor32(W >> 48) << 24);
}

// The middle row of an odd height stays where it is.
void FlipVertically(TBitmap32& Bitmap)
{
    const int w = Bitmap.Width(), h = Bitmap.Height();
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(Bitmap.ScanLine(y), Bitmap.ScanLine(y) + w, Bitmap.ScanLine(h - 1 - y));
}

int BlurPasses(int BlurSize)
{
    return std::clamp(BlurSize, 0, MaxBlurPasses);
}

// The margin around shadows and reflections: room for half the outline,
// the spread of the blur and the tails of callouts.
int EffectMargin(const TEffectFrame& Frame, int BlurSize)
{
    // For example, OutWidth 5, BlurSize 3 and no tail give 2 + 3 + 9 + 0 = 14 pixels on each side.
    return std::max(Frame.OutWidth, 0) / 2 + BlurPasses(BlurSize) + 9 + Frame.CalloutTail;
}

// A build that failed leaves an empty bitmap, which draws nothing.
void DrawAt(const TBitmap32& Effect, TBitmap32& Target, int X, int Y)
{
    if (!Effect.Empty())
        DrawBitmap(Effect, Target, QPoint(X, Y));
}

} // namespace

// The bitmap is the rotated bounds plus Margin on every side, and the offset centres SRect in it.
// RotateRect 10..110 x 20..70 with margin 14 gives 128 x 78. If SRect is the same, the x offset is
// 64 - 60 = 4, so SRect.Left lands at 14. Returns an empty bitmap when a side is not positive or
// the area exceeds MaxImagePixels.
TBitmap32 PaintCentred(const TEffectFrame& Frame, int Margin, TColor32 Background, int DrawMode2,
                       const TPaintObject& Paint)
{
    const TRect& r = Frame.RotateRect;
    const qint64 width = qint64(r.Right) - r.Left + 2 * qint64(Margin);
    const qint64 height = qint64(r.Bottom) - r.Top + 2 * qint64(Margin);
    TBitmap32 bitmap;
    if (width <= 0 || height <= 0 || width * height > MaxImagePixels)
        return bitmap;
    bitmap.SetSize(int(width), int(height), Background);
    const TRect& s = Frame.SRect;
    const QPoint offset(RoundToInt(double(width) / 2 - (double(s.Left) + s.Right) / 2),
                        RoundToInt(double(height) / 2 - (double(s.Top) + s.Bottom) / 2));
    Paint(bitmap, offset, DrawMode2);
    return bitmap;
}

void PrepareForBlending(TBitmap32& Bitmap, int MasterAlpha)
{
    Bitmap.SetDrawMode(TDrawMode::dmBlend);
    Bitmap.SetCombineMode(TCombineMode::cmMerge);
    Bitmap.SetMasterAlpha(std::uint8_t(std::clamp(MasterAlpha, 0, 255)));
}

void NeighbourBlur(TBitmap32& Bitmap, int Passes)
{
    Passes = BlurPasses(Passes);
    const int w = Bitmap.Width(), h = Bitmap.Height();
    // Passes is clamped to 0..MaxBlurPasses. Bitmaps narrower or shorter than 3 pixels are left
    // unchanged.
    if (Passes == 0 || w < 3 || h < 3)
        return;
    const size_t pixels = size_t(w) * size_t(h);
    std::vector<std::uint64_t> wide(pixels);
    std::transform(Bitmap.Bits(), Bitmap.Bits() + pixels, wide.begin(), SpreadChannels);
    // Reused for every row; entries 0 and w - 1 stay unused.
    std::vector<std::uint64_t> ahead(size_t(w), 0);
    for (int pass = 0; pass < Passes; ++pass)
        for (int y = 1; y < h - 1; ++y) {
            std::uint64_t* row = wide.data() + size_t(y) * size_t(w);
            const std::uint64_t* up = row - w;
            const std::uint64_t* down = row + w;
            // The upper row (already this pass's), the lower row and the
            // right neighbour (not yet changed) are summed ahead, in a loop
            // that vectorises; only the left neighbour chains pixel to pixel.
            for (int x = 1; x < w - 1; ++x)
                ahead[size_t(x)] = up[x] + down[x] + row[x + 1];
            // Shifting the whole word moves each lane's two low bits into the top of the lane
            // below, and the mask drops them. A full sum of 1020 gives 255.
            for (int x = 1; x < w - 1; ++x)
                row[x] = ((ahead[size_t(x)] + row[x - 1]) >> 2) & LowByteOfLanes;
        }
    std::transform(wide.begin(), wide.end(), Bitmap.Bits(), PackChannels);
}

QPoint ShadowAngleOffset(int Angle, int Distance)
{
    if (Distance == 0)
        return {};
    // Angle 90 with distance 10 gives (0, 10).
    const double radians = Angle * std::numbers::pi / 180;
    return QPoint(RoundToInt(std::cos(radians) * Distance), RoundToInt(std::sin(radians) * Distance));
}

void FadeReflection(TBitmap32& Bitmap, int HeightPercent)
{
    const int h = Bitmap.Height();
    // With a height of 100 and 50 per cent, c is 50: row 10 loses 51 of its alpha, and rows 50 on
    // lose everything. Alpha never goes below 0.
    const qint64 c = qint64(h) * HeightPercent / 100;
    if (c <= 0)
        return;
    for (int y = 0; y < h; ++y) {
        const auto loss = std::uint32_t(y < c ? RoundToInt(y * 255.0 / double(c)) : 255);
        TColor32* row = Bitmap.ScanLine(y);
        for (int x = 0; x < Bitmap.Width(); ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            row[x] = (row[x] & 0x00FFFFFFu) | ((alpha > loss ? alpha - loss : 0) << 24);
        }
    }
}

void BuildShadow(TObjectEffectCache& Cache, const TEffectFrame& Frame, const TShadowSettings& Shadow,
                 const TPaintObject& Paint)
{
    const int margin = EffectMargin(Frame, Shadow.BlurSize);
    // Stored so that DrawShadow and DrawShadowReflection can take the margin back off.
    Cache.ShadowExtendLength = margin;
    const TColor32 rgb = Shadow.Color & 0x00FFFFFFu;
    // Transparent pixels carry the shadow's colour too, so that blurring
    // mixes in no other colour at the edges.
    TBitmap32 silhouette = PaintCentred(Frame, margin, rgb, 0, Paint);
    // Keeps each pixel's alpha and sets the colour.
    for (int y = 0; y < silhouette.Height(); ++y) {
        TColor32* row = silhouette.ScanLine(y);
        for (int x = 0; x < silhouette.Width(); ++x)
            row[x] = (row[x] & 0xFF000000u) | rgb;
    }

    // The zoom grows the shadow by an even number of pixels on each side.
    const auto zoomGrowth = [&](int Size) {
        // A zoom of 10 on a width of 140 gives 7, made 6, so the shadow is 152 wide. Negative
        // growth is not evened.
        const int grow = RoundToInt(double(Size) * Shadow.ZoomValue / 200);
        return grow > 0 && grow % 2 != 0 ? grow - 1 : grow;
    };
    const int zl = zoomGrowth(silhouette.Width());
    const int zt = zoomGrowth(silhouette.Height());
    Cache.ShadowOffsetZoomLeft = zl;
    Cache.ShadowOffsetZoomTop = zt;
    TBitmap32& shadow = Cache.ShadowBmp;
    const qint64 width = qint64(silhouette.Width()) + 2 * qint64(zl);
    const qint64 height = qint64(silhouette.Height()) + 2 * qint64(zt);
    // A shadow too large for MaxImagePixels becomes empty, and DrawShadow then draws nothing.
    if (zl == 0 && zt == 0)
        shadow = std::move(silhouette);
    else if (width > 0 && height > 0 && width * height <= MaxImagePixels)
        StretchBitmap(silhouette, shadow, int(width), int(height), TResampler::Draft);
    else
        shadow.SetSize(0, 0);
    NeighbourBlur(shadow, Shadow.BlurSize);
    // Both opacities multiply: 200 and 128 give round(100.39) = 100.
    PrepareForBlending(shadow, RoundToInt(Shadow.Opacity * Frame.Opacity / 255.0));

    // A shadow cast up or to the left is drawn one pixel nearer the object.
    const QPoint offset = ShadowAngleOffset(Shadow.Angle, Shadow.Distance);
    Cache.ShadowOffsetAngleLeft = offset.x() < 0 ? offset.x() + 1 : offset.x();
    Cache.ShadowOffsetAngleTop = offset.y() < 0 ? offset.y() + 1 : offset.y();
}

void DrawShadow(const TObjectEffectCache& Cache, const TRect& RotateRect, TBitmap32& Target)
{
    const int e = Cache.ShadowExtendLength;
    // The shadow's top-left sits the margin and the zoom growth before the rotated bounds, moved
    // by the angle offset.
    DrawAt(Cache.ShadowBmp, Target, RotateRect.Left + Cache.ShadowOffsetAngleLeft - e - Cache.ShadowOffsetZoomLeft,
           RotateRect.Top + Cache.ShadowOffsetAngleTop - e - Cache.ShadowOffsetZoomTop);
}

void BuildReflection(TObjectEffectCache& Cache, const TEffectFrame& Frame, const TReflectSettings& Reflect,
                     const TPaintObject& Paint)
{
    const int margin = EffectMargin(Frame, Reflect.BlurSize);
    Cache.ReflectExtendLength = margin;
    TBitmap32& reflection = Cache.ReflectBmp;
    // Transparent grey, so blurred edges mix in grey rather than black.
    reflection = PaintCentred(Frame, margin, 0x00999999u, 0, Paint);
    // Flipped so that row 0 is the object's bottom, the row FadeReflection treats as nearest.
    FlipVertically(reflection);
    NeighbourBlur(reflection, Reflect.BlurSize);
    FadeReflection(reflection, Reflect.Height);
    PrepareForBlending(reflection, RoundToInt(Reflect.Opacity * Frame.Opacity / 255.0));
}

void DrawReflection(const TObjectEffectCache& Cache, const TRect& RotateRect, int ReflectDistance,
                    TBitmap32& Target)
{
    const int e = Cache.ReflectExtendLength;
    // The flipped margin rows lie above the mirrored bottom edge, so that edge lands
    // ReflectDistance below RotateRect.Bottom.
    DrawAt(Cache.ReflectBmp, Target, RotateRect.Left - e, RotateRect.Bottom + ReflectDistance - e);
}

void BuildShadowReflection(TObjectEffectCache& Cache, const TReflectSettings& Reflect)
{
    TBitmap32& reflection = Cache.ShadowReflectBmp;
    // A copy of the shadow, already zoomed and blurred once, is blurred again with the
    // reflection's passes. Its opacity multiplies with the shadow's own.
    reflection = Cache.ShadowBmp;
    FlipVertically(reflection);
    NeighbourBlur(reflection, Reflect.BlurSize);
    FadeReflection(reflection, Reflect.Height);
    PrepareForBlending(reflection, RoundToInt(Reflect.Opacity * Cache.ShadowBmp.MasterAlpha() / 255.0));
}

void DrawShadowReflection(const TObjectEffectCache& Cache, const TRect& RotateRect, int ReflectDistance,
                          TBitmap32& Target)
{
    const int e = Cache.ShadowExtendLength;
    // Placed like the shadow horizontally, but measured down from the bottom of the rotated
    // bounds.
    DrawAt(Cache.ShadowReflectBmp, Target,
           RotateRect.Left + Cache.ShadowOffsetAngleLeft - e - Cache.ShadowOffsetZoomLeft,
           RotateRect.Bottom + Cache.ShadowOffsetAngleTop + ReflectDistance - e - Cache.ShadowOffsetZoomTop);
}

} // namespace ka
