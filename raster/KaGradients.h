#pragma once
// Gradient descriptions as tables keep them: three "/"-separated lists of
// colours (0x00BBGGRR numbers, or "ForeColor" / "BackColor"), opacities in
// per cent and positions from 0 to 1.

#include "raster/Bitmap32.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <vector>

struct TGradientStops {
    std::vector<float> Positions;
    std::vector<TColor32> Colors;
};

namespace ka {

// The stops of a description. A stop is added at 0 when the first position
// is not exactly "0" and at 1 when the last is not exactly "1", repeating
// the first and last colour. Alpha = Opacity / 255 x the stop's opacity.
// A damaged description (fewer opacities or positions than colours) reads
// 100 % and evenly spread positions for the missing ones.
TGradientStops BuildGradientStops(const QString& PositionList, const QString& OpacityList, const QString& ColorList,
                                  TColor32 BackColor, TColor32 ForeColor, int Opacity);

// Fills Rect of the bitmap with a linear gradient through the stops:
// Mode 0 left to right, otherwise top to bottom.
void PaintGradientSwatch(TBitmap32& Bitmap, const QRect& Rect, const TGradientStops& Stops, int Mode);

} // namespace ka
