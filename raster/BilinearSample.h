#pragma once
// The body of the one bilinear sampler (SampleBilinear, raster/Resample.h),
// inline for the raster folder's own per-pixel loops; everything else calls
// SampleBilinear.

#include "raster/Bitmap32.h"
#include "raster/PixelMath.h"

#include <cmath>
#include <cstdint>

namespace ka {

inline TColor32 StraightFromPremul(float A, float R, float G, float B)
{
    if (A <= 0.0f)
        return 0;
    const float inv = 1.0f / A;
    return PackColor(ChannelFromFloat(A), ChannelFromFloat(R * inv), ChannelFromFloat(G * inv), ChannelFromFloat(B * inv));
}

inline TColor32 BilinearSample(const TBitmap32& Src, float X, float Y)
{
    const float fx0 = std::floor(X);
    const float fy0 = std::floor(Y);
    // Far outside (or not a number): nothing to sample.
    if (!(fx0 >= -1.0f && fy0 >= -1.0f && fx0 < float(Src.Width()) && fy0 < float(Src.Height())))
        return 0;
    const int x0 = int(fx0);
    const int y0 = int(fy0);
    const float fx = X - fx0;
    const float fy = Y - fy0;
    // Four plain values, not an array: an array of them costs a stall where
    // the compiler stores the pixels in pairs and reads them back singly.
    TColor32 c0, c1, c2, c3;
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < Src.Width() && y0 + 1 < Src.Height()) [[likely]] {
        // Inside: the four neighbours straight from the rows.
        const TColor32* Row0 = Src.ScanLine(y0) + x0;
        const TColor32* Row1 = Row0 + Src.Width();
        c0 = Row0[0];
        c1 = Row0[1];
        c2 = Row1[0];
        c3 = Row1[1];
    } else {
        c0 = Src.PixelS(x0, y0);
        c1 = Src.PixelS(x0 + 1, y0);
        c2 = Src.PixelS(x0, y0 + 1);
        c3 = Src.PixelS(x0 + 1, y0 + 1);
    }
    const float w0 = (1 - fx) * (1 - fy), w1 = fx * (1 - fy), w2 = (1 - fx) * fy, w3 = fx * fy;
    const auto Channel = [](TColor32 C, int Shift) { return float((C >> Shift) & 0xFF); };
    if ((c0 & c1 & c2 & c3) >> 24 == 0xFF) {
        // All opaque: weighing by alpha changes nothing, so it is left out,
        // and the channels are mixed in 8.8 fixed point, blue and red in one
        // 64-bit sum 32 bits apart.
        const std::uint32_t ix = std::uint32_t(fx * 256.0f + 0.5f), iy = std::uint32_t(fy * 256.0f + 0.5f);
        const std::uint32_t k0 = (256 - ix) * (256 - iy), k1 = ix * (256 - iy), k2 = (256 - ix) * iy, k3 = ix * iy;
        const auto BlueRed = [](TColor32 C) { return std::uint64_t(C & 0xFF) | (std::uint64_t(C & 0xFF0000) << 16); };
        const std::uint64_t BR = BlueRed(c0) * k0 + BlueRed(c1) * k1 + BlueRed(c2) * k2 + BlueRed(c3) * k3 +
                                 ((std::uint64_t(1) << 47) | (std::uint64_t(1) << 15));
        const std::uint32_t G = ((c0 >> 8) & 0xFF) * k0 + ((c1 >> 8) & 0xFF) * k1 + ((c2 >> 8) & 0xFF) * k2 +
                                ((c3 >> 8) & 0xFF) * k3 + (1u << 15);
        return 0xFF000000u | ((std::uint32_t(BR >> 48) & 0xFF) << 16) | ((G >> 16) << 8) | (std::uint32_t(BR >> 16) & 0xFF);
    }
    const float a0 = w0 * Channel(c0, 24), a1 = w1 * Channel(c1, 24), a2 = w2 * Channel(c2, 24),
                a3 = w3 * Channel(c3, 24);
    const auto Sum = [&](int Shift) {
        return a0 * Channel(c0, Shift) + a1 * Channel(c1, Shift) + a2 * Channel(c2, Shift) + a3 * Channel(c3, Shift);
    };
    return StraightFromPremul(a0 + a1 + a2 + a3, Sum(16), Sum(8), Sum(0));
}

} // namespace ka
