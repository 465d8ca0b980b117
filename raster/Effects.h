#pragma once
// The whole-picture effects of the effect catalogue and the colour
// adjustment, run on a work bitmap in place.
//
// Both are reentrant: no shared random generator, no mutable table, so the
// editor's dialogs, the preview pane's worker and the command line can run
// them on any thread at once.

#include "raster/BlendModes.h"
#include "raster/Bitmap32.h"
#include "raster/EffectMode.h"

#include <cstdint>

namespace ka {

// The parameters of every catalogue effect; the fields an effect reads are
// listed below, the rest are ignored. Values outside an effect's range
// (raster/EffectCatalogue.cpp) act as the nearest end of the range.
//
//   emBlur            Value radius 1..80
//   emSharpen         Value passes 1..5
//   emAddNoise        Value amount 1..100 (noise range 3 x amount), Option monochrome
//   emDenoising       Value threshold 1..50 (window radius 3)
//   emGrayscale, emInvert   nothing
//   emSoften          Value strength 1..10 (window radius strength + 1)
//   emMonochrome      Value intensity 0..100, Value2 hue 0..360
//   emIncreaseLight, emReduceLight   Value 0..100
//   emLomo            Value dark range 10..100, Value2 noise, Value3 contrast
//                     (0..100), Value4 hue 0..360
//   emGlow            Value range 5..100, Value2 intensity 0..100, Color
//   emOldPhoto        Value level, Value2 noise (0..100)
//   emFade            Value size 0..400, Direction
//   emTorn            Value size 5..15, Direction, Option jagged
//   emBevel           Value size 0..100, Direction
//   emColdBlue, emColdGreen, emWarmRed, emWarmYellow, emYellowing,
//   emFreeze          Value 0..100
//   emElegant         Value intensity, Value2 saturation (0..100)
//   emAttemper        Value -100..100
//   emBlendMode       Value opacity 0..100, Color, BlendMode 0..27
//   emStyle*          Value 0..100, and the overlay picture Mask
// Direction holds edge bits: 1 left, 2 top, 4 right, 8 bottom.
struct TEffectParams {
    int Value = 0; // the one-value dialogs' value, or the first of several
    int Value2 = 0;
    int Value3 = 0;
    int Value4 = 0;
    TColor32 Color = 0xFFFFFFFF; // only R, G and B are used
    int BlendMode = 0;           // TBlendMode's ordinal
    int Direction = 0;           // edge bits: 1 left, 2 top, 4 right, 8 bottom
    bool Option = false;
    // Seed of the effects that draw random numbers (noise, torn edges);
    // 0 asks for a fresh seed on every run.
    std::uint32_t Seed = 0;
    // X of the "Custom BlendMap" blend mode; without one that mode draws
    // like "Normal".
    const TBlendMap* CustomBlendMap = nullptr;
};

// Applies catalogue effect Mode to Work. Mask is the overlay picture of the
// style effects (may be null otherwise); a style effect without one leaves
// Work alone. Returns false, leaving Work alone, when Mode is not a
// whole-picture effect of the catalogue (emColorAdjust runs through
// AdjustImage).
bool RunEffect(TBitmap32& Work, TEffectMode Mode, const TEffectParams& Params, const TBitmap32* Mask = nullptr);

// The colour adjustment; each step runs only when its amount is not 0, in
// this order: brightness, contrast, hue and saturation, lightness, colour
// balance of the midtones.
struct TAdjustParams {
    int Brightness = 0; // -100..100
    int Contrast = 0;   // -100..100
    int Lightness = 0;  // -100..100
    int Saturation = 0; // -180..180
    int Hue = 0;        // -180..180
    int BalanceRed = 0; // cyan..red, -100..100
    int BalanceGreen = 0; // magenta..green
    int BalanceBlue = 0;  // yellow..blue
    bool PreserveLuminosity = true;
};
void AdjustImage(TBitmap32& Work, const TAdjustParams& Params);

} // namespace ka
