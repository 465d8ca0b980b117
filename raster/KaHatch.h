#pragma once
// Hatch patterns: two-colour 8 x 8 tiles that fill objects in hatch mode.
//
// The 53 patterns keep the numbers of the classic hatch-style list:
// 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal,
// 4 cross, 5 diagonal cross, 6..17 dots of 5 to 90 per cent, 18 light
// downward diagonal ... 52 solid diamond (names in KaHatch.cpp).

#include "raster/KaPainter.h"

#include <array>
#include <cstdint>
#include <optional>

// Rows[y] has bit (7 - x) set where pixel (x, y) takes the line colour.
using THatchTile = std::array<std::uint8_t, 8>;

namespace ka {

constexpr int HatchPatternCount = 53;

// The pattern an object's hatch mode stands for: modes 0..9 are the first
// ten patterns; from 10 on the dot densities are skipped (10 is the light
// downward diagonal, 18).
int HatchPatternOfMode(int HatchMode);

// The tile of a pattern; none for a number outside 0 .. HatchPatternCount - 1.
std::optional<THatchTile> HatchTile(int Pattern);

// A fill with Tile repeated from the target's pixel (0, 0), Fore where its
// bits are set and Back elsewhere, both fully opaque. The tile stays on the
// pixel grid when the drawing is rotated, so its lines stay crisp.
TFillSource HatchSource(const THatchTile& Tile, TColor32 Fore, TColor32 Back);

} // namespace ka
