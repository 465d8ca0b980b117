/*
 * Redacts a region in one of two ways: through MosaicBlocks, with the block size raised to at
 * least MinRedactBlock and alpha averaged, or by filling each row run of the region with one
 * colour.
 */
#include "raster/Redaction.h"

#include "raster/BlockMosaic.h"
#include "raster/PixelRegion.h"

#include <algorithm>

namespace ka {

void RedactPixels(TBitmap32& Bmp, const TPixelRegion& Area, const TRedactParams& Params)
{
    if (Params.Style == TRedactStyle::Mosaic) {
        TMosaicOptions Options;
        Options.Block = std::max(Params.Block, MinRedactBlock);
        Options.AverageAlpha = true;
        MosaicBlocks(Bmp, Options, &Area);
        return;
    }
    const TColor32 Cover = Params.Color | 0xFF000000u;
    const int W = Bmp.Width();
    TColor32* Bits = Bmp.Bits();
    // Each run fills columns L up to but not including R on row Y; the row offset is computed in
    // qsizetype, so it cannot overflow int on large bitmaps.
    ForEachRowRun(Area, Bmp.BoundsRect(), [&](int Y, int L, int R) {
        std::fill(Bits + qsizetype(Y) * W + L, Bits + qsizetype(Y) * W + R, Cover);
    });
}

} // namespace ka
