// Speed of a free shape of 200 segments across a photo-sized picture: one
// node drag step (the samples taken again, the box and the centre
// recomputed) and one hit test of a point near the path.

#include "objects/ImageFreeShape.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A wave of Count segments over 4000 x 3000 pixels.
std::vector<TBezierSegment> Wave(int Count)
{
    std::vector<TBezierSegment> Rows(static_cast<size_t>(Count));
    const auto Node = [](int i) { return TPoint(i * 20, 1500 + int(1200 * std::sin(i * 0.1))); };
    for (int i = 0; i < Count; ++i)
        Rows[size_t(i)].P = {Node(i), Node(i) + TPoint(7, -40), Node(i + 1) + TPoint(-7, 40), Node(i + 1)};
    return Rows;
}

void BM_FreeShapeNodeDragStep(benchmark::State& State)
{
    TBitmap32 Target(16, 16);
    TImgFreeShape Shape(nullptr, 1, &Target);
    Shape.SetBeDT(Wave(200));
    Shape.SetCreating(false);
    int Step = 0;
    for (auto _ : State) {
        std::vector<TBezierSegment> Rows = Shape.BeDT();
        Rows[100].P[0] += TPoint(Step % 2 ? 1 : -1, 0);
        Rows[99].P[3] = Rows[100].P[0];
        Shape.SetBeDT(std::move(Rows));
        Shape.CalcRect();
        Shape.CalcCenterPoint();
        ++Step;
    }
}
BENCHMARK(BM_FreeShapeNodeDragStep)->Unit(benchmark::kMicrosecond);

void BM_FreeShapeHitTest(benchmark::State& State)
{
    TBitmap32 Target(16, 16);
    TImgFreeShape Shape(nullptr, 1, &Target);
    Shape.SetBeDT(Wave(200));
    Shape.SetCreating(false);
    Shape.SetOutWidth(3);
    Shape.CalcRect();
    for (auto _ : State)
        benchmark::DoNotOptimize(Shape.PtInShape(2001, 1500 + int(1200 * std::sin(10.0))));
}
BENCHMARK(BM_FreeShapeHitTest)->Unit(benchmark::kMicrosecond);

} // namespace
