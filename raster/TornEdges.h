#pragma once
// Torn edges: along each chosen edge (bits 1 left, 2 top, 4 right, 8
// bottom) a random line cuts the picture away to a depth of up to Depth
// pixels, different on every run unless a seed is given.
//
// The line starts at depth rand(a) (a = Depth, at most the picture's extent
// across that edge) and each step advances 3 + rand(a + 5) pixels to a new
// depth rand(a). A step is drawn again when its depth equals the previous
// one, or, plain, when the change exceeds a div 2 - 1, or, Jagged, when the
// change is smaller than the advance - 2. Shallow bands cannot always meet
// these rules (a depth of 1 has only one depth to offer), so after a few
// tries the last draw stands. Between the line and the edge the picture
// becomes transparent white; in every line across the band the first
// visible pixel from the edge gets half its alpha, softening the cut.

#include "raster/Bitmap32.h"

#include <cstdint>

namespace ka {

void TornEdges(TBitmap32& Work, int Depth, int Edges, bool Jagged, std::uint32_t Seed);

} // namespace ka
