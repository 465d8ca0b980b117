/*
 * Runs one catalogue effect or the colour adjustment on a work bitmap in place. RunEffect looks
 * the mode up, clamps the fields it reads to the catalogue ranges, then dispatches through a
 * switch. Most effects chain overlays of one colour, or build a layer (a gray copy, a vignette, a
 * glow frame, a stretched mask) and blend it back over Work. Layers must match Work's size, since
 * they are read row by row against it.
 */
#include "raster/Effects.h"

#include "raster/Blend.h"
#include "raster/ColorBalance.h"
#include "raster/EdgeFilters.h"
#include "raster/EffectCatalogue.h"
#include "raster/EffectMath.h"
#include "raster/EffectRows.h"
#include "raster/ExponentialBlur.h"
#include "raster/Hsl.h"
#include "raster/PixelFilters.h"
#include "raster/PixelMath.h"
#include "raster/Resample.h"
#include "raster/Sharpen.h"
#include "raster/TornEdges.h"
#include "raster/WindowFilters.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ka {

namespace {

constexpr TColor32 White = 0xFFFFFFFF, Black = 0xFF000000;

// Only the top byte changes. With an in-range Alpha, C 0x80FF0000 and Alpha 64 give 0x40FF0000.
inline TColor32 WithAlpha(TColor32 C, int Alpha)
{
    return (C & 0x00FFFFFFu) | (TColor32(ClampLevel(Alpha)) << 24);
}

// Overlays colour C with Mode at alpha Alpha.
void OverlayAt(TBitmap32& Work, TColor32 C, TBlendMode Mode, int Alpha)
{
    OverlayColor(Work, WithAlpha(C, Alpha), Mode);
}

// Grays a copy, so the caller still has the coloured Work to blend the gray layer against.
TBitmap32 GrayCopy(const TBitmap32& Work)
{
    TBitmap32 gray = Work;
    Grayscale(gray);
    return gray;
}

// Layer with every pixel's alpha set to Alpha.
TBitmap32 AtAlpha(TBitmap32 Layer, int Alpha)
{
    // Layer arrives by value, and ForEachPixel unshares it before writing, so the caller's bitmap
    // keeps its alphas.
    ForEachPixel(Layer, [Alpha](TColor32 C) { return WithAlpha(C, Alpha); });
    return Layer;
}

// Layer blended normally over Work, Work keeping its alpha.
void BlendOver(TBitmap32& Work, const TBitmap32& Layer)
{
    // Layer's row Y is read for every row of Work, so Layer must be at least as large as Work.
    ForEachRow(Work, [&](int Y, TColor32* Row, int Width) {
        CombineRow(Layer.ScanLine(Y), Row, Width, 255, TCombineMode::cmBlend);
    });
}

// The cold and warm tints.
void Tint(TBitmap32& Work, double Hue, int Amount)
{
    // The picture is softened, given more contrast and fully desaturated before the hue overlay,
    // so the tint colours a gray image. Amount goes in unscaled as the overlay alpha: 100 gives
    // alpha 100 of 255.
    Soften(Work, 4);
    Contrast(Work, 60);
    HueSaturation(Work, 0, -100);
    OverlayAt(Work, HslColor(Hue), TBlendMode::bmOverlay, Amount);
    Brightness(Work, -20);
    OverlayAt(Work, White, TBlendMode::bmSoftLight, 166);
}

void Lomo(TBitmap32& Work, const TEffectParams& P)
{
    AddNoise(Work, P.Value2, true, P.Seed);
    OverlayAt(Work, 0xFF7F7F7F, TBlendMode::bmFreeze, PercentToLevel(P.Value3));
    OverlayAt(Work, HslColor(P.Value4), TBlendMode::bmSoftLight, 60);
    // The black layer gets its alphas from VignetteAlpha with the dark range P.Value before
    // darkening Work.
    TBitmap32 dark(Work.Width(), Work.Height(), Black);
    VignetteAlpha(dark, P.Value);
    OverlayBitmap(Work, dark, TBlendMode::bmDarken);
}

void Glow(TBitmap32& Work, const TEffectParams& P)
{
    TBitmap32 layer(Work.Width(), Work.Height(), WithAlpha(P.Color, 255));
    GlowFrameAlpha(layer, P.Value, P.Value2);
    // Each glow alpha is multiplied by the picture's alpha at that pixel. A layer alpha of 200
    // over a picture alpha of 128 gives about 100, so transparent parts of the picture get no
    // glow.
    ForEachRow(layer, [&](int Y, TColor32* Row, int Width) {
        // Work is read through const, so building the layer asks for no write access to it.
        const TColor32* work = std::as_const(Work).ScanLine(Y);
        for (int x = 0; x < Width; ++x)
            Row[x] = (Row[x] & 0x00FFFFFFu) | (Div255((Row[x] >> 24) * (work[x] >> 24)) << 24);
    });
    BlendOver(Work, layer);
}

void OldPhoto(TBitmap32& Work, const TEffectParams& P)
{
    TBitmap32 layer = GrayCopy(Work);
    OverlayAt(layer, HslColor(30), TBlendMode::bmSoftLight, 255);
    // The copy's alphas are the work's: scaling them gives level x alpha / 255.
    ScaleAlpha(layer, std::uint8_t(PercentToLevel(P.Value)));
    // Noise goes into the layer only, so it reaches Work weighted by the layer's scaled alphas.
    AddNoise(layer, P.Value2, true, P.Seed);
    BlendOver(Work, layer);
}

void Elegant(TBitmap32& Work, const TEffectParams& P)
{
    // The gray copy is taken before Work is desaturated. A Value2 of 100 passes 0 to
    // HueSaturation, and 0 passes -100.
    const TBitmap32 gray = GrayCopy(Work);
    HueSaturation(Work, 0, P.Value2 - 100);
    OverlayBitmap(Work, AtAlpha(gray, PercentToLevel(P.Value)), TBlendMode::bmOverlay);
}

void Style(TBitmap32& Work, TEffectMode Mode, int Value, const TBitmap32* Mask)
{
    // Without a usable mask the style effects leave Work untouched, yet RunEffect still returns
    // true.
    if (!Mask || Mask->Empty())
        return;
    if (Mode == TEffectMode::emStyleSnow) {
        ExponentialBlur(Work, 2);
        Brightness(Work, -30);
        HueSaturation(Work, 0, -50);
    }
    // Sunshine reflects, star uses soft light, and every other mode reaching here screens.
    const TBlendMode blend = Mode == TEffectMode::emStyleSunshine ? TBlendMode::bmReflect
                           : Mode == TEffectMode::emStyleStar    ? TBlendMode::bmSoftLight
                                                                 : TBlendMode::bmScreen;
    TBitmap32 layer;
    // The mask is stretched to Work's size on each call with the draft resampler.
    StretchBitmap(*Mask, layer, Work.Width(), Work.Height(), TResampler::Draft);
    // The picture's own transparency is kept: its alphas are scaled, not set.
    OverlayBitmap(Work, layer, blend, std::uint8_t(PercentToLevel(Value)));
}

// Params with every value the effect reads brought into its range.
TEffectParams InRange(const TEffectInfo& Info, TEffectParams Params)
{
    // Only the fields the catalogue lists are clamped. With a range of 1..80, Value 0 becomes 1
    // and 200 becomes 80.
    for (const TEffectParam& p : Info.Params)
        SetFieldValue(Params, p.Field, std::clamp(FieldValue(Params, p.Field), p.Min, p.Max));
    return Params;
}

} // namespace

