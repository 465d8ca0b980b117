/*
 * Sharpens a bitmap in place, reading from a copy of its old pixels. Rows are split among threads,
 * and each thread keeps three buffers of horizontal (1 2 1) sums, which the vertical pass
 * combines. Pixels in the top and bottom rows and in the first and last columns go through
 * DirectPixel, which substitutes the centre for samples outside the bitmap.
 */
#include "raster/Sharpen.h"

#include "raster/ParallelRows.h"
#include "raster/PixelMath.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ka {

namespace {

// The (1 2 1) x (1 2 1) weights; the kernel is 32 x centre less their sum.
constexpr int KernelWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};

// In a flat area where every sample is 100, the result is (3200 - 16 * 100) >> 4 = 100, so flat
// areas keep their value.
inline std::uint8_t SharpenLevel(int ThirtyTwoCentre, int Neighbours)
{
    const int v = (ThirtyTwoCentre - Neighbours) >> 4; // arithmetic shift: floors
    return std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// The direct sum at (X, Y); outside samples are the centre pixel.
TColor32 DirectPixel(const TBitmap32& Src, int X, int Y)
{
    const TColor32 centre = Src.Pixel(X, Y);
    int sums[4] = {};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = X + dx, y = Y + dy;
            const bool inside = x >= 0 && y >= 0 && x < Src.Width() && y < Src.Height();
            const TColor32 p = inside ? Src.Pixel(x, y) : centre;
            for (int c = 0; c < 4; ++c)
                sums[c] += KernelWeights[dy + 1][dx + 1] * int((p >> (8 * c)) & 0xFF);
        }
    TColor32 out = 0;
    for (int c = 0; c < 4; ++c)
        out |= TColor32(SharpenLevel(32 * int((centre >> (8 * c)) & 0xFF), sums[c])) << (8 * c);
    return out;
}

// (1 2 1) along a row of bytes, four lanes a pixel, for pixels 1..Width-2.
KA_VECTOR_CLONES void RowSums(const std::uint8_t* Row, std::int16_t* Out, int Width)
{
    // The first four lanes and the last four are left unwritten; InnerRow reads only the same
    // range. Each sum is at most 4 * 255 = 1020, which fits in int16.
    for (int i = 4; i < 4 * (Width - 1); ++i)
        Out[i] = std::int16_t(Row[i - 4] + 2 * Row[i] + Row[i + 4]);
}

KA_VECTOR_CLONES void InnerRow(const std::uint8_t* Centre, const std::int16_t* Above, const std::int16_t* Here,
                               const std::int16_t* Below, std::uint8_t* Out, int Width)
{
    for (int i = 4; i < 4 * (Width - 1); ++i) {
        // The neighbour sum is at most 16 * 255 = 4080, and 32 * centre is at most 8160, so this
        // int arithmetic matches SharpenLevel exactly.
        const int v = (32 * Centre[i] - (Above[i] + 2 * Here[i] + Below[i])) >> 4;
        Out[i] = std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
}

} // namespace

void SharpenPass(TBitmap32& Work)
{
    if (Work.Empty())
        return;
    const TBitmap32 source = Work; // shares the pixels until Work is written
    Work.Unshare();
    const int width = Work.Width(), height = Work.Height();
    const auto bytes = [&](int Y) { return reinterpret_cast<const std::uint8_t*>(source.ScanLine(Y)); };
    ParallelRows(height, [&](int Y0, int Y1) {
        std::vector<std::int16_t> sums[3];
        for (auto& s : sums)
            s.resize(size_t(width) * 4);
        // Rows y-1, y and y+1 fall into different slots of Y % 3, so stepping down one row
        // computes sums for just the new lower row.
        int sumRow[3] = {-1, -1, -1}; // the picture row each buffer holds
        const auto sumsOf = [&](int Y) -> const std::int16_t* {
            std::vector<std::int16_t>& s = sums[Y % 3];
            if (sumRow[Y % 3] != Y) {
                RowSums(bytes(Y), s.data(), width);
                sumRow[Y % 3] = Y;
            }
            return s.data();
        };
        for (int y = Y0; y < Y1; ++y) {
            TColor32* out = Work.ScanLine(y);
            const bool border = y == 0 || y == height - 1;
            // When the width is 2 or less, every pixel is a column edge, so only DirectPixel runs.
            if (!border && width > 2)
                InnerRow(bytes(y), sumsOf(y - 1), sumsOf(y), sumsOf(y + 1), reinterpret_cast<std::uint8_t*>(out),
                         width);
            if (border) {
                for (int x = 0; x < width; ++x)
                    out[x] = DirectPixel(source, x, y);
            } else {
                out[0] = DirectPixel(source, 0, y);
                out[width - 1] = DirectPixel(source, width - 1, y);
            }
        }
    }, width);
}

} // namespace ka
