/*
 * Implements pixel regions stored as bands: FBands holds each band's Top, Bottom and the index of
 * its first run in the flat FRuns list, and a band's runs end where the next band's begin. Every
 * region is built through AppendBand, which drops empty bands and joins a band to the one above
 * when they meet with equal runs, keeping the single form that equality relies on. Set operations
 * call Combine, which slices both band lists at every band edge and, per slice, lets CombineRuns
 * sweep the run edges with a boolean rule.
 */
#include "raster/PixelRegion.h"

#include "common/KaMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The runs where Keep(inside A, inside B) holds. At one x each list has at
// most one edge (its runs never touch), so the state after all edges at x
// decides, and the output runs never touch either.
template <typename TKeep>
void CombineRuns(std::span<const TPixelRun> A, std::span<const TPixelRun> B, TKeep Keep, std::vector<TPixelRun>& Out)
{
    size_t i = 0, j = 0; // edge indexes: even = a run's Left, odd = its Right
    const size_t EndA = A.size() * 2, EndB = B.size() * 2;
    const auto Edge = [](std::span<const TPixelRun> Runs, size_t k) {
        return k % 2 == 0 ? Runs[k / 2].Left : Runs[k / 2].Right;
    };
    bool InA = false, InB = false, InOut = false;
    int Start = 0;
    while (i < EndA || j < EndB) {
        // The next edge on either list; an exhausted list gives INT_MAX so the other list decides.
        const int X = std::min(i < EndA ? Edge(A, i) : INT_MAX, j < EndB ? Edge(B, j) : INT_MAX);
        if (i < EndA && Edge(A, i) == X) {
            // An even edge is a Left, so the sweep is now inside A, and an odd one is a Right.
            // Example with Keep = and, A {[0,4)}, B {[2,6)}: at 2 both are inside and a run
            // starts, at 4 A ends and [2,4) is output.
            InA = i % 2 == 0;
            ++i;
        }
        if (j < EndB && Edge(B, j) == X) {
            InB = j % 2 == 0;
            ++j;
        }
        const bool Now = Keep(InA, InB);
        if (Now && !InOut)
            Start = X;
        else if (!Now && InOut)
            Out.push_back({Start, X});
        InOut = Now;
    }
}

int ScaleCoordinate(int V, double Factor)
{
    const double Scaled = std::nearbyint(V * Factor);
    return int(std::clamp(Scaled, double(-TPixelRegion::MaxCoordinate), double(TPixelRegion::MaxCoordinate)));
}

} // namespace

// --- the bands

int TPixelRegion::BandRunEnd(size_t Band) const
{
    // The last band's runs go on to the end of FRuns.
    return Band + 1 < FBands.size() ? FBands[Band + 1].FirstRun : int(FRuns.size());
}

std::span<const TPixelRun> TPixelRegion::BandRuns(int Band) const
{
    const int First = FBands[size_t(Band)].FirstRun;
    return std::span<const TPixelRun>(FRuns).subspan(size_t(First), size_t(BandRunEnd(size_t(Band)) - First));
}

void TPixelRegion::AppendBand(int Top, int Bottom, std::span<const TPixelRun> Runs)
{
    // Skipping empty bands keeps Empty() equal to having no bands, and lets Bounds and Combine
    // assume every band has at least one run.
    if (Top >= Bottom || Runs.empty())
        return;
    // Example: rows [0,1) and [1,2) with the same runs become one band [0,2). The order of Top is
    // not checked here.
    if (!FBands.empty() && FBands.back().Bottom == Top && std::ranges::equal(BandRuns(BandCount() - 1), Runs)) {
        FBands.back().Bottom = Bottom;
        return;
    }
    FBands.push_back({Top, Bottom, int(FRuns.size())});
    FRuns.insert(FRuns.end(), Runs.begin(), Runs.end());
}

TPixelRegion TPixelRegion::FromRect(const QRect& Rect)
{
    TPixelRegion R;
    if (Rect.isEmpty())
        return R;
    // QRect::right() is the last pixel, so the half-open Right is left + width.
    const TPixelRun Run{Rect.left(), Rect.left() + Rect.width()};
    R.AppendBand(Rect.top(), Rect.top() + Rect.height(), std::span(&Run, 1));
    return R;
}

QRect TPixelRegion::Bounds() const
{
    if (FBands.empty())
        return {};
    int Left = INT_MAX, Right = INT_MIN;
    // Runs are sorted, so a band's first run holds its leftmost pixel and its last run its
    // rightmost one.
    for (size_t b = 0; b < FBands.size(); ++b) {
        Left = std::min(Left, FRuns[size_t(FBands[b].FirstRun)].Left);
        Right = std::max(Right, FRuns[size_t(BandRunEnd(b) - 1)].Right);
    }
    return QRect(Left, FBands.front().Top, Right - Left, FBands.back().Bottom - FBands.front().Top);
}

int TPixelRegion::BandAt(int Y) const
{
    // The first band whose Top is above Y; only the band before it can hold Y, and a Y in a gap or
    // below that band gives -1.
    const auto After = std::ranges::upper_bound(FBands, Y, {}, &TBand::Top);
    if (After == FBands.begin())
        return -1;
    const auto Band = std::prev(After);
    return Y < Band->Bottom ? int(Band - FBands.begin()) : -1;
}

