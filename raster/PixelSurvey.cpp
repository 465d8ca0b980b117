/*
 * Reports whether a bitmap is fully opaque and grey; each band of rows from ParallelRows is
 * reduced locally, then merged into atomic AND and OR results.
 */
#include "raster/PixelSurvey.h"

#include "raster/ParallelRows.h"

#include <atomic>

namespace ka {

TPixelSurvey SurveyPixels(const TBitmap32& Bitmap, bool IgnoreAlpha)
{
    const TColor32 alphaMask = IgnoreAlpha ? 0xFF000000 : 0;
    std::atomic<TColor32> allAnd{0xFFFFFFFF}, colourBits{0};
    // A reduction in plain loops, which the compiler vectorises.
    ParallelRows(Bitmap.Height(), [&](int Y0, int Y1) {
        TColor32 andAll = 0xFFFFFFFF, colour = 0;
        for (int y = Y0; y < Y1; ++y) {
            const TColor32* row = Bitmap.ScanLine(y);
            for (int x = 0; x < Bitmap.Width(); ++x) {
                const TColor32 c = row[x] | alphaMask;
                andAll &= c;
                // The low bytes of the two XORs are red^blue and green^blue, both zero exactly
                // when the three channels match.
                colour |= ((c >> 16) ^ c) | ((c >> 8) ^ c);
            }
        }
        allAnd.fetch_and(andAll);
        colourBits.fetch_or(colour & 0xFF);
    }, Bitmap.Width());
    return {(allAnd.load() >> 24) == 0xFF, colourBits.load() == 0};
}

} // namespace ka
