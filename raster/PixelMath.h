#pragma once
// Small per-pixel helpers shared by the pixel loops of this folder. All of
// them are branch-free arithmetic so that loops calling them vectorise.

#include "common/Color32.h"

#include <cstdint>

// Marks a hot pixel loop to be compiled for wider vector units too (AVX2,
// AVX-512) besides the baseline; the loader picks the best once, on the
// processor the program runs on. Results are the same on every path, since
// this folder is built without fused multiply-adds (raster/CMakeLists.txt).
// Clang cannot clone function templates: its builds (the fuzzing ones) take
// the default path only.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define KA_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define KA_VECTOR_CLONES
#endif

namespace ka {

// Nearest integer of 0 <= V < 2^22, halves to even: the same result as
// RoundToInt, but plain float arithmetic the compiler can vectorise
// (adding 2^23 pushes the fraction out under the default rounding mode).
inline int RoundToIntFast(float V)
{
    return int((V + 8388608.0f) - 8388608.0f);
}

// Round(V / 255) for 0 <= V <= 255 * 255 + 127; V / 255 never ends in an
// exact half, so there is no tie to break.
inline std::uint32_t Div255(std::uint32_t V)
{
    V += 128;
    return (V + (V >> 8)) >> 8;
}

inline float ClampChannel(float V)
{
    V = V < 0.0f ? 0.0f : V;
    return V > 255.0f ? 255.0f : V;
}

// 0..255 float to a channel, clamped.
inline std::uint32_t ChannelFromFloat(float V)
{
    return std::uint32_t(RoundToIntFast(ClampChannel(V)));
}

inline TColor32 PackColor(std::uint32_t A, std::uint32_t R, std::uint32_t G, std::uint32_t B)
{
    return (A << 24) | (R << 16) | (G << 8) | B;
}

} // namespace ka
