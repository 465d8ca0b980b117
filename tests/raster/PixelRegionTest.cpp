// The banded pixel region: set operations against a plain pixel mask,
// its one canonical form, hit tests, scaling and building from runs.

#include "raster/PixelRegion.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace {

using TPixelSet = std::set<std::pair<int, int>>;

// Expands each rectangle into its pixels, using QRect's inclusive right and bottom, and fails the
// test on any pixel seen twice, so the rectangles from Rects() must not overlap.
TPixelSet PixelsOf(const TPixelRegion& R)
{
    TPixelSet Out;
    for (const QRect& Q : R.Rects())
        for (int y = Q.top(); y <= Q.bottom(); ++y)
            for (int x = Q.left(); x <= Q.right(); ++x)
                EXPECT_TRUE(Out.insert({x, y}).second) << "rectangles overlap at " << x << "," << y;
    return Out;
}

// Bands sorted and apart, runs sorted and neither touching nor empty,
// neighbouring bands with equal runs joined.
void ExpectCanonical(const TPixelRegion& R)
{
    for (int b = 0; b < R.BandCount(); ++b) {
        // Bands are half-open in y as [top, bottom) and are never empty; a band may start exactly
        // where the previous one ends.
        ASSERT_LT(R.BandTop(b), R.BandBottom(b));
        const auto Runs = R.BandRuns(b);
        ASSERT_FALSE(Runs.empty());
        for (size_t i = 0; i < Runs.size(); ++i) {
            // Runs are half-open too. The strict gap between neighbours means that touching runs,
            // such as [0, 3) and [3, 5), must already have been joined.
            EXPECT_LT(Runs[i].Left, Runs[i].Right);
            if (i > 0)
                EXPECT_LT(Runs[i - 1].Right, Runs[i].Left);
        }
        if (b > 0) {
            EXPECT_LE(R.BandBottom(b - 1), R.BandTop(b));
            // Adjoining bands with equal runs would form one band, so they must differ.
            if (R.BandBottom(b - 1) == R.BandTop(b))
                EXPECT_FALSE(std::ranges::equal(R.BandRuns(b - 1), Runs));
        }
    }
}

TPixelRegion RandomRegion(std::mt19937& Rng, int Count)
{
    // Positions start below zero and sizes include zero, so both rectangles partly outside the
    // frame and empty rectangles are exercised.
    std::uniform_int_distribution<int> Pos(-3, 20), Size(0, 9);
    std::vector<QRect> Rects;
    for (int i = 0; i < Count; ++i)
        Rects.emplace_back(Pos(Rng), Pos(Rng), Size(Rng), Size(Rng));
    return TPixelRegion::FromRects(Rects);
}

TEST(PixelRegion, SetOperationsAgreeWithAPixelMaskAndStayCanonical)
{
    // A fixed seed makes every run check the same sixty rounds.
    std::mt19937 Rng(7);
    const QRect Frame(0, 0, 18, 15);
    for (int Round = 0; Round < 60; ++Round) {
        const TPixelRegion A = RandomRegion(Rng, 1 + Round % 7);
        const TPixelRegion B = RandomRegion(Rng, 1 + Round % 5);
        const TPixelSet PA = PixelsOf(A), PB = PixelsOf(B);
        TPixelSet Union = PA, Diff, Common, Inverse;
        Union.insert(PB.begin(), PB.end());
        for (const auto& P : PA)
            (PB.contains(P) ? Common : Diff).insert(P);
        // A may reach outside Frame, but the inverse must stay inside it, so the expected set
        // holds only the frame's pixels that are not in A.
        for (int y = Frame.top(); y <= Frame.bottom(); ++y)
            for (int x = Frame.left(); x <= Frame.right(); ++x)
                if (!PA.contains({x, y}))
                    Inverse.insert({x, y});

        const std::pair<TPixelRegion, const TPixelSet*> Cases[] = {
            {A.United(B), &Union}, {A.Subtracted(B), &Diff}, {A.Intersected(B), &Common}, {A.Inverted(Frame), &Inverse}};
        for (const auto& [Result, Expected] : Cases) {
            ExpectCanonical(Result);
            EXPECT_EQ(PixelsOf(Result), *Expected) << "round " << Round;
        }
        // One set, one form: the union built the other way round is equal.
        EXPECT_EQ(A.United(B), B.United(A));
        // The sample grid runs from -4 to 29, beyond the random rectangles on both sides.
        for (int y = -4; y < 30; y += 3)
            for (int x = -4; x < 30; x += 2)
                EXPECT_EQ(A.Contains(x, y), PA.contains({x, y}));
    }
}

