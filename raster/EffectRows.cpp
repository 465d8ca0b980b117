/*
 * Maps each pixel's red, green and blue through one 256-entry table in place, keeping alpha; with
 * OnlyVisible, fully transparent pixels skip the mapping.
 */
#include "raster/EffectRows.h"

namespace ka {

void ApplyLevels(TBitmap32& Work, const std::uint8_t (&Levels)[256], bool OnlyVisible)
{
    ForEachPixel(Work, [&](TColor32 C) {
        const TColor32 mapped = (C & 0xFF000000u) | (TColor32(Levels[(C >> 16) & 0xFF]) << 16) |
                                (TColor32(Levels[(C >> 8) & 0xFF]) << 8) | Levels[C & 0xFF];
        return OnlyVisible && (C >> 24) == 0 ? C : mapped;
    });
}

} // namespace ka
