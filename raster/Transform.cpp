#include "raster/Transform.h"

#include "raster/BilinearSample.h"
#include "raster/Blend.h"
#include "raster/ParallelRows.h"
#include "raster/Resample.h"

#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace ka {

namespace {

constexpr int TileRows = 16;
constexpr int TileColumns = 64;

// The pixels [from, to) of a row of Count whose source position u + i * du,
// v + i * dv may fall within half a pixel of the source area: a little wider
// than exact, since the loop checks each pixel anyway.
std::pair<int, int> AffineRun(double u, double v, double du, double dv, double width, double height, int Count)
{
    double lo = 0, hi = Count;
    for (const auto [p, dp, size] : {std::tuple(u, du, width), std::tuple(v, dv, height)}) {
        if (dp == 0) {
            if (!(p > -0.5 && p < size + 0.5))
                return {0, 0};
            continue;
        }
        const double a = (-0.5 - p) / dp, b = (size + 0.5 - p) / dp;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
    }
    if (!(lo <= hi))
        return {0, 0};
    return {std::max(0, int(std::floor(lo)) - 1), std::min(Count, int(std::ceil(hi)) + 1)};
}

} // namespace

void TransformBitmap(const TBitmap32& Src, TBitmap32& Dst, const QTransform& Transform)
{
    if (Src.Empty() || Dst.Empty() || &Src == &Dst || !Transform.isInvertible())
        return;
    if (Src.DrawMode() == TDrawMode::dmBlend && Src.MasterAlpha() == 0)
        return;
    const QTransform inverse = Transform.inverted();
    // Half a pixel around the mapped area holds the fading edge samples.
    const QRectF reach = Transform.mapRect(QRectF(-0.5, -0.5, Src.Width() + 1.0, Src.Height() + 1.0));
    // Clipped while still in floats, so far-flung maps never overflow ints.
    const QRect area = reach.intersected(QRectF(Dst.ClipRect())).toAlignedRect().intersected(Dst.ClipRect());
    if (area.isEmpty())
        return;
    const double width = Src.Width(), height = Src.Height();

    const bool affine = inverse.m13() == 0 && inverse.m23() == 0 && inverse.m33() == 1;

    Dst.Unshare();
    ParallelRows(area.height(), [&](int Y0, int Y1) {
        std::vector<TColor32> samples(size_t(area.width()));
        // Tiles of the destination: a turned or skewed map reads the source
        // across many rows, which stay in the cache only for a short run.
        for (int block = Y0; block < Y1; block += TileRows)
            for (int c0 = 0; c0 < area.width(); c0 += TileColumns) {
                const int c1 = std::min(area.width(), c0 + TileColumns);
                for (int row = block; row < std::min(Y1, block + TileRows); ++row) {
                    const int y = area.top() + row;
                    // Homogeneous source position of each pixel centre along
                    // the row; w stays 1 for affine maps.
                    const double cy = y + 0.5, cx = area.left() + 0.5;
                    double u = inverse.m11() * cx + inverse.m21() * cy + inverse.m31();
                    double v = inverse.m12() * cx + inverse.m22() * cy + inverse.m32();
                    double w = inverse.m13() * cx + inverse.m23() * cy + inverse.m33();
                    auto [from, to] = affine ? AffineRun(u, v, inverse.m11(), inverse.m12(), width, height, area.width())
                                             : std::pair(0, area.width());
                    from = std::max(from, c0);
                    to = std::min(to, c1);
                    u += from * inverse.m11();
                    v += from * inverse.m12();
                    w += from * inverse.m13();
                    // A picture mapped by a proper transform is convex, so its
                    // pixels in a row are one run; pixels in gaps (corners that
                    // fold the picture over) stay transparent.
                    int first = to, last = -1;
                    for (int i = from; i < to; ++i) {
                        // Affine maps keep w at 1: no division.
                        const double sx = affine ? u : u / w, sy = affine ? v : v / w;
                        samples[size_t(i)] = 0;
                        if (w > 0 && sx > -0.5 && sy > -0.5 && sx < width + 0.5 && sy < height + 0.5) {
                            samples[size_t(i)] = BilinearSample(Src, float(sx - 0.5), float(sy - 0.5));
                            first = std::min(first, i);
                            last = i;
                        }
                        u += inverse.m11();
                        v += inverse.m12();
                        w += inverse.m13();
                    }
                    if (last < first)
                        continue;
                    TColor32* out = Dst.ScanLine(y) + area.left();
                    if (Src.DrawMode() == TDrawMode::dmOpaque)
                        std::copy(samples.begin() + first, samples.begin() + last + 1, out + first);
                    else
                        CombineRow(samples.data() + first, out + first, last - first + 1, Src.MasterAlpha(),
                                   Src.CombineMode());
                }
            }
    }, area.width() * 8);
}

std::optional<QTransform> CornersTransform(const QSizeF& SrcSize, const std::array<QPointF, 4>& Corners)
{
    if (SrcSize.isEmpty())
        return std::nullopt;
    const QPolygonF from{QList<QPointF>{{0, 0}, {SrcSize.width(), 0}, {SrcSize.width(), SrcSize.height()},
                                         {0, SrcSize.height()}}};
    const QPolygonF to{QList<QPointF>(Corners.begin(), Corners.end())};
    QTransform t;
    if (!QTransform::quadToQuad(from, to, t) || !t.isInvertible())
        return std::nullopt;
    return t;
}

bool ProjectiveTransform(const TBitmap32& Src, TBitmap32& Dst, const std::array<QPointF, 4>& Corners)
{
    const std::optional<QTransform> t = CornersTransform(QSizeF(Src.Width(), Src.Height()), Corners);
    if (!t)
        return false;
    TransformBitmap(Src, Dst, *t);
    return true;
}

} // namespace ka
