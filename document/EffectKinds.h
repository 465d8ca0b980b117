#pragma once
// How the effects of the catalogue are launched: which target they accept,
// which need the overlay picture of their catalogue row, which ask before
// running on a large picture and which run without a dialog.

#include "raster/EffectMode.h"

#include <cstdint>

namespace ka {

// Pictures above this many pixels make the slow effects ask first.
inline constexpr std::int64_t LargeEffectPixels = 8'000'000;

// Rotate, skew and transform: they act on the whole working picture, never
// on a selection or its lifted pixels.
inline bool IsGeometryEffect(TEffectMode Mode)
{
    return Mode == TEffectMode::emRotate || Mode == TEffectMode::emSkew || Mode == TEffectMode::emTransform;
}

// The whole-picture effects of the catalogue, colour adjustment included.
inline bool IsCatalogueEffect(TEffectMode Mode)
{
    return Mode >= TEffectMode::emBlur && Mode <= TEffectMode::emStyleHeart;
}

// The style effects lay their catalogue row's picture over the work.
inline bool NeedsOverlayPicture(TEffectMode Mode)
{
    return Mode >= TEffectMode::emStyleSunshine && Mode <= TEffectMode::emStyleHeart;
}

// Blur, sharpen, denoise, soften and the colour temperatures are slow on
// large pictures.
inline bool AsksBeforeLargePicture(TEffectMode Mode)
{
    switch (Mode) {
    case TEffectMode::emBlur:
    case TEffectMode::emSharpen:
    case TEffectMode::emDenoising:
    case TEffectMode::emSoften:
    case TEffectMode::emColdBlue:
    case TEffectMode::emColdGreen:
    case TEffectMode::emWarmRed:
    case TEffectMode::emWarmYellow:
        return true;
    default:
        return false;
    }
}

// The effects whose Value is a length in pixels (the blur's radius, the
// size of fade and bevel): a preview computed on a reduced copy scales it
// with the copy, so that it looks like the full result.
inline bool ValueIsPixelLength(TEffectMode Mode)
{
    return Mode == TEffectMode::emBlur || Mode == TEffectMode::emFade || Mode == TEffectMode::emBevel;
}

// Grayscale and invert have nothing to choose: they run at once.
inline bool RunsAtOnce(TEffectMode Mode)
{
    return Mode == TEffectMode::emGrayscale || Mode == TEffectMode::emInvert;
}

} // namespace ka
