#pragma once
// The whole-picture effects of the effect catalogue and the colour
// adjustment, run on a work bitmap in place.
//
// Both are reentrant: no shared random generator, no mutable table, so the
// editor's dialogs, the preview pane's worker and the command line can run
// them on any thread at once.

#include "raster/Bitmap32.h"
#include "raster/EffectMode.h"

#include <cstdint>

namespace ka {

// The parameters of every catalogue effect. Which fields an effect reads is
// listed with the effect; the rest are ignored.
struct TEffectParams {
    int Value = 0; // the one-value dialogs' value, or the first of several
    int Value2 = 0;
    int Value3 = 0;
    int Value4 = 0;
    TColor32 Color = 0xFFFFFFFF;
    int BlendMode = 0; // index into the blend-mode list
    int Direction = 0; // edge bits: 1 left, 2 top, 4 right, 8 bottom
    bool Option = false;
    // Seed of the effects that draw random numbers (noise, torn edges);
    // 0 asks for a fresh seed on every run.
    std::uint32_t Seed = 0;
};

// Applies catalogue effect Mode to Work. Mask is the overlay picture of the
// style effects (may be null otherwise). Returns false, leaving Work alone,
// when Mode is not a whole-picture effect of the catalogue.
bool RunEffect(TBitmap32& Work, TEffectMode Mode, const TEffectParams& Params, const TBitmap32* Mask = nullptr);

// The colour adjustment; each step runs only when its amount is not 0.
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
