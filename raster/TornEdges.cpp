#include "raster/TornEdges.h"

#include "raster/EdgeFilters.h"
#include "raster/EffectRandom.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ka {

namespace {

// Draws per step before the last draw is taken whatever it is.
constexpr int MaxDraws = 16;

struct TVertex {
    int Along;
    int Depth;
};

std::vector<TVertex> TornLine(int Length, int A, bool Jagged, TEffectRandom& Random)
{
    std::vector<TVertex> line{{0, Random.Below(A)}};
    // At least one step, so there is a segment even along a one-pixel edge.
    while (line.size() < 2 || line.back().Along < Length - 1) {
        const int previous = line.back().Depth;
        int advance = 0, depth = 0;
        for (int draw = 0; draw < MaxDraws; ++draw) {
            advance = 3 + Random.Below(A + 5);
            depth = Random.Below(A);
            const int change = std::abs(depth - previous);
            const bool fits = Jagged ? change >= advance - 2 : change <= A / 2 - 1;
            if (depth != previous && fits)
                break;
        }
        line.push_back({line.back().Along + advance, depth});
    }
    return line;
}

// The line's depth at position P along the edge (between its vertices).
class TLineDepth {
public:
    explicit TLineDepth(const std::vector<TVertex>& Line) : FLine(Line) {}
    double At(double P)
    {
        while (FSegment + 2 < FLine.size() && FLine[FSegment + 1].Along <= P)
            ++FSegment;
        const TVertex &a = FLine[FSegment], &b = FLine[FSegment + 1];
        return a.Depth + (b.Depth - a.Depth) * (P - a.Along) / (b.Along - a.Along);
    }

private:
    const std::vector<TVertex>& FLine;
    size_t FSegment = 0;
};

void TearEdge(TBitmap32& Work, int Edge, int Depth, bool Jagged, TEffectRandom& Random)
{
    const int w = Work.Width(), h = Work.Height();
    const bool across = Edge == EdgeLeft || Edge == EdgeRight;
    const int length = across ? h : w;
    const int a = std::min(Depth, across ? w : h);
    if (a <= 0 || length <= 0)
        return;
    // Pixel k across the band at position t along the edge.
    const auto pixel = [&](int T, int K) -> TColor32& {
        switch (Edge) {
        case EdgeLeft: return Work.ScanLine(T)[K];
        case EdgeRight: return Work.ScanLine(T)[w - 1 - K];
        case EdgeTop: return Work.ScanLine(K)[T];
        default: return Work.ScanLine(h - 1 - K)[T];
        }
    };
    const std::vector<TVertex> line = TornLine(length, a, Jagged, Random);
    TLineDepth depth(line);
    for (int t = 0; t < length; ++t) {
        // Pixel centres between the edge and the line are cut away.
        const double cut = depth.At(t + 0.5);
        int k = 0;
        for (; k < a && k + 0.5 < cut; ++k)
            pixel(t, k) = 0x00FFFFFF;
        for (; k < a; ++k)
            if (TColor32& p = pixel(t, k); (p >> 24) != 0) {
                p = (p & 0x00FFFFFFu) | ((p >> 25) << 24);
                break;
            }
    }
}

} // namespace

void TornEdges(TBitmap32& Work, int Depth, int Edges, bool Jagged, std::uint32_t Seed)
{
    if (Work.Empty() || Depth <= 0)
        return;
    Work.Unshare();
    const std::uint64_t seed = EffectSeed(Seed);
    for (const int edge : {EdgeLeft, EdgeTop, EdgeRight, EdgeBottom})
        if (Edges & edge) {
            TEffectRandom random(seed, std::uint64_t(edge));
            TearEdge(Work, edge, Depth, Jagged, random);
        }
}

} // namespace ka
