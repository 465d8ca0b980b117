// Speed of the raster layer's hot loops on photo-sized pictures.

#include "bench/BenchPicture.h"
#include "raster/ExponentialBlur.h"
#include "raster/Resample.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ExponentialBlur(benchmark::State& State)
{
    bench::TimeOnCopies(State, [&](TBitmap32& b) { ka::ExponentialBlur(b, float(State.range(0))); });
}
// 8 is the largest radius blurred by direct convolution (MaxDirectBlurRadius).
BENCHMARK(BM_ExponentialBlur)->Arg(3)->Arg(8)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StretchDraft(benchmark::State& State)
{
    const TBitmap32 photo = bench::MakePhoto(6000, 4000);
    TBitmap32 small;
    for (auto _ : State) {
        StretchBitmap(photo, small, 1500, 1000, TResampler::Draft);
        benchmark::DoNotOptimize(small.Bits());
    }
    State.SetItemsProcessed(State.iterations() * 6000 * 4000);
}
BENCHMARK(BM_StretchDraft)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
