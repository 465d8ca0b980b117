#pragma once
// Screen text made easy to read for the recogniser: grey, dark text on a
// light ground everywhere (light-on-dark parts of the screen are turned
// over by region), the ground evened out to white, and small text enlarged
// smoothly so that anti-aliased edges stay soft instead of breaking into
// the jagged steps a hard threshold would leave.

#include "raster/Bitmap32.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cstdint>
#include <vector>

namespace ka {

struct TPreparedText {
    std::vector<std::uint8_t> Gray; // Width x Height, rows packed
    int Width = 0;
    int Height = 0;
    // A point (x, y) of Gray is at Origin + (x - Margin, y - Margin) / Scale
    // in the picture.
    double Scale = 1;
    int Margin = 0;
    QPoint Origin;

    QRect ToPicture(const QRect& Prepared) const;
};

// Region (clipped to Picture) prepared for recognition; empty Gray when the
// clipped region is empty.
TPreparedText PrepareScreenText(const TBitmap32& Picture, const QRect& Region);

// The enlargement that brings text lines of the grey picture (dark on white)
// to the height the recogniser reads best; 1 when they are large already.
double TextUpscale(const std::vector<std::uint8_t>& Gray, int Width, int Height);

} // namespace ka
