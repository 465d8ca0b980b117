// The effect brushes on a 12-megapixel picture: one step of the warping
// brush at its largest size, and one value change of the blur brush (its
// effect layer computed anew).

#include "BenchPicture.h"

#include "raster/EffectBrush.h"
#include "raster/ImageWarping.h"

namespace {

void BM_WarpStepLargestBrush(benchmark::State& State)
{
    const TBitmap32 Picture = bench::BenchPicture();
    TBitmap32 Dst = Picture;
    ka::TImgWarping Warp(Picture, Dst, ka::TBrushTool::btWarp);
    Warp.UpdateBrush(200, 100);
    const int Y = Picture.Height() / 2;
    int X = Picture.Width() / 4;
    Warp.MouseDown({true, false}, X, Y);
    for (auto _ : State) {
        X += 3;
        benchmark::DoNotOptimize(Warp.MouseMove({true, false}, X, Y));
    }
}
BENCHMARK(BM_WarpStepLargestBrush)->Unit(benchmark::kMillisecond);

void BM_BlurBrushValueChange(benchmark::State& State)
{
    const TBitmap32 Picture = bench::BenchPicture();
    const int Radius = int(State.range(0));
    for (auto _ : State)
        benchmark::DoNotOptimize(ka::MakeEffectLayer(Picture, TEffectMode::emBlurring, Radius, 0, 0xFFFFFFFFu));
}
BENCHMARK(BM_BlurBrushValueChange)->Arg(8)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
