/*
 * Alpha and shading filters that work from the picture's edges. ForEachInBand walks the strip
 * within a given depth of one edge, nearest line first. Fade and GlowFrameAlpha run it once per
 * edge in left, top, right, bottom order, so a corner pixel is scaled by both of its edges.
 * VignetteAlpha works from the centre instead, and Bevel shades each pixel only by its nearest
 * chosen edge.
 */
#include "raster/EdgeFilters.h"

#include "common/KaMath.h"
#include "raster/EffectMath.h"
#include "raster/EffectRows.h"
#include "raster/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace ka {

namespace {

// Calls Fn(Pixel, K) for every pixel within Depth of edge Edge (K its
// distance from that edge).
template <class PixelFn>
void ForEachInBand(TBitmap32& Work, int Edge, int Depth, PixelFn Fn)
{
    const int w = Work.Width(), h = Work.Height();
    const bool across = Edge == EdgeLeft || Edge == EdgeRight;
    // The depth is capped at the picture's extent across the edge, so a band deeper than the
    // picture stays inside it.
    const int depth = std::min(Depth, across ? w : h);
    for (int k = 0; k < depth; ++k) {
        if (across) {
            const int x = Edge == EdgeLeft ? k : w - 1 - k;
            for (int y = 0; y < h; ++y)
                Fn(Work.ScanLine(y)[x], k);
        } else {
            TColor32* row = Work.ScanLine(Edge == EdgeTop ? k : h - 1 - k);
            for (int x = 0; x < w; ++x)
                Fn(row[x], k);
        }
    }
}

constexpr int EdgeOrder[4] = {EdgeLeft, EdgeTop, EdgeRight, EdgeBottom};

inline TColor32 WithAlpha(TColor32 C, std::uint32_t A) { return (C & 0x00FFFFFFu) | (A << 24); }

// alpha := round(F x alpha / 255)
inline void ScaleAlphaBy(TColor32& C, int F)
{
    // The product is taken in 64 bits; F and alpha are both at most 255, so the result stays
    // within 0..255.
    C = WithAlpha(C, std::uint32_t(RoundDiv(std::int64_t(F) * (C >> 24), 255)));
}

} // namespace

void VignetteAlpha(TBitmap32& Layer, int Range)
{
    if (Layer.Empty())
        return;
    const double cx = Layer.Width() / 2.0, cy = Layer.Height() / 2.0;
    // The scale maps the corner's distance hypot(cx, cy) to 255 × Range / 100. For a 100 × 100
    // layer at Range 100, the corner (about 70.7 away) gets 255 and a centre pixel, 0.7 away, gets
    // about 3.
    const double scale = 255.0 * Range / (100.0 * std::hypot(cx, cy));
    ForEachRow(Layer, [&](int Y, TColor32* Row, int Width) {
        const double dy = Y + 0.5 - cy;
        for (int x = 0; x < Width; ++x) {
            const int v = std::clamp(RoundToInt(std::hypot(x + 0.5 - cx, dy) * scale), 0, 255);
            // The minimum means the vignette only ever lowers alpha, so transparent pixels stay
            // transparent.
            Row[x] = WithAlpha(Row[x], std::min<std::uint32_t>(Row[x] >> 24, std::uint32_t(v)));
        }
    });
}

void GlowFrameAlpha(TBitmap32& Layer, int Range, int Intensity)
{
    if (Layer.Empty())
        return;
    Layer.Unshare();
    // For example, Range 80 and Intensity 70 give g = round(80 × 255 × 70 / 10000) = 143, and with
    // a smaller side of 200, t = 80 × 200 × 95 / 20000 = 76.
    const int g = ClampLevel(int(RoundDiv(std::int64_t(std::max(Range, 0)) * 255 * std::max(Intensity, 0), 10000)));
    const int t = int(RoundDiv(std::int64_t(std::max(Range, 0)) * std::min(Layer.Width(), Layer.Height()) * 95, 20000));
    if (t < 2) {
        // With no usable band, every alpha becomes 0 while the colours are kept.
        ForEachPixel(Layer, [](TColor32 C) { return C & 0x00FFFFFFu; });
        return;
    }
    for (const int edge : EdgeOrder)
        ForEachInBand(Layer, edge, t, [g, t](TColor32& C, int K) {
            // The factor is 255 - g at the edge (k = 0) and rises towards 255 at k = t - 1.
            ScaleAlphaBy(C, 255 - g + int(RoundDiv(std::int64_t(K) * g, t)));
        });
    // XOR on the alpha byte gives 255 - alpha: edges scaled down become an opaque glow, and the
    // untouched interior, whose alpha is not scaled, becomes transparent.
    ForEachPixel(Layer, [](TColor32 C) { return C ^ 0xFF000000u; });
}

void Fade(TBitmap32& Work, int Size, int Edges)
{
    const int size = std::min({Size, Work.Width(), Work.Height()});
    if (size <= 0)
        return;
    Work.Unshare();
    for (const int edge : EdgeOrder)
        if (Edges & edge)
            ForEachInBand(Work, edge, size, [size](TColor32& C, int K) {
                ScaleAlphaBy(C, int(RoundDiv(255 * std::int64_t(K + 1), size + 1)));
            });
}

void Bevel(TBitmap32& Work, int Size, int Edges)
{
    const int w = Work.Width(), h = Work.Height();
    // Halving each side keeps the bands of opposite edges from overlapping, so the middle-row loop
    // below can shade both ends without touching a pixel twice.
    const int size = std::min({Size, w / 2, h / 2, 100});
    if (size <= 0 || (Edges & AllEdges) == 0)
        return;
    const auto shade = [&](TColor32& C, int X, int Y) {
        // Distances follow EdgeOrder; the strict < keeps the earlier edge when two are equally
        // near.
        const int distance[4] = {X, Y, w - 1 - X, h - 1 - Y};
        int nearest = -1;
        for (int i = 0; i < 4; ++i)
            if ((Edges & EdgeOrder[i]) && distance[i] < size && (nearest < 0 || distance[i] < distance[nearest]))
                nearest = i;
        if (nearest < 0)
            return;
        // The shade is 155 at the edge and shrinks inwards: with size 10, distance 5 gives 155 -
        // round(77.5) = 155 - 78 = 77.
        const int n = 155 - int(RoundDiv(155 * std::int64_t(distance[nearest]), size));
        const int delta = nearest < 2 ? n : -n; // left and top lighten
        C = PackColor(C >> 24, ClampLevel(RedOf(C) + delta), ClampLevel(GreenOf(C) + delta),
                      ClampLevel(BlueOf(C) + delta));
    };
    Work.Unshare();
    for (int y = 0; y < h; ++y) {
        TColor32* row = Work.ScanLine(y);
        // Rows within size of the top or bottom can fall in any band. Other rows can only be in
        // the left or right bands, so only their first and last size pixels are visited.
        if (y < size || y >= h - size) {
            for (int x = 0; x < w; ++x)
                shade(row[x], x, y);
            continue;
        }
        for (int x = 0; x < size; ++x) {
            shade(row[x], x, y);
            shade(row[w - 1 - x], w - 1 - x, y);
        }
    }
}

} // namespace ka
