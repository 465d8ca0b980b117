#pragma once
// The gradient tool's colour ramp laid over a picture.

#include "raster/Bitmap32.h"
#include "raster/KaGradients.h"

#include <QtCore/QPoint>

namespace ka {

// The ramps of the gradient tool (mode 2 has none).
enum TGradientFillMode { gfLinear = 0, gfRadial = 1, gfReflected = 3, gfDiamond = 4 };

// Lays the gradient from Start to End (picture positions) over every
// pixel of Bitmap, source over destination; Bitmap's top-left pixel lies
// at Origin of the picture. With G = |End - Start|, the ramp's position t
// at a pixel is, by mode: linear, its projection on Start -> End (0 at
// Start, 1 at End); reflected, the absolute projection; radial, distance
// from Start / G; diamond, (|u| + |v|) / G with u, v its offsets along and
// across Start -> End. Beyond 0 and 1 the end colours continue. False, and
// nothing painted, for another mode or when End is Start (no direction).
bool PaintGradientFill(TBitmap32& Bitmap, QPoint Origin, QPoint Start, QPoint End, int Mode,
                       const TGradientStops& Stops);

} // namespace ka
