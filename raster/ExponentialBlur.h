#pragma once
// The exponential blur: a Gaussian-like blur by recursive filtering, whose
// cost per pixel does not grow with the radius (small radii, where a direct
// convolution with the same response is cheaper, take that). Feathering, effects, brushes
// and previews all blur through these two functions.
//
// Radius is twice the standard deviation of the Gaussian it approximates:
// a pixel's weight has fallen to about an eighth at Radius pixels and to
// almost nothing at twice that. Radius <= 0 changes nothing; radii above
// 500 blur as 500. Outside the picture its edge pixels count as repeated,
// so a constant picture stays constant and nothing fades in from the
// border.

#include "raster/Bitmap32.h"

#include <QtCore/QtGlobal>

#include <cstdint>

namespace ka {

// Radii up to this one are blurred by direct convolution with the recursive
// filter's response cut at three standard deviations, which is faster
// there; larger ones by the recursion itself. Both give the same picture
// within a level.
inline constexpr float MaxDirectBlurRadius = 8;

// Blurs colour and alpha. The sums run over premultiplied values, so
// transparent pixels add no colour: red next to transparency stays red and
// only its alpha fades. Pixels that end fully transparent keep their colour
// (transparent white stays transparent white). The picture is filtered in
// place, along columns and then rows, rounding to 8 bits in between; results
// are within a level of exact filtering.
void ExponentialBlur(TBitmap32& Bitmap, float Radius);

// Blurs one 8-bit channel: Width x Height values, rows Stride (>= Width)
// bytes apart (a selection mask, or a QImage::Format_Alpha8 or
// Format_Grayscale8).
void ExponentialBlur(std::uint8_t* Mask, int Width, int Height, qsizetype Stride, float Radius);

} // namespace ka
