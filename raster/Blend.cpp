/*
 * Implements the blend and merge formulas of Blend.h and the row loops built on them. Each row
 * function passes CombineLoop a lambda that gives the foreground colour and master alpha for index
 * i. CombineLoop picks the formula once per row, outside the loop.
 */
#include "raster/Blend.h"

#include "raster/PixelMath.h"

#include <algorithm>

namespace ka {

namespace {

inline TColor32 Blend(TColor32 F, TColor32 B, std::uint32_t M)
{
    // Example: alpha 128 under M 255 gives f 128 and g 127, so a red channel of 255 over 0 becomes
    // 255 * 128 / 255 = 128.
    const std::uint32_t f = Div255((F >> 24) * M);
    const std::uint32_t g = 255 - f;
    const std::uint32_t r = Div255(((F >> 16) & 0xFF) * f + ((B >> 16) & 0xFF) * g);
    const std::uint32_t gr = Div255(((F >> 8) & 0xFF) * f + ((B >> 8) & 0xFF) * g);
    const std::uint32_t b = Div255((F & 0xFF) * f + (B & 0xFF) * g);
    return (B & 0xFF000000u) | (r << 16) | (gr << 8) | b;
}

inline TColor32 Merge(TColor32 F, TColor32 B, std::uint32_t M)
{
    const std::uint32_t f = Div255((F >> 24) * M);
    const std::uint32_t fw = f * 255;           // foreground weight * 255
    const std::uint32_t bw = (B >> 24) * (255 - f); // background weight * 255
    // The result's alpha times 255; zero only when both are transparent.
    const float den = float(std::max(fw + bw, 1u));
    const std::uint32_t r = RoundToIntFast(float(((F >> 16) & 0xFF) * fw + ((B >> 16) & 0xFF) * bw) / den);
    const std::uint32_t g = RoundToIntFast(float(((F >> 8) & 0xFF) * fw + ((B >> 8) & 0xFF) * bw) / den);
    const std::uint32_t b = RoundToIntFast(float((F & 0xFF) * fw + (B & 0xFF) * bw) / den);
    const TColor32 merged = PackColor(Div255(fw + bw), r, g, b);
    // Selected with a mask rather than a branch, so the loops vectorise.
    const TColor32 keepB = 0u - TColor32(f == 0);
    return (B & keepB) | (merged & ~keepB);
}

template <class TSource>
inline void CombineLoop(TSource Source, TColor32* Dst, int Count, TCombineMode Mode)
{
    // Any mode other than cmMerge blends.
    if (Mode == TCombineMode::cmMerge) {
        for (int i = 0; i < Count; ++i) {
            const auto [f, m] = Source(i);
            Dst[i] = Merge(f, Dst[i], m);
        }
    } else {
        for (int i = 0; i < Count; ++i) {
            const auto [f, m] = Source(i);
            Dst[i] = Blend(f, Dst[i], m);
        }
    }
}

struct TColorAndMaster {
    TColor32 Color;
    std::uint32_t Master;
};

} // namespace

TColor32 BlendPixel(TColor32 F, TColor32 B, std::uint8_t M)
{
    return Blend(F, B, M);
}

TColor32 MergePixel(TColor32 F, TColor32 B, std::uint8_t M)
{
    return Merge(F, B, M);
}

TColor32 CombinePixel(TColor32 F, TColor32 B, std::uint8_t M, TCombineMode Mode)
{
    return Mode == TCombineMode::cmMerge ? Merge(F, B, M) : Blend(F, B, M);
}

KA_VECTOR_CLONES void CombineRow(const TColor32* Src, TColor32* Dst, int Count, std::uint8_t M, TCombineMode Mode)
{
    CombineLoop([=](int i) { return TColorAndMaster{Src[i], M}; }, Dst, Count, Mode);
}

KA_VECTOR_CLONES void CombineColorRow(TColor32 Color, TColor32* Dst, int Count, TCombineMode Mode)
{
    CombineLoop([=](int) { return TColorAndMaster{Color, 255}; }, Dst, Count, Mode);
}

KA_VECTOR_CLONES void CombineCoverageRow(TColor32 Color, const std::uint8_t* Coverage, TColor32* Dst, int Count,
                                         TCombineMode Mode)
{
    CombineLoop([=](int i) { return TColorAndMaster{Color, Coverage[i]}; }, Dst, Count, Mode);
}

} // namespace ka
