#pragma once
// The photo-sized picture the raster benchmarks work on, and timing a
// filter on fresh copies of it. QUILLET_BENCH_PICTURE names a picture file
// to use instead of the made-up one (the scripts that compare with other
// tools pass the picture those tools read).

#include "raster/Bitmap32.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <functional>
#include <random>

namespace bench {

// Smooth colour ramps with noise and some transparency, like a photo with
// a cut-out, so no branch sees only one kind of pixel.
inline TBitmap32 MakePhoto(int Width, int Height)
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

// 12 megapixels: the file's picture or a made-up one.
inline TBitmap32 BenchPicture()
{
    const QString file = qEnvironmentVariable("QUILLET_BENCH_PICTURE");
    return file.isEmpty() ? MakePhoto(4000, 3000) : TBitmap32::FromImage(QImage(file));
}

// Times Filter on a fresh copy of BenchPicture() each round; the copying
// is not timed.
inline void TimeOnCopies(benchmark::State& State, const std::function<void(TBitmap32&)>& Filter)
{
    const TBitmap32 photo = BenchPicture();
    if (photo.Empty()) {
        State.SkipWithError("the picture could not be read");
        return;
    }
    TBitmap32 work;
    for (auto _ : State) {
        State.PauseTiming();
        work = photo;
        work.Unshare();
        State.ResumeTiming();
        Filter(work);
        benchmark::DoNotOptimize(work.Bits());
    }
    State.SetItemsProcessed(State.iterations() * photo.Width() * photo.Height());
}

} // namespace bench