bool RunEffect(TBitmap32& Work, TEffectMode Mode, const TEffectParams& Params, const TBitmap32* Mask)
{
    const TEffectInfo* info = FindEffect(Mode);
    // An unknown mode is reported before the empty check, so it returns false even for an empty
    // bitmap.
    if (!info)
        return false;
    // An empty picture counts as done.
    if (Work.Empty())
        return true;
    const TEffectParams p = InRange(*info, Params);
    using M = TEffectMode;
    switch (Mode) {
    case M::emBlur: ExponentialBlur(Work, float(p.Value)); break;
    case M::emSharpen:
        // Each pass runs SharpenPass again on the previous result, so strength grows with Value.
        for (int pass = 0; pass < p.Value; ++pass)
            SharpenPass(Work);
        break;
    case M::emAddNoise: AddNoise(Work, 3 * p.Value, p.Option, p.Seed); break;
    case M::emDenoising: Denoise(Work, 3, p.Value); break;
    case M::emGrayscale: Grayscale(Work); break;
    case M::emInvert: Invert(Work); break;
    case M::emSoften: Soften(Work, p.Value + 1); break;
    case M::emMonochrome:
        Grayscale(Work);
        OverlayAt(Work, HslColor(p.Value2), TBlendMode::bmSoftLight, PercentToLevel(p.Value));
        break;
    case M::emIncreaseLight: OverlayAt(Work, White, TBlendMode::bmSoftLight, PercentToLevel(p.Value)); break;
    case M::emReduceLight: OverlayAt(Work, Black, TBlendMode::bmSoftLight, PercentToLevel(p.Value)); break;
    case M::emLomo: Lomo(Work, p); break;
    case M::emGlow: Glow(Work, p); break;
    case M::emOldPhoto: OldPhoto(Work, p); break;
    case M::emFade: Fade(Work, p.Value, p.Direction); break;
    case M::emTorn: TornEdges(Work, p.Value, p.Direction, p.Option, p.Seed); break;
    case M::emBevel: Bevel(Work, p.Value, p.Direction); break;
    case M::emColdBlue: Tint(Work, 210, p.Value); break;
    case M::emColdGreen: Tint(Work, 150, p.Value); break;
    case M::emWarmRed: Tint(Work, 10, p.Value); break;
    case M::emWarmYellow: Tint(Work, 50, p.Value); break;
    case M::emYellowing:
        // The sign of Value is dropped: Value 100 gives overlay alpha 175, and Value 4 gives 7.
        OverlayAt(Work, 0xFFFFFF00, TBlendMode::bmColorBurn, int(RoundDiv(std::abs(p.Value) * 7, 4)));
        break;
    case M::emElegant: Elegant(Work, p); break;
    case M::emFreeze:
        OverlayBitmap(Work, AtAlpha(GrayCopy(Work), PercentToLevel(p.Value)), TBlendMode::bmFreeze);
        break;
    case M::emAttemper:
        // The sign picks the warm or the cool colour, and the magnitude alone sets the strength.
        OverlayAt(Work, p.Value > 0 ? Color32(170, 105, 47) : Color32(4, 130, 223), TBlendMode::bmSoftLight,
                  PercentToLevel(std::abs(p.Value)));
        break;
    case M::emBlendMode:
        // BlendMode is cast straight to TBlendMode; CustomBlendMap is passed along for that mode's
        // table.
        OverlayColor(Work, WithAlpha(p.Color, PercentToLevel(p.Value)), TBlendMode(p.BlendMode), p.CustomBlendMap);
        break;
    // Any catalogue mode not listed above reaches Style.
    default: Style(Work, Mode, p.Value, Mask); break;
    }
    return true;
}

void AdjustImage(TBitmap32& Work, const TAdjustParams& Params)
{
    // Contrast is given as a level, while brightness passes unconverted.
    BrightnessContrast(Work, Params.Brightness, PercentToLevel(Params.Contrast));
    HueSaturation(Work, Params.Hue, Params.Saturation);
    Lightness(Work, Params.Lightness);
    ApplyColorBalance(Work, {Params.BalanceRed, Params.BalanceGreen, Params.BalanceBlue, Params.PreserveLuminosity});
}

} // namespace ka
