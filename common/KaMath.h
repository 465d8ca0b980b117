#pragma once
// Rounding used wherever a computed number becomes an integer: to the nearest
// integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). qRound and
// std::round round halves away from zero and must not be used for this.

#include <cmath>
#include <cstdint>

namespace ka {

inline int RoundToInt(double v)
{
    // nearbyint follows the current rounding mode, which the program never
    // changes from round-to-nearest-even.
    return static_cast<int>(std::nearbyint(v));
}

inline std::int64_t RoundToInt64(double v)
{
    return static_cast<std::int64_t>(std::nearbyint(v));
}

// Integer division of possibly negative values, rounding towards minus infinity.
inline int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace ka
