// Speed of the painting tools on a 12-megapixel picture: flood fill of one
// large area and of a noisy picture, one dab of the largest brush tip, and
// a 2000-pixel brush stroke as the editor sends it, per mouse move.
// QUILLET_BENCH_FILL_LARGE and QUILLET_BENCH_FILL_NOISY name the pictures to
// fill instead of the made-up ones (bench/fill-vs-imagemagick.sh passes
// the pictures ImageMagick fills).

#include "document/ImageDraw.h"

#include "raster/Bitmap32.h"
#include "raster/FloodFill.h"
#include "raster/PaintStroke.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int PictureWidth = 4000, PictureHeight = 3000;

TBitmap32 Picture(const char* Variable, bool Noisy)
{
    const QString File = qEnvironmentVariable(Variable);
    if (!File.isEmpty())
        return TBitmap32::FromImage(QImage(File));
    TBitmap32 Bmp(PictureWidth, PictureHeight, 0xFF808080u);
    if (Noisy) {
        // Grey with a little noise: one area at tolerance 10, with holes.
        std::mt19937 Random(7);
        std::uniform_int_distribution<int> Noise(-6, 6);
        TColor32* P = Bmp.Bits();
        for (qsizetype i = 0; i < qsizetype(PictureWidth) * PictureHeight; ++i) {
            const int V = 128 + Noise(Random) * (i % 97 == 0 ? 4 : 1);
            P[i] = 0xFF000000u | TColor32(V) << 16 | TColor32(V) << 8 | TColor32(V);
        }
    }
    return Bmp;
}

void FillBench(benchmark::State& State, const TBitmap32& Source, int Tolerance)
{
    if (Source.Empty()) {
        State.SkipWithError("the picture could not be read");
        return;
    }
    TBitmap32 Work;
    for (auto _ : State) {
        State.PauseTiming();
        Work = Source;
        Work.Unshare();
        State.ResumeTiming();
        ka::SpanFill(Work, {1, 0}, Tolerance, 0xFFFF0000u);
        benchmark::DoNotOptimize(Work.Bits());
    }
    State.SetItemsProcessed(State.iterations() * qsizetype(Source.Width()) * Source.Height());
}

void BM_FillLargeArea(benchmark::State& State)
{
    FillBench(State, Picture("QUILLET_BENCH_FILL_LARGE", false), 0);
}
BENCHMARK(BM_FillLargeArea)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FillNoisyTolerance10(benchmark::State& State)
{
    FillBench(State, Picture("QUILLET_BENCH_FILL_NOISY", true), 10);
}
BENCHMARK(BM_FillNoisyTolerance10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest tip: width 1000 with style 1's margin, 1600 x 1600 pixels.
void BM_BrushDabLargestTip(benchmark::State& State)
{
    TBitmap32 Bmp(PictureWidth, PictureHeight, 0xFFFFFFFFu);
    TStrokeSettings S;
    S.Mode = TProcessBitmapMode::pbmBrush;
    S.Width = 1000;
    S.Opacity = 200;
    S.Color = 0xFF2060C0u;
    S.Flow = 50;
    S.StyleIndex = 1;
    S.Style = ka::BuiltInBrushStyles()[1];
    for (auto _ : State) {
        State.PauseTiming();
        TPaintStroke Stroke(Bmp, S, std::nullopt, std::nullopt);
        State.ResumeTiming();
        benchmark::DoNotOptimize(Stroke.Stamp(1500, 1000));
    }
}
BENCHMARK(BM_BrushDabLargestTip)->Unit(benchmark::kMillisecond)->UseRealTime();

// A white 12-megapixel picture with the brush chosen, the button down.
std::unique_ptr<TImageDraw> BrushDocument(int Width)
{
    TDocumentSource Source;
    Source.Width = PictureWidth;
    Source.Height = PictureHeight;
    auto Doc = std::make_unique<TImageDraw>(Source);
    Doc->InitBitmap();
    Doc->Draw();
    Doc->SetProcessMode(TProcessBitmapMode::pbmBrush);
    Doc->SetProcessWidth(Width);
    Doc->SetLeftMouseDown(true);
    return Doc;
}

// A 2000-pixel brush stroke (width 35, the tool's default) across the
// picture in moves of 8 pixels, through the document as the editor drives
// it, view recomposition included; the time is per mouse move.
void BM_BrushStrokePerMove(benchmark::State& State)
{
    const std::unique_ptr<TImageDraw> Painted = BrushDocument(int(State.range(0)));
    TImageDraw& Doc = *Painted;
    constexpr int Step = 8, Length = 2000;
    qsizetype Moves = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Doc.ProcessBitmapBegin(500, 1500, 200, 0xFF2060C0u, 1);
        Doc.ProcessBitmap(false, 500, 1500);
        State.ResumeTiming();
        for (int X = Step; X <= Length; X += Step, ++Moves)
            Doc.ProcessBitmap(true, 500 + X, 1500 + X / 4);
        State.PauseTiming();
        Doc.ProcessBitmapEnd();
        State.ResumeTiming();
    }
    State.counters["per_move"] = benchmark::Counter(double(Moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BrushStrokePerMove)->Arg(35)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();


// The press that starts a stroke on the 12-megapixel picture: the start
// copy and the stroke layer are made and the first tip laid.
void BM_BrushStrokePress(benchmark::State& State)
{
    const std::unique_ptr<TImageDraw> Painted = BrushDocument(35);
    TImageDraw& Doc = *Painted;
    for (auto _ : State) {
        Doc.ProcessBitmapBegin(500, 1500, 200, 0xFF2060C0u, 1);
        Doc.ProcessBitmap(false, 500, 1500);
        State.PauseTiming();
        Doc.ProcessBitmapEnd();
        TBitmap32 Kept = Doc.SrcBmp(); // as an undo step keeps it: shared again
        State.ResumeTiming();
    }
}
BENCHMARK(BM_BrushStrokePress)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
