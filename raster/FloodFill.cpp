#include "raster/FloodFill.h"

#include <cstdint>
#include <cstdlib>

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

} // namespace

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
    const TColor32 SeedColor = Bitmap.Pixel(Seed.x(), Seed.y());
    std::vector<std::uint8_t> Marked(size_t(W) * size_t(H), 0);
    if (!Continuous) {
        for (int Y = 0; Y < H; ++Y) {
            const TColor32* Row = Bitmap.ScanLine(Y);
            std::uint8_t* Out = Marked.data() + size_t(Y) * size_t(W);
            for (int X = 0; X < W; ++X)
                Out[X] = ColorWithinTolerance(Row[X], SeedColor, Tolerance);
        }
        return MarkedPixels(Marked, W, H);
    }
    // Breadth first; the queue holds pixel indices.
    std::vector<std::int64_t> Queue{std::int64_t(Seed.y()) * W + Seed.x()};
    Marked[size_t(Queue.front())] = 1;
    for (size_t Next = 0; Next < Queue.size(); ++Next) {
        const int X = int(Queue[Next] % W), Y = int(Queue[Next] / W);
        const QPoint Neighbours[] = {{X - 1, Y}, {X, Y - 1}, {X + 1, Y}, {X, Y + 1}};
        for (const QPoint& N : Neighbours) {
            if (N.x() < 0 || N.y() < 0 || N.x() >= W || N.y() >= H)
                continue;
            const std::int64_t Index = std::int64_t(N.y()) * W + N.x();
            if (Marked[size_t(Index)] || !ColorWithinTolerance(Bitmap.Pixel(N.x(), N.y()), SeedColor, Tolerance))
                continue;
            Marked[size_t(Index)] = 1;
            Queue.push_back(Index);
        }
    }
    return MarkedPixels(Marked, W, H);
}

} // namespace ka
