#pragma once
// Pieces shared by the effect stages (KaObjectEffects*.cpp); not for use
// elsewhere.

#include "raster/KaObjectEffects.h"

namespace ka {

// A bitmap of Frame.RotateRect grown by Margin on every side, cleared to
// Background, with the object painted into it in DrawMode2 so that the
// centre of its SRect lands on the centre of the bitmap (offset rounded,
// halves to even). Empty when that size is empty or larger than the picture
// limit: a damaged row must not claim gigabytes.
TBitmap32 PaintCentred(const TEffectFrame& Frame, int Margin, TColor32 Background, int DrawMode2,
                       const TPaintObject& Paint);

// Drawn blended (merge) under MasterAlpha, clamped to 0..255.
void PrepareForBlending(TBitmap32& Bitmap, int MasterAlpha);

} // namespace ka
