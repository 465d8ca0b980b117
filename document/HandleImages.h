#pragma once
// The small images the overlay and the objects draw their handles with,
// and the stripe pattern of region selections. Colours are 0xAARRGGBB.

#include "raster/Bitmap32.h"

namespace ka {

// Size x Size pixels of Color, the outermost pixels black.
TBitmap32 MakeFramedHandle(int Size, TColor32 Color);
// 7 x 7, transparent: an anti-aliased disc of Color with a black outline.
TBitmap32 MakeRoundHandle(TColor32 Color);
// 9 x 9, transparent: an anti-aliased diamond of Color with a black outline.
TBitmap32 MakeDiamondHandle(TColor32 Color);
// 15 x 7, transparent: a blue double-headed arrow pointing left and right.
TBitmap32 MakeHorzArrowHandle();
// 7 x 15: MakeHorzArrowHandle turned upright.
TBitmap32 MakeVertArrowHandle();
// 8 x 8 opaque diagonal stripes rising to the right: four black and four
// white pixels per row, each row shifted one pixel left of the row above.
TBitmap32 MakeStripeBrush();

} // namespace ka
