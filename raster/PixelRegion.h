#pragma once
// TPixelRegion: a set of pixels as horizontal bands of sorted x-runs.
//
// Bands are sorted by Top and never overlap; the runs of a band are sorted
// by Left and neither overlap nor touch; two bands that meet and hold the
// same runs are one band. So every set has exactly one form, and listing
// the rectangles band by band, left to right, gives the banded rectangle
// list that outlines and region strings are made from.
//
// Set operations are linear merges over the bands and runs of both sides;
// a point test is two binary searches. Rectangles and runs are half-open:
// Right and Bottom are one past the last pixel.

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <algorithm>
#include <span>
#include <vector>

struct TPixelRun {
    int Left = 0;
    int Right = 0;

    friend bool operator==(const TPixelRun&, const TPixelRun&) = default;
};

class TPixelRegion {
public:
    TPixelRegion() = default;
    // The pixels of Rect; an empty rectangle gives an empty region.
    static TPixelRegion FromRect(const QRect& Rect);
    // The union of the rectangles, in any order.
    static TPixelRegion FromRects(std::span<const QRect> Rects);
    // The pixels whose centres a polygon through the pixel positions covers
    // by the non-zero winding rule (pixel (x, y) is centred on (x, y); a
    // centre on a left or top edge counts), limited to Clip.
    static TPixelRegion FromPolygon(std::span<const QPoint> Points, const QRect& Clip);

    bool Empty() const { return FBands.empty(); }
    // The smallest rectangle holding every pixel; empty for an empty region.
    QRect Bounds() const;
    bool Contains(int X, int Y) const;
    bool Intersects(const QRect& Rect) const;

    TPixelRegion United(const TPixelRegion& Other) const;
    TPixelRegion Subtracted(const TPixelRegion& Other) const;
    TPixelRegion Intersected(const TPixelRegion& Other) const;
    // Within Frame: the pixels of Frame that are not in the region.
    TPixelRegion Inverted(const QRect& Frame) const;
    void Translate(int DX, int DY);
    // Every side multiplied by Factor and rounded (halves to even); the
    // results are kept within +-MaxCoordinate, so a huge factor cannot
    // overflow.
    TPixelRegion Scaled(double Factor) const;

    // The rectangles band by band, left to right.
    std::vector<QRect> Rects() const;
    int BandCount() const { return int(FBands.size()); }
    int RunCount() const { return int(FRuns.size()); }
    int BandTop(int Band) const { return FBands[size_t(Band)].Top; }
    int BandBottom(int Band) const { return FBands[size_t(Band)].Bottom; }
    std::span<const TPixelRun> BandRuns(int Band) const;

    // Appends a band below every band so far: Top at or below the last
    // Bottom, Runs sorted and neither overlapping nor touching. An empty
    // band is skipped; one that continues the last band with the same runs
    // joins it.
    void AppendBand(int Top, int Bottom, std::span<const TPixelRun> Runs);

    static constexpr int MaxCoordinate = 1 << 28;

    friend bool operator==(const TPixelRegion&, const TPixelRegion&) = default;

private:
    struct TBand {
        int Top = 0;
        int Bottom = 0;
        int FirstRun = 0; // its runs end where the next band's begin

        friend bool operator==(const TBand&, const TBand&) = default;
    };
    int BandRunEnd(size_t Band) const;
    // The band whose rows hold Y, or -1.
    int BandAt(int Y) const;

    std::vector<TBand> FBands;
    std::vector<TPixelRun> FRuns;
};

// Calls Fn(Y, Left, Right) for every one-row run of Region within Clip,
// top to bottom and left to right; Right is one past the last pixel.
template <class TFn>
void ForEachRowRun(const TPixelRegion& Region, const QRect& Clip, TFn&& Fn)
{
    for (int B = 0; B < Region.BandCount(); ++B)
        for (int Y = std::max(Region.BandTop(B), Clip.top()); Y < std::min(Region.BandBottom(B), Clip.bottom() + 1); ++Y)
            for (const TPixelRun& Run : Region.BandRuns(B)) {
                const int L = std::max(Run.Left, Clip.left()), R = std::min(Run.Right, Clip.right() + 1);
                if (L < R)
                    Fn(Y, L, R);
            }
}

// Collects one-row runs in any order and makes the region of their union.
// Runs that arrive row by row, left to right, are taken in one pass;
// others are sorted first.
class TPixelRegionBuilder {
public:
    void AddRun(int Y, int Left, int Right);
    void AddPixel(int X, int Y) { AddRun(Y, X, X + 1); }
    TPixelRegion Build();

private:
    struct TRowRun {
        int Y;
        int Left;
        int Right;
    };
    std::vector<TRowRun> FRuns;
    bool FSorted = true;
};
