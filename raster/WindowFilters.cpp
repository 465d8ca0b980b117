#include "raster/WindowFilters.h"

#include "raster/ParallelRows.h"
#include "raster/PixelMath.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ka {

namespace {

// Sums of one window: red, green, blue of the visible pixels and their count.
struct TWindowSum {
    std::uint32_t R = 0, G = 0, B = 0, N = 0;
};

// Work := Fn(pixel, window sum) for every pixel, the sums taken over the
// picture as it was before.
template <class PixelFn>
void WithWindowSums(TBitmap32& Work, int Radius, PixelFn Fn)
{
    const TBitmap32 source = Work; // shares the pixels until Work is written
    Work.Unshare();
    const int width = Work.Width(), height = Work.Height();
    const int r = std::max(Radius, 0);
    ParallelRows(height, [&](int Y0, int Y1) {
        // Per column: the sums over the window's rows, four lanes a column.
        std::vector<std::uint32_t> columns(size_t(width) * 4, 0);
        const auto addRow = [&](int Y, std::uint32_t Sign) {
            if (Y < 0 || Y >= height)
                return;
            const TColor32* row = source.ScanLine(Y);
            std::uint32_t* c = columns.data();
            for (int x = 0; x < width; ++x) {
                const TColor32 p = row[x];
                // Sign is 1 or 0xFFFFFFFF (adding it subtracts); hidden pixels add 0.
                const std::uint32_t k = (p >> 24) != 0 ? Sign : 0;
                c[4 * x] += ((p >> 16) & 0xFF) * k;
                c[4 * x + 1] += ((p >> 8) & 0xFF) * k;
                c[4 * x + 2] += (p & 0xFF) * k;
                c[4 * x + 3] += k;
            }
        };
        for (int y = Y0 - r; y < Y0 + r; ++y)
            addRow(y, 1);
        for (int y = Y0; y < Y1; ++y) {
            addRow(y + r, 1);
            const std::uint32_t* c = columns.data();
            TWindowSum s;
            const auto take = [&](int X, std::uint32_t Sign) {
                if (X < 0 || X >= width)
                    return;
                s.R += c[4 * X] * Sign;
                s.G += c[4 * X + 1] * Sign;
                s.B += c[4 * X + 2] * Sign;
                s.N += c[4 * X + 3] * Sign;
            };
            for (int x = -r; x < r; ++x)
                take(x, 1);
            const TColor32* in = source.ScanLine(y);
            TColor32* out = Work.ScanLine(y);
            for (int x = 0; x < width; ++x) {
                take(x + r, 1);
                out[x] = Fn(in[x], s);
                take(x - r, std::uint32_t(-1));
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
        const auto soften = [&S](int V, std::uint32_t Sum) { return std::uint32_t(V + (int(Sum / S.N) - V) / 3); };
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
        const int r = int(S.R / S.N), g = int(S.G / S.N), b = int(S.B / S.N);
        const bool near = std::abs(RedOf(C) - r) <= Threshold || std::abs(GreenOf(C) - g) <= Threshold ||
                          std::abs(BlueOf(C) - b) <= Threshold;
        return near ? PackColor(C >> 24, r, g, b) : C;
    });
}

} // namespace ka
