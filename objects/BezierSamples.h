#pragma once
// Sampling a cubic Bezier segment to whole pixels, the form in which the
// curved kinds hit-test and measure their curves.

#include "common/KaGeometry.h"

#include <array>
#include <vector>

namespace ka {

// Samples of B(t) = (1-t)^3 P0 + 3t(1-t)^2 P1 + 3t^2(1-t) P2 + t^3 P3,
// rounded: at t = i/100 (101 samples); when the larger side n of their
// bounds exceeds 101, at t = i/n instead (n + 1 samples, about one per
// pixel). n is capped at MaxSpan so that a huge curve from a damaged file
// cannot take unbounded memory.
std::vector<TPoint> SampleCubicBezier(const std::array<TPoint, 4>& P, int MaxSpan);

} // namespace ka
