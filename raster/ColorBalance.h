#pragma once
// Colour balance of the midtones: each of R, G and B is pushed towards one
// of its two opposite colours (cyan-red, magenta-green, yellow-blue),
// strongest in the middle greys and not at all in black or white.
//
// A channel at level v moves by Amount x w(v), Amount -100..100, with the
// midtone weight w(v) = 0.667 x (1 - ((v - 127) / 127)^2) (at most 0 below
// 0): a parabola that is 0 at black and white and two thirds at middle
// grey. With PreserveLuminosity the result is brought back to the
// lightness (HSL) the pixel had, so only its colour changes.

#include "raster/Bitmap32.h"

namespace ka {

struct TColorBalance {
    int CyanRed = 0;
    int MagentaGreen = 0;
    int YellowBlue = 0;
    bool PreserveLuminosity = true;

    bool IsIdentity() const { return CyanRed == 0 && MagentaGreen == 0 && YellowBlue == 0; }
};

void ApplyColorBalance(TBitmap32& Work, const TColorBalance& Balance);

} // namespace ka