bool TPixelRegion::Contains(int X, int Y) const
{
    const int Band = BandAt(Y);
    if (Band < 0)
        return false;
    const std::span<const TPixelRun> Runs = BandRuns(Band);
    // As in BandAt: the last run starting at or before X holds X only if X is before its Right.
    const auto After = std::ranges::upper_bound(Runs, X, {}, &TPixelRun::Left);
    return After != Runs.begin() && X < std::prev(After)->Right;
}

bool TPixelRegion::Intersects(const QRect& Rect) const
{
    // Builds the full intersection, so the cost is linear in the size of both regions rather than
    // stopping at the first shared pixel.
    return !Intersected(FromRect(Rect)).Empty();
}

std::vector<QRect> TPixelRegion::Rects() const
{
    std::vector<QRect> Out;
    // One rectangle per run, so the reserve is exact.
    Out.reserve(FRuns.size());
    for (int b = 0; b < BandCount(); ++b)
        for (const TPixelRun& Run : BandRuns(b))
            Out.emplace_back(Run.Left, FBands[size_t(b)].Top, Run.Right - Run.Left,
                             FBands[size_t(b)].Bottom - FBands[size_t(b)].Top);
    return Out;
}

void TPixelRegion::Translate(int DX, int DY)
{
    // The same shift on every coordinate keeps the sorted, non-touching order; nothing clamps the
    // result.
    for (TBand& Band : FBands) {
        Band.Top += DY;
        Band.Bottom += DY;
    }
    for (TPixelRun& Run : FRuns) {
        Run.Left += DX;
        Run.Right += DX;
    }
}

TPixelRegion TPixelRegion::Scaled(double Factor) const
{
    TPixelRegion Out;
    std::vector<TPixelRun> Runs;
    for (int b = 0; b < BandCount(); ++b) {
        Runs.clear();
        for (const TPixelRun& Run : BandRuns(b)) {
            const TPixelRun S{ScaleCoordinate(Run.Left, Factor), ScaleCoordinate(Run.Right, Factor)};
            // A run that rounds to zero width is dropped.
            if (S.Left >= S.Right)
                continue;
            // Rounding may close the gap to the run before.
            if (!Runs.empty() && Runs.back().Right >= S.Left)
                Runs.back().Right = S.Right;
            else
                Runs.push_back(S);
        }
        // Neighbouring bands share their edge value, so they stay adjacent after scaling, and a
        // band whose height rounds to zero is dropped by AppendBand. Example with Factor 0.5: rows
        // [1,2) give [0,1), rows [2,3) give [1,2), and rows [3,4) give [2,2), which vanishes.
        Out.AppendBand(ScaleCoordinate(BandTop(b), Factor), ScaleCoordinate(BandBottom(b), Factor), Runs);
    }
    return Out;
}

// --- set operations: one sweep down both band lists

namespace {

template <typename TKeep>
TPixelRegion Combine(const TPixelRegion& A, const TPixelRegion& B, TKeep Keep)
{
    TPixelRegion Out;
    std::vector<TPixelRun> Runs;
    int i = 0, j = 0;
    // Y is the row the sweep has reached; band tops are raised to it so that the part of a band
    // already output is not output again.
    int Y = INT_MIN;
    while (i < A.BandCount() || j < B.BandCount()) {
        const bool HaveA = i < A.BandCount(), HaveB = j < B.BandCount();
        const int TopA = HaveA ? std::max(A.BandTop(i), Y) : INT_MAX;
        const int TopB = HaveB ? std::max(B.BandTop(j), Y) : INT_MAX;
        const int Top = std::min(TopA, TopB);
        const bool InA = HaveA && TopA == Top;
        const bool InB = HaveB && TopB == Top;
        // The slice ends at the first Bottom among the bands that have begun, or earlier where the
        // other side's next band begins. Example: A [0,10) and B [4,6) give slices [0,4) with A
        // only, [4,6) with both, and [6,10) with A only, once TopA is raised to 6.
        const int Bottom = std::min(InA ? A.BandBottom(i) : TopA, InB ? B.BandBottom(j) : TopB);
        Runs.clear();
        // A side with no band in this slice gives no runs, so it counts as outside everywhere.
        CombineRuns(InA ? A.BandRuns(i) : std::span<const TPixelRun>(),
                    InB ? B.BandRuns(j) : std::span<const TPixelRun>(), Keep, Runs);
        Out.AppendBand(Top, Bottom, Runs);
        Y = Bottom;
        // A band is left only once the sweep has reached its Bottom; both sides can advance in the
        // same step.
        if (HaveA && A.BandBottom(i) <= Y)
            ++i;
        if (HaveB && B.BandBottom(j) <= Y)
            ++j;
    }
    return Out;
}

} // namespace

TPixelRegion TPixelRegion::United(const TPixelRegion& Other) const
{
    return Combine(*this, Other, [](bool A, bool B) { return A || B; });
}

TPixelRegion TPixelRegion::Subtracted(const TPixelRegion& Other) const
{
    return Combine(*this, Other, [](bool A, bool B) { return A && !B; });
}

TPixelRegion TPixelRegion::Intersected(const TPixelRegion& Other) const
{
    return Combine(*this, Other, [](bool A, bool B) { return A && B; });
}

TPixelRegion TPixelRegion::Inverted(const QRect& Frame) const
{
    // Every pixel of Frame minus the region; pixels of the region outside Frame are not in the
    // result.
    return FromRect(Frame).Subtracted(*this);
}
