#include "raster/KaObjectEffects.h"

#include "common/KaMath.h"
#include "raster/BitmapDraw.h"
#include "raster/KaObjectEffectsPrivate.h"
#include "raster/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// The glow's alpha depends on the distance d from a pixel to the nearest
// outline pixel: 255 - round(d x 255 / W) up to d = W, nothing beyond. A
// nearest outline pixel within W lies inside the (W + 2)-square around the
// pixel, so looking no farther than that square gives the same result as an
// exact distance transform, which is what is computed here: two separable
// passes (Felzenszwalb and Huttenlocher's lower envelope of parabolas), in
// time proportional to the pixels whatever the width of the glow.

namespace ka {

namespace {

// Stands for "no outline pixel in this line": far beyond any real squared
// distance, yet finite so that the envelope's arithmetic stays exact.
constexpr double NoOutline = 1e20;
// Column distances are kept in 32 bits; larger ones count as none, which
// changes nothing as long as the glow is narrower than their square root.
constexpr std::uint32_t NoOutlineInColumn = std::numeric_limits<std::uint32_t>::max();
constexpr int MaxGlowWidth = 65535;

// D[q] := min over v of (q - v)^2 + F[v], for q in 0 .. N - 1 (exact for
// whole-number inputs). V and Z are scratch space of N and N + 1 entries.
void LowerEnvelope(const double* F, int N, double* D, int* V, double* Z)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const auto meet = [&](int Q, int P) { return ((F[Q] + double(Q) * Q) - (F[P] + double(P) * P)) / (2.0 * (Q - P)); };
    int k = 0;
    V[0] = 0;
    Z[0] = -Inf;
    Z[1] = Inf;
    for (int q = 1; q < N; ++q) {
        double s = meet(q, V[k]);
        while (s <= Z[k]) {
            --k;
            s = meet(q, V[k]);
        }
        ++k;
        V[k] = q;
        Z[k] = s;
        Z[k + 1] = Inf;
    }
    k = 0;
    for (int q = 0; q < N; ++q) {
        while (Z[k + 1] < q)
            ++k;
        D[q] = double(q - V[k]) * (q - V[k]) + F[V[k]];
    }
}

struct TEnvelopeScratch {
    explicit TEnvelopeScratch(int N) : F(size_t(N)), D(size_t(N)), V(size_t(N)), Z(size_t(N) + 1) {}
    std::vector<double> F, D;
    std::vector<int> V;
    std::vector<double> Z;
    void Run() { LowerEnvelope(F.data(), int(F.size()), D.data(), V.data(), Z.data()); }
};

// Glow pixels inside the wide band keep their colour with the alpha of
// their distance to the outline; every other pixel becomes transparent.
void FadeFromOutline(TBitmap32& Glow, const TBitmap32& Outline, const TBitmap32& Band, int Width)
{
    const int w = Glow.Width(), h = Glow.Height();
    // Squared distance to the nearest outline pixel of the same column.
    std::vector<std::uint32_t> columns(size_t(w) * size_t(h));
    ParallelRows(w, [&](int X0, int X1) {
        TEnvelopeScratch scratch(h);
        for (int x = X0; x < X1; ++x) {
            for (int y = 0; y < h; ++y)
                scratch.F[size_t(y)] = Outline.Pixel(x, y) >> 24 ? 0 : NoOutline;
            scratch.Run();
            for (int y = 0; y < h; ++y)
                columns[size_t(y) * size_t(w) + size_t(x)] = scratch.D[size_t(y)] < double(NoOutlineInColumn)
                                                                 ? std::uint32_t(scratch.D[size_t(y)])
                                                                 : NoOutlineInColumn;
        }
    }, h);
    Glow.Unshare();
    ParallelRows(h, [&](int Y0, int Y1) {
        TEnvelopeScratch scratch(w);
        for (int y = Y0; y < Y1; ++y) {
            const std::uint32_t* column = columns.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x)
                scratch.F[size_t(x)] = column[x] == NoOutlineInColumn ? NoOutline : double(column[x]);
            scratch.Run();
            TColor32* glow = Glow.ScanLine(y);
            const TColor32* band = Band.ScanLine(y);
            for (int x = 0; x < w; ++x) {
                const double d = std::sqrt(scratch.D[size_t(x)]);
                const bool lit = (glow[x] >> 24) != 0 && (band[x] >> 24) != 0 && d <= Width;
                const auto alpha = std::uint32_t(lit ? 255 - RoundToInt(d * 255 / Width) : 0);
                glow[x] = (glow[x] & 0x00FFFFFFu) | (alpha << 24);
            }
        }
    }, w);
}

} // namespace

void BuildGradientEdging(TObjectEffectCache& Cache, const TEffectFrame& Frame, int EdgingWidth,
                         const TPaintObject& Paint)
{
    const int margin = Frame.CalloutTail + 1;
    Cache.GradientEdgingExtendLength = margin;
    TBitmap32& glow = Cache.GradientEdgingBmp;
    glow = PaintCentred(Frame, margin, 0, 3, Paint);
    const TBitmap32 outline = PaintCentred(Frame, margin, 0, 1, Paint);
    const TBitmap32 band = PaintCentred(Frame, margin, 0, 2, Paint);
    if (!glow.Empty())
        FadeFromOutline(glow, outline, band, std::clamp(EdgingWidth, 1, MaxGlowWidth));
    PrepareForBlending(glow, std::clamp(Frame.Opacity, 0, 255) / 2);
}

void DrawGradientEdging(const TObjectEffectCache& Cache, const TRect& RotateRect, TBitmap32& Target)
{
    const int e = Cache.GradientEdgingExtendLength;
    if (!Cache.GradientEdgingBmp.Empty())
        DrawBitmap(Cache.GradientEdgingBmp, Target, QPoint(RotateRect.Left - e, RotateRect.Top - e));
}

} // namespace ka
