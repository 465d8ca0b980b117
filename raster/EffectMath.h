#pragma once
// Integer helpers of the effect filters: dialog percentages become 8-bit
// levels without going through floating point, where 50 x 2.55 would come
// out as 127.4999... and round down.

#include <cstdint>
#include <cstdlib>

namespace ka {

// N / D rounded to the nearest integer, halves to even (the program's one
// rounding rule), for N >= 0 and D > 0.
constexpr std::int64_t RoundDiv(std::int64_t N, std::int64_t D)
{
    const std::int64_t q = N / D, r2 = 2 * (N % D);
    return (r2 > D || (r2 == D && (q & 1))) ? q + 1 : q;
}

// The same for a numerator of either sign: the rounding is symmetric about 0.
constexpr int RoundDivSigned(std::int64_t N, std::int64_t D)
{
    return N < 0 ? -int(RoundDiv(-N, D)) : int(RoundDiv(N, D));
}

// round(V x 2.55): a percentage as a level 0..255 (of either sign).
constexpr int PercentToLevel(int V)
{
    return RoundDivSigned(std::int64_t(V) * 255, 100);
}

// N / 256 truncated towards zero: the step of the blend overlay, so that a
// move down by some amount is exactly as large as the same move up.
constexpr int TruncDiv256(int N)
{
    return N < 0 ? -((-N) >> 8) : N >> 8;
}

constexpr int ClampLevel(int V)
{
    return V < 0 ? 0 : (V > 255 ? 255 : V);
}

} // namespace ka
