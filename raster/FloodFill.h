#pragma once
// The colour test of the fill tool and the magic wand, and the pixels they
// reach: 4-connected from a seed, or every matching pixel of the picture.

#include "raster/Bitmap32.h"

#include <QtCore/QPoint>

#include <vector>

namespace ka {

// Tolerance 0: the same 32-bit value, alpha included. Otherwise alpha is
// ignored and each of |dR|, |dG|, |dB|, |dR - dG|, |dR - dB| and |dG - dB|
// must be at most Tolerance: a change of brightness counts less than a
// change of hue.
bool ColorWithinTolerance(TColor32 C, TColor32 Seed, int Tolerance);

// The pixels of Bitmap matching its pixel at Seed within Tolerance, in row
// order (top to bottom, left to right): with Continuous those 4-connected
// to Seed, else every matching pixel. Nothing for a seed outside.
std::vector<QPoint> MatchingPixels(const TBitmap32& Bitmap, QPoint Seed, int Tolerance, bool Continuous);

} // namespace ka
