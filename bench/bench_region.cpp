// The region selection on a 12-megapixel noisy picture: the magic wand's
// pixels made into a region (about a million runs), inverted, united with
// a rectangle, and outlined.

#include "objects/ImageSelection.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int Width = 4000;
constexpr int Height = 3000;

// The pixels a wand with a small tolerance picks on noise: about one in
// eleven, in row order, so most runs are a pixel or two long.
const std::vector<TPoint>& WandPixels()
{
    static const std::vector<TPoint> Pixels = [] {
        std::mt19937 Rng(11);
        std::uniform_int_distribution<int> Noise(0, 255);
        std::vector<TPoint> Out;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (Noise(Rng) < 23)
                    Out.emplace_back(x, y);
        return Out;
    }();
    return Pixels;
}

const TPixelRegion& WandRegion()
{
    static const TPixelRegion Region = ka::PixelsToRegion(WandPixels());
    return Region;
}

void BM_RegionBuildFromWandPixels(benchmark::State& State)
{
    const std::vector<TPoint>& Pixels = WandPixels();
    for (auto _ : State)
        benchmark::DoNotOptimize(ka::PixelsToRegion(Pixels));
    State.counters["runs"] = WandRegion().RunCount();
}

void BM_RegionInvert(benchmark::State& State)
{
    const TPixelRegion& Region = WandRegion();
    for (auto _ : State)
        benchmark::DoNotOptimize(Region.Inverted(QRect(0, 0, Width, Height)));
}

void BM_RegionUnionWithRect(benchmark::State& State)
{
    const TPixelRegion& Region = WandRegion();
    const TPixelRegion Rect = TPixelRegion::FromRect(QRect(1000, 800, 1500, 1200));
    for (auto _ : State)
        benchmark::DoNotOptimize(Region.United(Rect));
}

void BM_RegionOutline(benchmark::State& State)
{
    TBitmap32 Canvas(Width, Height);
    TImgSelection Selection(nullptr, 1, &Canvas);
    const std::vector<QRect> Rects = WandRegion().Rects();
    Selection.CreateRegionFromRects(false, Rects);
    for (auto _ : State)
        Selection.CalcRegionRects(1);
}

} // namespace

BENCHMARK(BM_RegionBuildFromWandPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionInvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionUnionWithRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionOutline)->Unit(benchmark::kMillisecond);
