// Speed of the raster layer's hot loops on photo-sized pictures.
// QUILLET_BENCH_PICTURE names a picture file to blur instead of the made-up
// one (bench/blur-vs-tools.sh passes the picture the other tools blur).

#include "raster/Bitmap32.h"
#include "raster/ExponentialBlur.h"
#include "raster/Resample.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Smooth colour ramps with noise and some transparency, like a photo with
// a cut-out, so no branch sees only one kind of pixel.
TBitmap32 MakePhoto(int Width, int Height)
{
    TBitmap32 b(Width, Height);
    std::minstd_rand random(7);
    for (int y = 0; y < Height; ++y) {
        TColor32* row = b.ScanLine(y);
        for (int x = 0; x < Width; ++x) {
            const auto noise = std::uint8_t(random() & 0x1F);
            const std::uint8_t alpha = (x / 64 + y / 64) % 7 == 0 ? 0 : 255;
            row[x] = ka::Color32(std::uint8_t(x * 255 / Width + noise / 2), std::uint8_t(y * 255 / Height),
                                 std::uint8_t(128 + noise), alpha);
        }
    }
    return b;
}

TBitmap32 BlurPicture()
{
    const QString file = qEnvironmentVariable("QUILLET_BENCH_PICTURE");
    return file.isEmpty() ? MakePhoto(4000, 3000) : TBitmap32::FromImage(QImage(file));
}

void BM_ExponentialBlur(benchmark::State& State)
{
    const TBitmap32 photo = BlurPicture();
    if (photo.Empty()) {
        State.SkipWithError("the picture could not be read");
        return;
    }
    TBitmap32 work;
    for (auto _ : State) {
        State.PauseTiming();
        work = photo;
        State.ResumeTiming();
        ka::ExponentialBlur(work, float(State.range(0)));
        benchmark::DoNotOptimize(work.Bits());
    }
    State.SetItemsProcessed(State.iterations() * photo.Width() * photo.Height());
}
// 8 is the largest radius blurred by direct convolution (MaxDirectBlurRadius).
BENCHMARK(BM_ExponentialBlur)->Arg(3)->Arg(8)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StretchDraft(benchmark::State& State)
{
    const TBitmap32 photo = MakePhoto(6000, 4000);
    TBitmap32 small;
    for (auto _ : State) {
        StretchBitmap(photo, small, 1500, 1000, TResampler::Draft);
        benchmark::DoNotOptimize(small.Bits());
    }
    State.SetItemsProcessed(State.iterations() * 6000 * 4000);
}
BENCHMARK(BM_StretchDraft)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
