// Pencil strokes: thinning a long stroke, and painting one (while it is
// drawn, a polyline repainted on every mouse move; finished, a curve).

#include "objects/ImageLines.h"
#include "objects/StrokeReduction.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A wavy stroke of Count points, one to three pixels apart, as a mouse gives them.
std::vector<TPoint> Wave(int Count)
{
    std::vector<TPoint> Points;
    for (int i = 0; i < Count; ++i)
        Points.emplace_back(20 + i * 900 / Count, 400 + int(std::lround(200 * std::sin(i / 40.0))));
    return Points;
}

void BM_ReduceStroke(benchmark::State& State)
{
    const std::vector<TPoint> Points = Wave(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(ka::ReduceStrokePoints(Points, 900, 400));
}
BENCHMARK(BM_ReduceStroke)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Arg 0: points; arg 1: 1 while drawn (polyline), 0 finished and thinned (curve).
void BM_PaintStroke(benchmark::State& State)
{
    TBitmap32 Target(1000, 800);
    TImgLines Stroke(nullptr, 0, &Target);
    Stroke.SetOutWidth(5);
    Stroke.SetColor(0x0000FF);
    Stroke.SetOpacity(255);
    for (const TPoint& P : Wave(int(State.range(0))))
        Stroke.AddNewPoint(P.x(), P.y());
    Stroke.CalcRect();
    const bool Drawn = State.range(1) != 0;
    if (!Drawn) {
        Stroke.SetDebounce(true);
        Stroke.VerifyPoints();
        Stroke.SetCreating(false);
    }
    for (auto _ : State)
        Stroke.Draw(nullptr);
    State.counters["points"] = Stroke.PointsCount();
}
BENCHMARK(BM_PaintStroke)->Args({500, 1})->Args({2000, 1})->Args({2000, 0})->Unit(benchmark::kMillisecond);

} // namespace
