/*
 * Builds the effect layers that the effect brushes paint from, and paints dabs of a layer into the
 * picture. MakeEffectLayer copies the picture and runs the mode's filter on the copy. PaintDab
 * then blends a soft disc of that layer onto the target, with DabStrength setting the alpha at the
 * disc's centre. SaturationFilter and RedEyeFilter are per-pixel filters that run through a local
 * ForEachPixel, which splits the rows across threads.
 */
#include "raster/EffectBrush.h"

#include "raster/Blend.h"
#include "raster/BlendModes.h"
#include "raster/BlockMosaic.h"
#include "raster/ExponentialBlur.h"
#include "raster/ParallelRows.h"
#include "raster/Sharpen.h"

#include <algorithm>
#include <cmath>

namespace ka {

namespace {

std::uint8_t Clamp255(int V)
{
    return std::uint8_t(std::clamp(V, 0, 255));
}

// Every pixel through Fn, rows spread over the cores.
template <class TFn>
void ForEachPixel(TBitmap32& Work, TFn Fn)
{
    Work.Unshare();
    TColor32* Bits = Work.Bits();
    const int W = Work.Width();
    ParallelRows(Work.Height(), [&](int Y0, int Y1) {
        // Each task walks rows Y0..Y1-1 as one contiguous run of W pixels per row.
        for (TColor32* P = Bits + qsizetype(Y0) * W; P != Bits + qsizetype(Y1) * W; ++P)
            *P = Fn(*P);
    }, W);
}

} // namespace

bool IsEffectBrush(TEffectMode Mode)
{
    // This depends on the enum's order: every mode declared from emMosaic to emRedEye counts.
    return Mode >= TEffectMode::emMosaic && Mode <= TEffectMode::emRedEye;
}

bool IsWarpingBrush(TEffectMode Mode)
{
    return Mode == TEffectMode::emWarping || Mode == TEffectMode::emZooming || Mode == TEffectMode::emTwirling;
}

void SaturationFilter(TBitmap32& Work, int Value)
{
    // S maps the value range -100..100 to 0..510: -100 gives 0, 0 gives 255 and 100 gives 510.
    const int S = int(std::lround(2.55 * (std::clamp(Value, -100, 100) + 100)));
    ForEachPixel(Work, [S](TColor32 C) {
        const int G = (RedOf(C) / 3 + GreenOf(C) / 3 + BlueOf(C) / 3) % 256;
        // Each channel moves to G + S (V - G) / 256 in integer steps. For example, with G 100, V
        // 200 and S 510: 100 - 199 + 398 = 299, clamped to 255.
        const auto Channel = [G, S](int V) { return Clamp255(G - S * G / 256 + S * V / 256); };
        return Color32(Channel(RedOf(C)), Channel(GreenOf(C)), Channel(BlueOf(C)), AlphaOf(C));
    });
}

void RedEyeFilter(TBitmap32& Work)
{
    ForEachPixel(Work, [](TColor32 C) {
        const double R = RedOf(C), G = GreenOf(C), B = BlueOf(C);
        // Ratio compares blue to green, limited to 0.5..1.5, and uses blue alone when green is
        // below 2. The std::max keeps F finite for pixels with no green or blue.
        const double Ratio = std::clamp(std::sqrt(G < 2 ? B : B / G), 0.5, 1.5);
        const double F = Ratio * R / std::max(G + B, 1.0);
        // Only pixels whose red clearly outweighs green plus blue change. Pure red (255, 0, 0)
        // gives Ratio 0.5 and F 127.5, so H = 0 and the pixel turns black.
        if (F <= 0.7)
            return C;
        // With H below 1, red drops by the full factor, blue by half as much and green by a
        // quarter.
        const double H = std::pow(std::max(0.0, 1.775 - (0.75 * F + 0.25)), 2);
        return Color32(Clamp255(int(std::lround(R * H))), Clamp255(int(std::lround((1 - (1 - H) / 4) * G))),
                       Clamp255(int(std::lround((1 - (1 - H) / 2) * B))), AlphaOf(C));
    });
}

TBitmap32 MakeEffectLayer(const TBitmap32& Picture, TEffectMode Mode, int Value, TColor32 Color, TColor32 Canvas)
{
    TBitmap32 Layer = Picture;
    switch (Mode) {
    case TEffectMode::emMosaic:
        // The block size is 2..50 pixels; alpha is not averaged, so the layer keeps the picture's
        // transparency.
        MosaicBlocks(Layer, {std::clamp(Value, 2, 50), Canvas, false});
        break;
    case TEffectMode::emBlurring:
        ExponentialBlur(Layer, float(std::clamp(Value, 1, 50)));
        break;
    case TEffectMode::emSharpening:
        for (int Pass = std::clamp(Value, 1, 5); Pass > 0; --Pass)
            SharpenPass(Layer);
        break;
    case TEffectMode::emColorize:
        OverlayColor(Layer, Color | 0xFF000000u, TBlendMode::bmSoftLight);
        break;
    case TEffectMode::emColorDodge:
    case TEffectMode::emColorBurn: {
        // Lighter or darker by soft light with white or black: the dodge and
        // burn blend modes would blow out or crush the picture.
        const auto Master = TColor32(std::lround(std::clamp(Value, 10, 100) / 100.0 * 255));
        const TColor32 Tone = Mode == TEffectMode::emColorDodge ? 0x00FFFFFFu : 0;
        OverlayColor(Layer, (Master << 24) | Tone, TBlendMode::bmSoftLight);
        break;
    }
    case TEffectMode::emSaturation:
        SaturationFilter(Layer, Value);
        break;
    case TEffectMode::emRedEye:
        RedEyeFilter(Layer);
        break;
    default:
        break;
    }
    return Layer;
}

int DabStrength(TEffectMode Mode, int Radius, bool Erase)
{
    switch (Mode) {
    case TEffectMode::emMosaic:
    case TEffectMode::emBlurring:
    case TEffectMode::emSharpening:
        return 255;
    case TEffectMode::emBokeh:
        return Erase ? 255 : 60;
    case TEffectMode::emRedEye:
        return Radius > 6 ? Radius * 255 / (Radius - 6) : Radius * 255;
    default:
        return 100;
    }
}

int DabSpacing(TEffectMode Mode)
{
    return Mode == TEffectMode::emMosaic ? 2 : 4;
}

QRect PaintDab(TBitmap32& Layer, const TBitmap32& From, QPoint Centre, int Radius, int Strength)
{
    // The dab's bounding square is 2 × Radius + 1 on each side, clipped to the layer.
    const QRect Square = QRect(Centre.x() - Radius, Centre.y() - Radius, 2 * Radius + 1, 2 * Radius + 1)
                             .intersected(Layer.BoundsRect());
    // Both bitmaps are indexed with the same coordinates, so From must have exactly Layer's
    // bounds.
    if (Square.isEmpty() || Radius <= 0 || From.BoundsRect() != Layer.BoundsRect())
        return {};
    const double C = Radius;
    for (int Y = Square.top(); Y <= Square.bottom(); ++Y) {
        const TColor32* Src = From.ScanLine(Y);
        TColor32* Dst = Layer.ScanLine(Y);
        for (int X = Square.left(); X <= Square.right(); ++X) {
            const double F = std::hypot(X - Centre.x(), Y - Centre.y());
            if (F > C)
                continue;
            // For example, Strength 100 and Radius 10 give alpha 50 halfway to the rim; a Strength
            // above 255 is clipped near the centre.
            const int Edge = std::clamp(int(std::lround(Strength / C * (C - F))), 0, 255);
            // Capping at the source's alpha means transparent source pixels are never painted.
            const int Alpha = std::min<int>(AlphaOf(Src[X]), Edge);
            if (Alpha > 0)
                Dst[X] = BlendPixel((Src[X] & 0x00FFFFFFu) | (TColor32(Alpha) << 24), Dst[X]);
        }
    }
    // The clipped square is returned even when every pixel in it was skipped.
    return Square;
}

} // namespace ka
