// Speed of the picture geometry on a 12-megapixel picture: quarter turn,
// free rotation, perspective and a 50 % resize. QUILLET_BENCH_PICTURE names
// a picture file to use instead of the made-up one (bench/geometry-vs-tools.sh
// passes the picture the other tools work on).

#include "raster/GeometryTransforms.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <random>

namespace {

TBitmap32 Picture()
{
    const QString File = qEnvironmentVariable("QUILLET_BENCH_PICTURE");
    if (!File.isEmpty())
        return TBitmap32::FromImage(QImage(File));
    TBitmap32 B(4000, 3000);
    std::minstd_rand Noise(7);
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            B.SetPixel(X, Y, ka::Color32(std::uint8_t(X / 16 + Noise() % 32), std::uint8_t(Y / 12), std::uint8_t(Noise())));
    return B;
}

const TBitmap32& Photo()
{
    static const TBitmap32 P = Picture();
    return P;
}

template <typename TOperation>
void Run(benchmark::State& State, TOperation Operation)
{
    if (Photo().Empty()) {
        State.SkipWithError("the picture could not be read");
        return;
    }
    for (auto _ : State) {
        TBitmap32 Out = Operation(Photo());
        benchmark::DoNotOptimize(Out.Bits());
    }
    State.SetItemsProcessed(State.iterations() * Photo().Width() * Photo().Height());
}

void BM_QuarterTurn(benchmark::State& State)
{
    Run(State, [](const TBitmap32& P) { return ka::QuarterTurned(P, 1); });
}

void BM_Rotate45(benchmark::State& State)
{
    Run(State, [](const TBitmap32& P) { return ka::RotatedBitmap(P, 45, ka::MaxGeometryPixels).Bitmap; });
}

void BM_Perspective(benchmark::State& State)
{
    // The same map the comparison gives the other tools: the right edge
    // narrowed to its middle half.
    Run(State, [](const TBitmap32& P) {
        return ka::PerspectiveBitmap(P, {QPointF(0, 0), QPointF(1, 0.25), QPointF(1, 0.75), QPointF(0, 1)}, 100, 100, ka::MaxGeometryPixels)
            .Bitmap;
    });
}

void BM_ResizeHalf(benchmark::State& State)
{
    Run(State, [](const TBitmap32& P) { return ka::ResizedBitmap(P, P.Width() / 2, P.Height() / 2).Bitmap; });
}

BENCHMARK(BM_QuarterTurn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Rotate45)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Perspective)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResizeHalf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
