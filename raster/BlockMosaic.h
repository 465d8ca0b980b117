#pragma once
// Block mosaic: the picture cut into Block x Block squares from the top-left
// corner (partial ones at the right and bottom), each square painted in its
// mean colour. Used by the mosaic brush and by redaction.

#include "raster/Bitmap32.h"

class TPixelRegion;

namespace ka {

struct TMosaicOptions {
    int Block = 8;
    // Translucent pixels are blended over this colour before they count.
    TColor32 Canvas = 0xFFFFFFFF;
    // The block's mean alpha replaces each pixel's alpha too, so a shape
    // drawn in the alpha channel alone cannot be read back.
    bool AverageAlpha = false;
};

// Each block's mean is taken over its pixels with alpha > 0 (inside Area,
// when one is given); a block without any takes the canvas colour. Only
// pixels inside Area change; without Area, the whole bitmap. Alpha is kept
// unless AverageAlpha.
void MosaicBlocks(TBitmap32& Bmp, const TMosaicOptions& Options, const TPixelRegion* Area = nullptr);

} // namespace ka
