/*
 * Checks the colour tolerance test, the pixel lists that flood filling collects, and the span fill
 * that paints them. The span fill is measured against a plain breadth-first reference on random
 * three-colour mazes, at tolerances 0 and 5. Further cases cover diagonal neighbours, alpha steps,
 * fill colours that the test accepts, and seeds outside the picture. The reference and
 * MatchingPixels both list points row by row, so whole vectors can be compared.
 */
#include "raster/FloodFill.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

namespace {

TEST(FloodFill, ColourTestWeighsHueAboveBrightness)
{
    const TColor32 Seed = ka::Color32(100, 100, 100);
    struct TCase {
        TColor32 C;
        int Tolerance;
        bool Matches;
    };
    // The expected results fit a test on the gaps between the channel changes. (90, 95, 100)
    // changes by -10, -5, 0, with a largest gap of 10. (110, 99, 100) changes by +10, -1, 0, a gap
    // of 11.
    const TCase Cases[] = {
        {ka::Color32(110, 110, 110), 10, true},      // brighter by 10 everywhere
        {ka::Color32(110, 99, 100), 10, false},      // |dR - dG| = 11
        {ka::Color32(90, 95, 100), 10, true},
        {ka::Color32(100, 100, 100, 7), 10, true},   // alpha is not looked at
        {ka::Color32(100, 100, 100, 7), 0, false},   // except at tolerance 0
        {ka::Color32(100, 100, 100), 0, true},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ka::ColorWithinTolerance(C.C, Seed, C.Tolerance), C.Matches) << std::hex << C.C << " t " << C.Tolerance;
}

TEST(FloodFill, ContinuousReachesOnlyTheConnectedPixels)
{
    // Two red squares apart on white; the seed in the left one.
    TBitmap32 Bmp(10, 4);
    Bmp.Clear(ka::Color32(255, 255, 255));
    for (int Y = 1; Y < 3; ++Y)
        for (int X : {1, 2, 7, 8})
            Bmp.SetPixel(X, Y, ka::Color32(255, 0, 0));
    // The expected order is row by row, left to right.
    const std::vector<QPoint> Connected = ka::MatchingPixels(Bmp, {1, 1}, 0, true);
    EXPECT_EQ(Connected, (std::vector<QPoint>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    // Without continuity, every pixel matching the seed counts, so both 2 x 2 squares give 8.
    EXPECT_EQ(ka::MatchingPixels(Bmp, {1, 1}, 0, false).size(), 8u);
    // x = 10 is one past the right edge of the 10-wide picture, so nothing is reached.
    EXPECT_TRUE(ka::MatchingPixels(Bmp, {10, 1}, 0, true).empty());
}

} // namespace

namespace {

// The plain breadth-first fill the span fill must agree with.
std::vector<QPoint> ReachedByBreadthFirst(const TBitmap32& Bmp, QPoint Seed, int Tolerance)
{
    const int W = Bmp.Width(), H = Bmp.Height();
    const TColor32 SeedColor = Bmp.Pixel(Seed.x(), Seed.y());
    // Pixels are marked when they are queued, not when they are taken, so no pixel enters the
    // queue twice.
    std::vector<char> Seen(size_t(W * H), 0);
    std::vector<QPoint> Queue{Seed};
    Seen[size_t(Seed.y() * W + Seed.x())] = 1;
    // The queue grows while it is read, so it is walked by index; an iterator could be left
    // dangling when push_back reallocates.
    for (size_t i = 0; i < Queue.size(); ++i)
        for (const QPoint D : {QPoint(-1, 0), QPoint(0, -1), QPoint(1, 0), QPoint(0, 1)}) {
            const QPoint N = Queue[i] + D;
            // Each neighbour is held to the seed's colour, not to the colour of the pixel it was
            // reached from, so colours cannot drift step by step.
            if (N.x() < 0 || N.y() < 0 || N.x() >= W || N.y() >= H || Seen[size_t(N.y() * W + N.x())] ||
                !ka::ColorWithinTolerance(Bmp.Pixel(N.x(), N.y()), SeedColor, Tolerance))
                continue;
            Seen[size_t(N.y() * W + N.x())] = 1;
            Queue.push_back(N);
        }
    // The visited grid is read back row by row, which gives the same order as MatchingPixels.
    std::vector<QPoint> Sorted;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            if (Seen[size_t(Y * W + X)])
                Sorted.emplace_back(X, Y);
    return Sorted;
}

TEST(SpanFill, AgreesWithABreadthFirstFillOnMazes)
{
    // Three near colours scattered at random make winding areas with holes,
    // leaks round corners and runs that double back.
    std::uint32_t State = 12345;
    // A linear congruential step whose higher bits are kept, so the mazes repeat from run to run.
    const auto Next = [&State] { return (State = State * 1103515245u + 12345u) >> 16; };
    // The two greys differ by 4 in every channel. Tolerance 5 joins them and tolerance 0 keeps
    // them apart, while the red matches neither.
    const TColor32 Palette[] = {ka::Color32(10, 10, 10), ka::Color32(14, 14, 14), ka::Color32(200, 30, 30)};
    for (int Round = 0; Round < 6; ++Round) {
        TBitmap32 Bmp(37, 23);
        for (int Y = 0; Y < Bmp.Height(); ++Y)
            for (int X = 0; X < Bmp.Width(); ++X)
                Bmp.SetPixel(X, Y, Palette[Next() % 3]);
        const QPoint Seed(int(Next() % 37), int(Next() % 23));
        for (const int Tolerance : {0, 5}) {
            const std::vector<QPoint> Expected = ReachedByBreadthFirst(Bmp, Seed, Tolerance);
            EXPECT_EQ(ka::MatchingPixels(Bmp, Seed, Tolerance, true), Expected) << Round << " t " << Tolerance;
            // Filling changes exactly those pixels, each reported once.
            TBitmap32 Filled = Bmp;
            const TColor32 Blue = ka::Color32(0, 0, 255);
            int Reported = 0;
            // Each reported run adds R - L. The total must equal the pixel count, which fits runs
            // that include L and exclude R.
            ka::SpanFill(Filled, Seed, Tolerance, Blue, [&Reported](int, int L, int R) { Reported += R - L; });
            EXPECT_EQ(Reported, int(Expected.size()));
            int Changed = 0;
            for (int Y = 0; Y < Bmp.Height(); ++Y)
                for (int X = 0; X < Bmp.Width(); ++X)
                    Changed += Filled.Pixel(X, Y) == Blue;
            // Blue is not in the palette, so counting blue pixels counts the filled ones.
            EXPECT_EQ(Changed, int(Expected.size()));
        }
    }
}

TEST(SpanFill, DiagonalNeighboursAreNotReached)
{
    const TColor32 Black = ka::Color32(0, 0, 0), White = ka::Color32(255, 255, 255);
    TBitmap32 Bmp(3, 3, White);
    for (const QPoint P : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 2), QPoint(2, 0)})
        Bmp.SetPixel(P.x(), P.y(), Black);
    // The seed's four direct neighbours are white, and only its diagonal neighbours share its
    // black.
    ka::SpanFill(Bmp, {1, 1}, 0, ka::Color32(255, 0, 0));
    EXPECT_EQ(Bmp.Pixel(1, 1), ka::Color32(255, 0, 0));
    for (const QPoint P : {QPoint(0, 0), QPoint(2, 2), QPoint(2, 0)})
        EXPECT_EQ(Bmp.Pixel(P.x(), P.y()), Black) << P.x() << "," << P.y();
}

TEST(SpanFill, ToleranceZeroStopsAtAnAlphaStepAndOneCrossesIt)
{
    for (const int Tolerance : {0, 1}) {
        TBitmap32 Bmp(6, 1, ka::Color32(50, 60, 70));
        for (int X = 3; X < 6; ++X)
            Bmp.SetPixel(X, 0, ka::Color32(50, 60, 70, 200));
        ka::SpanFill(Bmp, {0, 0}, Tolerance, ka::Color32(1, 2, 3));
        EXPECT_EQ(Bmp.Pixel(2, 0), ka::Color32(1, 2, 3));
        // Alpha 200 against 255 fails at tolerance 0 and passes at 1, since only tolerance 0 looks
        // at alpha.
        EXPECT_EQ(Bmp.Pixel(3, 0) == ka::Color32(1, 2, 3), Tolerance == 1) << Tolerance;
    }
}

TEST(SpanFill, AFillColourThatPassesTheTestStillEnds)
{
    // The fill colour matches the seed within the tolerance: filled pixels
    // must not be taken again.
    TBitmap32 Bmp(8, 8, ka::Color32(100, 100, 100));
    for (int Y = 0; Y < 8; ++Y)
        Bmp.SetPixel(4, Y, ka::Color32(0, 0, 0));
    int Reported = 0;
    ka::SpanFill(Bmp, {1, 1}, 20, ka::Color32(110, 110, 110), [&Reported](int, int L, int R) { Reported += R - L; });
    // The black column at x = 4 walls the seed in: 4 columns times 8 rows gives 32 pixels.
    EXPECT_EQ(Reported, 32);
    EXPECT_EQ(Bmp.Pixel(0, 7), ka::Color32(110, 110, 110));
    EXPECT_EQ(Bmp.Pixel(5, 0), ka::Color32(100, 100, 100));
    // The same colour as the seed.
    ka::SpanFill(Bmp, {6, 6}, 0, ka::Color32(100, 100, 100));
    // Filling with the seed's own colour must return rather than loop.
    EXPECT_EQ(Bmp.Pixel(6, 6), ka::Color32(100, 100, 100));
    // A seed outside does nothing.
    ka::SpanFill(Bmp, {8, 0}, 0, ka::Color32(1, 1, 1));
}

} // namespace
