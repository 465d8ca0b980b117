#include "raster/WindowFilters.h"

#include "raster/ParallelRows.h"
#include "raster/PixelMath.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ka {

namespace {

// Sums of one window: red, green, blue of the visible pixels and their
// count, with the means taken through a table of reciprocals (a division
// per channel would cost more than the rest of the filter).
struct TWindowSum {
    std::uint32_t R = 0, G = 0, B = 0, N = 0;
    const double* Reciprocals = nullptr;

    // Sum / N floored, exactly: the product is within 1e-13 of the true
    // quotient, whose fraction, when it has one, is at least 1 / N.
    int Mean(std::uint32_t Sum) const { return int(double(Sum) * Reciprocals[N] + 1e-9); }
};

// Columns += Sign x the row's visible colours and their count, four lanes
// a column. Sign is 1 or 0xFFFFFFFF (adding it subtracts).
KA_VECTOR_CLONES void AddRow(const TColor32* __restrict Row, std::uint32_t* __restrict Columns, int Width,
                             std::uint32_t Sign)
{
    for (int x = 0; x < Width; ++x) {
        const TColor32 p = Row[x];
        const std::uint32_t k = (p >> 24) != 0 ? Sign : 0; // hidden pixels add 0
        Columns[4 * x] += ((p >> 16) & 0xFF) * k;
        Columns[4 * x + 1] += ((p >> 8) & 0xFF) * k;
        Columns[4 * x + 2] += (p & 0xFF) * k;
        Columns[4 * x + 3] += k;
    }
}

// Totals[x] := the sum of Columns[0..x-1], per lane; unsigned, so that the
// difference of two totals is right even when they pass 2^32.
void RunningTotals(const std::uint32_t* __restrict Columns, std::uint32_t* __restrict Totals, int Width)
{
    std::uint32_t r = 0, g = 0, b = 0, n = 0;
    Totals[0] = Totals[1] = Totals[2] = Totals[3] = 0;
    for (int x = 0; x < Width; ++x) {
        r += Columns[4 * x], g += Columns[4 * x + 1], b += Columns[4 * x + 2], n += Columns[4 * x + 3];
        Totals[4 * x + 4] = r, Totals[4 * x + 5] = g, Totals[4 * x + 6] = b, Totals[4 * x + 7] = n;
    }
}

// Work := Fn(pixel, window sum) for every pixel, the sums taken over the
// picture as it was before: per column down the picture, then along the
// row as the difference of two running totals.
template <class PixelFn>
void WithWindowSums(TBitmap32& Work, int Radius, PixelFn Fn)
{
    const TBitmap32 source = Work; // shares the pixels until Work is written
    Work.Unshare();
    const int width = Work.Width(), height = Work.Height();
    // A window wider than the picture holds no more than the picture.
    const int r = std::clamp(Radius, 0, std::max(width, height));
    std::vector<double> reciprocals(size_t(std::min(2 * r + 1, height)) * size_t(std::min(2 * r + 1, width)) + 1, 0.0);
    for (size_t n = 1; n < reciprocals.size(); ++n)
        reciprocals[n] = 1.0 / double(n);
    const double* inverse = reciprocals.data();
    ParallelRows(height, [&, width, height, r, inverse](int Y0, int Y1) {
        std::vector<std::uint32_t> columns(size_t(width) * 4, 0), totals(size_t(width + 1) * 4, 0);
        const auto addRow = [&](int Y, std::uint32_t Sign) {
            if (Y >= 0 && Y < height)
                AddRow(source.ScanLine(Y), columns.data(), width, Sign);
        };
        for (int y = Y0 - r; y < Y0 + r; ++y)
            addRow(y, 1);
        for (int y = Y0; y < Y1; ++y) {
            addRow(y + r, 1);
            RunningTotals(columns.data(), totals.data(), width);
            const TColor32* in = source.ScanLine(y);
            TColor32* out = Work.ScanLine(y);
            const std::uint32_t* t = totals.data();
            for (int x = 0; x < width; ++x) {
                const std::uint32_t* hi = t + size_t(std::min(x + r + 1, width)) * 4;
                const std::uint32_t* lo = t + size_t(std::max(x - r, 0)) * 4;
                out[x] = Fn(in[x], TWindowSum{hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], hi[3] - lo[3], inverse});
            }
            addRow(y - r, std::uint32_t(-1));
        }
    }, qsizetype(width) * (2 * r + 1) / 4 + width);
}

} // namespace

void Soften(TBitmap32& Work, int Radius)
{
    if (Work.Width() < 3 || Work.Height() < 3 || Radius <= 0)
        return;
    WithWindowSums(Work, Radius, [](TColor32 C, const TWindowSum& S) {
        if ((C >> 24) == 0)
            return C;
        // C itself is visible, so the window counts at least one pixel.
        const auto soften = [&S](int V, std::uint32_t Sum) { return std::uint32_t(V + (S.Mean(Sum) - V) / 3); };
        return PackColor(C >> 24, soften(RedOf(C), S.R), soften(GreenOf(C), S.G), soften(BlueOf(C), S.B));
    });
}

void Denoise(TBitmap32& Work, int Radius, int Threshold)
{
    if (Radius <= 0)
        return;
    WithWindowSums(Work, Radius, [Threshold](TColor32 C, const TWindowSum& S) {
        if (S.N == 0)
            return C;
        const int r = S.Mean(S.R), g = S.Mean(S.G), b = S.Mean(S.B);
        const bool near = std::abs(RedOf(C) - r) <= Threshold || std::abs(GreenOf(C) - g) <= Threshold ||
                          std::abs(BlueOf(C) - b) <= Threshold;
        return near ? PackColor(C >> 24, r, g, b) : C;
    });
}

} // namespace ka
