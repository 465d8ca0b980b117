// Speed of the effect filters on a 12-megapixel picture, the ones other
// tools have too (bench/filters-vs-tools.sh runs them side by side).

#include "bench/BenchPicture.h"
#include "raster/BlendModes.h"
#include "raster/Effects.h"
#include "raster/PixelFilters.h"
#include "raster/Sharpen.h"
#include "raster/WindowFilters.h"

#include <benchmark/benchmark.h>

namespace {

// Each benchmark differs only in the filter it passes to TimeOnCopies. UseRealTime reports
// wall-clock time rather than the calling thread's CPU time.
void BM_Soften(benchmark::State& State)
{
    // State is captured by reference so that each registered run reads its own argument, 1 or 11.
    bench::TimeOnCopies(State, [&](TBitmap32& b) { ka::Soften(b, int(State.range(0))); });
}
// Two arguments are registered, so one run shows how the cost grows with the argument.
BENCHMARK(BM_Soften)->Arg(1)->Arg(11)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Denoise(benchmark::State& State)
{
    bench::TimeOnCopies(State, [](TBitmap32& b) { ka::Denoise(b, 3, 10); });
}
BENCHMARK(BM_Denoise)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sharpen(benchmark::State& State)
{
    bench::TimeOnCopies(State, [](TBitmap32& b) { ka::SharpenPass(b); });
}
BENCHMARK(BM_Sharpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Grayscale(benchmark::State& State)
{
    bench::TimeOnCopies(State, [](TBitmap32& b) { ka::Grayscale(b); });
}
BENCHMARK(BM_Grayscale)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Invert(benchmark::State& State)
{
    bench::TimeOnCopies(State, [](TBitmap32& b) { ka::Invert(b); });
}
BENCHMARK(BM_Invert)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BrightnessContrast(benchmark::State& State)
{
    // Designated initializers leave every other adjustment field at its default.
    bench::TimeOnCopies(State, [](TBitmap32& b) { ka::AdjustImage(b, {.Brightness = 20, .Contrast = 20}); });
}
BENCHMARK(BM_BrightnessContrast)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HueSaturation(benchmark::State& State)
{
    bench::TimeOnCopies(State, [](TBitmap32& b) { ka::HueSaturation(b, 30, 40); });
}
BENCHMARK(BM_HueSaturation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OverlayColor(benchmark::State& State)
{
    bench::TimeOnCopies(State, [](TBitmap32& b) { ka::OverlayColor(b, 0x80FFFFFF, ka::TBlendMode::bmSoftLight); });
}
BENCHMARK(BM_OverlayColor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OverlayBitmap(benchmark::State& State)
{
    // The grayscale layer is made inside the filter, so its copy and conversion are timed together
    // with the blend.
    bench::TimeOnCopies(State, [](TBitmap32& b) {
        TBitmap32 gray = b;
        ka::Grayscale(gray);
        ka::OverlayBitmap(b, gray, ka::TBlendMode::bmFreeze, 178);
    });
}
BENCHMARK(BM_OverlayBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