TEST(PixelRegion, BoundsOfEmptyAndTranslatedRegions)
{
    EXPECT_TRUE(TPixelRegion().Bounds().isEmpty());
    // A rectangle of zero width gives an empty region.
    EXPECT_TRUE(TPixelRegion::FromRect(QRect(3, 3, 0, 5)).Empty());
    const QRect Rects[] = {{2, 3, 4, 1}, {0, 6, 2, 2}};
    TPixelRegion R = TPixelRegion::FromRects(Rects);
    EXPECT_EQ(R.Bounds(), QRect(0, 3, 6, 5));
    R.Translate(-5, 10);
    EXPECT_EQ(R.Bounds(), QRect(-5, 13, 6, 5));
    EXPECT_TRUE(R.Contains(-5, 16));
    // (-5, 13) was (0, 3), left of the first rectangle's x 2..5, so it is outside.
    EXPECT_FALSE(R.Contains(-5, 13));
}

TEST(PixelRegion, ScalingRoundsEveryEdgeAndCannotOverflow)
{
    const QRect Rects[] = {{1, 1, 1, 1}, {3, 1, 1, 1}};
    const TPixelRegion R = TPixelRegion::FromRects(Rects);
    // Each edge is scaled, not each pixel: [1, 2) becomes [2, 4) and [3, 4) becomes [6, 8).
    EXPECT_EQ(R.Scaled(2).Rects(), (std::vector<QRect>{{2, 2, 2, 2}, {6, 2, 2, 2}}));
    // At a third the gap closes (round(4/3) = 1 = round(3/3)) and the runs join.
    EXPECT_EQ(R.Scaled(1.0 / 3).Rects(), (std::vector<QRect>{{0, 0, 1, 1}}));
    // A million scaled by a million would reach 1e12, beyond int; the result must be clamped to
    // MaxCoordinate and still be canonical.
    const TPixelRegion Far = TPixelRegion::FromRect(QRect(1000000, -1000000, 5, 5)).Scaled(1e6);
    ExpectCanonical(Far);
    EXPECT_LE(Far.Bounds().right(), TPixelRegion::MaxCoordinate);
    EXPECT_GE(Far.Bounds().top(), -TPixelRegion::MaxCoordinate);
}

TEST(PixelRegion, BuilderTakesRunsInAnyOrder)
{
    TPixelRegionBuilder Sorted, Shuffled;
    // Each run is (row, left, right) with right exclusive. Rows 0 and 1 end up with equal runs
    // once touching ones join, and row 2 has none.
    const std::vector<std::array<int, 3>> Runs = {{0, 0, 3}, {0, 3, 5}, {0, 7, 8}, {1, 0, 5}, {1, 7, 8}, {3, 2, 4}};
    for (const auto& [Y, L, R] : Runs)
        Sorted.AddRun(Y, L, R);
    for (auto It = Runs.rbegin(); It != Runs.rend(); ++It)
        Shuffled.AddRun((*It)[0], (*It)[1], (*It)[2]);
    const TPixelRegion A = Sorted.Build();
    EXPECT_EQ(A, Shuffled.Build());
    // Touching runs join; equal rows join into one band.
    EXPECT_EQ(A.Rects(), (std::vector<QRect>{{0, 0, 5, 2}, {7, 0, 1, 2}, {2, 3, 2, 1}}));
}

TEST(PixelRegion, PolygonCoversThePixelCentresInside)
{
    // A square through the pixel centres (2, 2) .. (6, 6); a second, inner
    // loop the same way round stays filled under the winding rule.
    const QPoint Square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}, {3, 3}, {5, 3}, {5, 5}, {3, 5}, {3, 3}};
    const TPixelRegion R = TPixelRegion::FromPolygon(Square, QRect(0, 0, 10, 10));
    EXPECT_TRUE(R.Contains(4, 4));
    EXPECT_TRUE(R.Contains(2, 2));
    // (2, 2) on the top-left edges counts as inside, but (6, 4) on the right edge does not, so the
    // filled pixels are 2..5, as the bounds show; clipping to a 4 x 4 picture keeps only 2..3.
    EXPECT_FALSE(R.Contains(6, 4));
    EXPECT_EQ(R.Bounds(), QRect(2, 2, 4, 4));
    // Clipped to the picture.
    EXPECT_EQ(TPixelRegion::FromPolygon(Square, QRect(0, 0, 4, 4)).Bounds(), QRect(2, 2, 2, 2));
    const QPoint Line[] = {{1, 1}, {8, 1}, {4, 1}};
    // Points along one line enclose no area, so the region is empty.
    EXPECT_TRUE(TPixelRegion::FromPolygon(Line, QRect(0, 0, 10, 10)).Empty());
}

} // namespace
