// Making regions from rectangles, polygons and loose runs.

#include "raster/PixelRegion.h"
#include "raster/Polygons.h"

#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <algorithm>

void TPixelRegionBuilder::AddRun(int Y, int Left, int Right)
{
    // Empty and inverted runs are ignored.
    if (Left >= Right)
        return;
    // Once a run arrives before the one added last in (Y, Left) order, FSorted stays false until
    // Build, which then sorts.
    if (FSorted && !FRuns.empty()) {
        const TRowRun& Last = FRuns.back();
        FSorted = Last.Y < Y || (Last.Y == Y && Last.Left <= Left);
    }
    FRuns.push_back({Y, Left, Right});
}

TPixelRegion TPixelRegionBuilder::Build()
{
    if (!FSorted)
        std::ranges::sort(FRuns, [](const TRowRun& A, const TRowRun& B) {
            // Row first, then Left: the merge below only joins a run with the one just before it.
            return A.Y != B.Y ? A.Y < B.Y : A.Left < B.Left;
        });
    TPixelRegion Out;
    std::vector<TPixelRun> Row;
    for (size_t i = 0; i < FRuns.size();) {
        const int Y = FRuns[i].Y;
        Row.clear();
        for (; i < FRuns.size() && FRuns[i].Y == Y; ++i) {
            // Overlapping or touching runs of a row are one run.
            if (!Row.empty() && Row.back().Right >= FRuns[i].Left)
                Row.back().Right = std::max(Row.back().Right, FRuns[i].Right);
            else
                Row.push_back({FRuns[i].Left, FRuns[i].Right});
        }
        // Each row becomes a one-row band; AppendBand joins consecutive rows with equal runs, so a
        // rectangle added pixel by pixel ends as one band.
        Out.AppendBand(Y, Y + 1, Row);
    }
    // Build leaves the builder empty and ready for new runs.
    FRuns.clear();
    FSorted = true;
    return Out;
}

TPixelRegion TPixelRegion::FromRects(std::span<const QRect> Rects)
{
    // United pairwise, level by level: each rectangle takes part in about
    // log2(count) merges instead of one per rectangle before it.
    std::vector<TPixelRegion> Level;
    Level.reserve(Rects.size());
    // Empty rectangles are left out, so a list of only empty rectangles gives an empty region.
    for (const QRect& R : Rects)
        if (!R.isEmpty())
            Level.push_back(FromRect(R));
    while (Level.size() > 1) {
        std::vector<TPixelRegion> Next;
        Next.reserve(Level.size() / 2 + 1);
        for (size_t k = 0; k + 1 < Level.size(); k += 2)
            Next.push_back(Level[k].United(Level[k + 1]));
        // With an odd count, the last region is carried to the next level unmerged.
        if (Level.size() % 2 == 1)
            Next.push_back(std::move(Level.back()));
        Level = std::move(Next);
    }
    return Level.empty() ? TPixelRegion() : std::move(Level.front());
}

TPixelRegion TPixelRegion::FromPolygon(std::span<const QPoint> Points, const QRect& Clip)
{
    // Fewer than three points enclose no area.
    if (Points.size() < 3)
        return {};
    QPolygonF Polygon;
    Polygon.reserve(qsizetype(Points.size()));
    for (const QPoint& P : Points)
        Polygon << QPointF(P);
    QPainterPath Path;
    Path.addPolygon(Polygon);
    Path.closeSubpath();
    Path.setFillRule(Qt::WindingFill);
    const ka::TCoverage Coverage = ka::PathCoverage(Path, Clip, false);
    TPixelRegionBuilder Builder;
    for (int y = 0; y < Coverage.Area.height(); ++y) {
        const uchar* Line = Coverage.Mask.constScanLine(y);
        const int Y = Coverage.Area.top() + y;
        for (int x = 0; x < Coverage.Area.width();) {
            // A mask byte of 128 or more counts as a covered pixel.
            if (Line[x] < 128) {
                ++x;
                continue;
            }
            const int Start = x;
            // x stops one past the last covered byte, which is the half-open Right the run needs.
            while (x < Coverage.Area.width() && Line[x] >= 128)
                ++x;
            Builder.AddRun(Y, Coverage.Area.left() + Start, Coverage.Area.left() + x);
        }
    }
    return Builder.Build();
}
