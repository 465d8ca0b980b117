#pragma once
// The colour test of the fill tool and the magic wand, and the pixels they
// reach: 4-connected from a seed, or every matching pixel of the picture.

#include "raster/Bitmap32.h"

#include <QtCore/QPoint>

#include <functional>
#include <optional>
#include <vector>

namespace ka {

// Tolerance 0: the same 32-bit value, alpha included. Otherwise alpha is
// ignored and each of |dR|, |dG|, |dB|, |dR - dG|, |dR - dB| and |dG - dB|
// must be at most Tolerance: a change of brightness counts less than a
// change of hue.
bool ColorWithinTolerance(TColor32 C, TColor32 Seed, int Tolerance);

// Called for every run of pixels a fill reaches: row Y, columns Left to
// Right - 1. Each pixel is reported once; runs come in no set order.
using TFillRunFn = std::function<void(int Y, int Left, int Right)>;

// A span fill from Seed over the 4-connected pixels matching the seed's
// colour within Tolerance (diagonal neighbours do not connect). With Fill,
// the reached pixels take that colour, alpha included; without it Bitmap
// is left as it is. Time grows with the pixels reached, memory with the
// runs waiting to be scanned (about the height of the area), plus one bit
// a pixel only when the fill colour would itself pass the colour test (or
// nothing is written), so that a pixel is never taken twice. Nothing
// happens for a seed outside the bitmap.
void SpanFill(TBitmap32& Bitmap, QPoint Seed, int Tolerance, std::optional<TColor32> Fill, const TFillRunFn& OnRun = {});

// The pixels of Bitmap matching its pixel at Seed within Tolerance, in row
// order (top to bottom, left to right): with Continuous those 4-connected
// to Seed, else every matching pixel. Nothing for a seed outside.
std::vector<QPoint> MatchingPixels(const TBitmap32& Bitmap, QPoint Seed, int Tolerance, bool Continuous);

} // namespace ka
