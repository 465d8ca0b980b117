#include "raster/FloodFill.h"

#include "raster/PixelRegion.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace ka {

namespace {

int Channel(TColor32 C, int Shift)
{
    return int((C >> Shift) & 0xFF);
}

// The pixels marked in Mask (one byte a pixel, row by row), in row order.
std::vector<QPoint> MarkedPixels(const std::vector<std::uint8_t>& Mask, int Width, int Height)
{
    std::vector<QPoint> Points;
    for (int Y = 0; Y < Height; ++Y) {
        const std::uint8_t* Row = Mask.data() + size_t(Y) * size_t(Width);
        for (int X = 0; X < Width; ++X)
            if (Row[X])
                Points.emplace_back(X, Y);
    }
    return Points;
}

// The pixels of a region in row order.
std::vector<QPoint> RegionPixels(const TPixelRegion& Region)
{
    std::vector<QPoint> Points;
    ForEachRowRun(Region, Region.Bounds(), [&Points](int Y, int L, int R) {
        for (int X = L; X < R; ++X)
            Points.emplace_back(X, Y);
    });
    return Points;
}

// A row segment waiting to be scanned: row Y + DY is explored between XL
// and XR, next to the run of row Y that was just filled.
struct TFillSegment {
    int Y;
    int XL;
    int XR;
    int DY;
};

} // namespace

void SpanFill(TBitmap32& Bitmap, QPoint Seed, int Tolerance, std::optional<TColor32> Fill, const TFillRunFn& OnRun)
{
    const int W = Bitmap.Width(), H = Bitmap.Height();
    if (Seed.x() < 0 || Seed.y() < 0 || Seed.x() >= W || Seed.y() >= H)
        return;
    // Reading through a const bitmap keeps shared pixels shared when
    // nothing is written.
    TColor32* Out = Fill ? Bitmap.Bits() : nullptr;
    const TColor32* Px = Out ? Out : std::as_const(Bitmap).Bits();
    const TColor32 SeedColor = Px[size_t(Seed.y()) * size_t(W) + size_t(Seed.x())];
    // Written pixels no longer match unless the fill colour passes the
    // test itself; only then (or when nothing is written) are they marked.
    const bool Marking = !Fill || ColorWithinTolerance(*Fill, SeedColor, Tolerance);
    std::vector<std::uint64_t> Taken(Marking ? (size_t(W) * size_t(H) + 63) / 64 : 0);
    const auto Inside = [&](int X, size_t Row) {
        const size_t i = Row + size_t(X);
        if (Marking && (Taken[i >> 6] >> (i & 63) & 1))
            return false;
        return ColorWithinTolerance(Px[i], SeedColor, Tolerance);
    };
    const auto Take = [&](int X, size_t Row) {
        const size_t i = Row + size_t(X);
        if (Out)
            Out[i] = *Fill;
        if (Marking)
            Taken[i >> 6] |= std::uint64_t(1) << (i & 63);
    };
    std::vector<TFillSegment> Stack;
    const auto Push = [&](int Y, int XL, int XR, int DY) {
        if (Y + DY >= 0 && Y + DY < H)
            Stack.push_back({Y, XL, XR, DY});
    };
    Push(Seed.y(), Seed.x(), Seed.x(), 1);
    Push(Seed.y() + 1, Seed.x(), Seed.x(), -1);
    while (!Stack.empty()) {
        const TFillSegment S = Stack.back();
        Stack.pop_back();
        const int Y = S.Y + S.DY, X1 = S.XL, X2 = S.XR, DY = S.DY;
        const size_t Row = size_t(Y) * size_t(W);
        int X = X1;
        for (; X >= 0 && Inside(X, Row); --X)
            Take(X, Row);
        bool InRun = X < X1;
        int L = X + 1;
        if (InRun) {
            // The run may leak past the left end of the segment: look back.
            if (L < X1)
                Push(Y, L, X1 - 1, -DY);
            X = X1 + 1;
        }
        while (true) {
            if (InRun) {
                for (; X < W && Inside(X, Row); ++X)
                    Take(X, Row);
                if (OnRun)
                    OnRun(Y, L, X);
                Push(Y, L, X - 1, DY);
                if (X > X2 + 1)
                    Push(Y, X2 + 1, X - 1, -DY);
            }
            // On to the next pixel of the segment still to take.
            for (++X; X <= X2 && !Inside(X, Row); ++X) {
            }
            if (X > X2)
                break;
            L = X;
            InRun = true;
        }
    }
}

bool ColorWithinTolerance(TColor32 C, TColor32 Seed, int Tolerance)
{
    if (Tolerance == 0)
        return C == Seed;
    const int dR = Channel(C, 16) - Channel(Seed, 16);
    const int dG = Channel(C, 8) - Channel(Seed, 8);
    const int dB = Channel(C, 0) - Channel(Seed, 0);
    return std::abs(dR) <= Tolerance && std::abs(dG) <= Tolerance && std::abs(dB) <= Tolerance &&
           std::abs(dR - dG) <= Tolerance && std::abs(dR - dB) <= Tolerance && std::abs(dG - dB) <= Tolerance;
}

std::vector<QPoint> MatchingPixels(const TBitmap32& Bitmap, QPoint Seed, int Tolerance, bool Continuous)
{
    const int W = Bitmap.Width(), H = Bitmap.Height();
    if (Seed.x() < 0 || Seed.y() < 0 || Seed.x() >= W || Seed.y() >= H)
        return {};
    if (Continuous) {
        // A copy shares the pixels and is only read, so this costs no copy.
        TBitmap32 Reader = Bitmap;
        TPixelRegionBuilder Reached;
        SpanFill(Reader, Seed, Tolerance, std::nullopt, [&Reached](int Y, int L, int R) { Reached.AddRun(Y, L, R); });
        return RegionPixels(Reached.Build());
    }
    const TColor32 SeedColor = Bitmap.Pixel(Seed.x(), Seed.y());
    std::vector<std::uint8_t> Marked(size_t(W) * size_t(H), 0);
    {
        for (int Y = 0; Y < H; ++Y) {
            const TColor32* Row = Bitmap.ScanLine(Y);
            std::uint8_t* Out = Marked.data() + size_t(Y) * size_t(W);
            for (int X = 0; X < W; ++X)
                Out[X] = ColorWithinTolerance(Row[X], SeedColor, Tolerance);
        }
    }
    return MarkedPixels(Marked, W, H);
}

} // namespace ka
