#include "raster/Resample.h"

#include "raster/ParallelRows.h"
#include "raster/BilinearSample.h"
#include "raster/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Stretching is separable: each destination column and row is a weighted sum
// of a few source columns and rows (its taps). Sums run over premultiplied
// values, so a transparent pixel adds nothing to the colour of its
// neighbours, and the result is divided back to straight alpha.

namespace {

// The taps of one axis: destination index i reads Count[i] source indices
// from First[i] on, with Weights[i * Stride + k] (summing to 1).
struct TAxisTaps {
    std::vector<int> First;
    std::vector<int> Count;
    std::vector<float> Weights;
    int Stride = 0;
};

enum class TKernel { Nearest, Box, Tent };

TAxisTaps MakeTaps(int SrcSize, int DstSize, TKernel Kernel)
{
    TAxisTaps taps;
    taps.First.resize(size_t(DstSize));
    taps.Count.resize(size_t(DstSize));
    const double scale = double(SrcSize) / DstSize;
    if (Kernel == TKernel::Nearest) {
        taps.Stride = 1;
        taps.Weights.assign(size_t(DstSize), 1.0f);
        for (int i = 0; i < DstSize; ++i) {
            // The source pixel under the destination pixel's centre.
            taps.First[size_t(i)] = int((2 * qint64(i) + 1) * SrcSize / (2 * qint64(DstSize)));
            taps.Count[size_t(i)] = 1;
        }
        return taps;
    }
    // The tent widens with the scale when shrinking so every source pixel
    // contributes; the box covers exactly the destination pixel's footprint.
    const double radius = Kernel == TKernel::Tent ? std::max(scale, 1.0) : scale / 2;
    taps.Stride = int(std::ceil(2 * radius)) + 2;
    taps.Weights.assign(size_t(DstSize) * size_t(taps.Stride), 0.0f);
    std::vector<double> w(size_t(taps.Stride));
    for (int i = 0; i < DstSize; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int lo = int(std::floor(centre - radius));
        const int hi = int(std::ceil(centre + radius));
        std::fill(w.begin(), w.end(), 0.0);
        int first = std::clamp(lo, 0, SrcSize - 1);
        int last = first;
        double sum = 0;
        for (int s = lo; s <= hi; ++s) {
            double weight;
            if (Kernel == TKernel::Tent) {
                weight = 1 - std::abs(s - centre) / radius;
            } else {
                // Overlap of source pixel [s - 0.5, s + 0.5] with the footprint.
                weight = std::min(s + 0.5, centre + radius) - std::max(s - 0.5, centre - radius);
            }
            if (weight <= 1e-9)
                continue;
            // Beyond the edges the edge pixel repeats.
            const int clamped = std::clamp(s, 0, SrcSize - 1);
            first = std::min(first, clamped);
            last = std::max(last, clamped);
            w[size_t(clamped - std::clamp(lo, 0, SrcSize - 1))] += weight;
            sum += weight;
        }
        const int base = std::clamp(lo, 0, SrcSize - 1);
        taps.First[size_t(i)] = first;
        taps.Count[size_t(i)] = last - first + 1;
        for (int k = 0; k <= last - first; ++k)
            taps.Weights[size_t(i) * size_t(taps.Stride) + size_t(k)] = float(w[size_t(first - base + k)] / sum);
    }
    return taps;
}

TKernel KernelFor(TResampler Resampler, int SrcSize, int DstSize)
{
    switch (Resampler) {
    case TResampler::Nearest:
        return TKernel::Nearest;
    case TResampler::Draft:
        return DstSize < SrcSize ? TKernel::Box : TKernel::Tent;
    case TResampler::Linear:
        break;
    }
    return TKernel::Tent;
}

// One row of premultiplied sums, one plane per channel so the loops over
// it vectorise.
struct TPremulRow {
    std::vector<float> A, R, G, B;
    explicit TPremulRow(int Width)
        : A(size_t(Width)), R(size_t(Width)), G(size_t(Width)), B(size_t(Width))
    {
    }
};

// Row := Weight * Src (First) or Row += Weight * Src, premultiplied.
KA_VECTOR_CLONES void AddScaled(const TColor32* Src, int Width, float Weight, bool First, TPremulRow& Row)
{
    float* __restrict a = Row.A.data();
    float* __restrict r = Row.R.data();
    float* __restrict g = Row.G.data();
    float* __restrict b = Row.B.data();
    // Multiplying by 0 rather than branching keeps one vectorised loop.
    const float keep = First ? 0.0f : 1.0f;
    for (int x = 0; x < Width; ++x) {
        const TColor32 c = Src[x];
        const float wa = Weight * float(c >> 24);
        a[x] = keep * a[x] + wa;
        r[x] = keep * r[x] + wa * float((c >> 16) & 0xFF);
        g[x] = keep * g[x] + wa * float((c >> 8) & 0xFF);
        b[x] = keep * b[x] + wa * float(c & 0xFF);
    }
}


} // namespace

void StretchBitmap(const TBitmap32& Src, TBitmap32& Dst, int DstWidth, int DstHeight, TResampler Resampler)
{
    if (Src.Empty() || DstWidth <= 0 || DstHeight <= 0) {
        Dst.SetSize(0, 0);
        return;
    }
    Dst.SetSize(DstWidth, DstHeight);
    const int srcWidth = Src.Width();
    const TAxisTaps horz = MakeTaps(srcWidth, DstWidth, KernelFor(Resampler, srcWidth, DstWidth));
    const TAxisTaps vert = MakeTaps(Src.Height(), DstHeight, KernelFor(Resampler, Src.Height(), DstHeight));

    ka::ParallelRows(DstHeight, [&](int Y0, int Y1) {
        TPremulRow column(srcWidth);
        for (int y = Y0; y < Y1; ++y) {
            // Vertical pass into one source-wide row, then horizontal pass.
            const float* vw = vert.Weights.data() + size_t(y) * size_t(vert.Stride);
            for (int k = 0; k < vert.Count[size_t(y)]; ++k)
                AddScaled(Src.ScanLine(vert.First[size_t(y)] + k), srcWidth, vw[k], k == 0, column);
            TColor32* out = Dst.ScanLine(y);
            for (int x = 0; x < DstWidth; ++x) {
                const int first = horz.First[size_t(x)];
                const float* hw = horz.Weights.data() + size_t(x) * size_t(horz.Stride);
                float a = 0, r = 0, g = 0, b = 0;
                for (int k = 0; k < horz.Count[size_t(x)]; ++k) {
                    a += hw[k] * column.A[size_t(first + k)];
                    r += hw[k] * column.R[size_t(first + k)];
                    g += hw[k] * column.G[size_t(first + k)];
                    b += hw[k] * column.B[size_t(first + k)];
                }
                out[x] = ka::StraightFromPremul(a, r, g, b);
            }
        }
    }, qsizetype(srcWidth) * 2);
}

TColor32 SampleBilinear(const TBitmap32& Src, float X, float Y)
{
    return ka::BilinearSample(Src, X, Y);
}
