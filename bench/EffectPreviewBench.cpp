// What an effect dialog's preview costs on a 12-megapixel picture: the
// exact run of the whole work against the worker's reduced preview, and
// the document's whole cycle step (work cut from the backup, run, written
// back, recomposed). Blur shows the cost once the catalogue runs it.

#include "document/EffectJob.h"
#include "document/ImageDraw.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Width = 4000, Height = 3000;

TBitmap32 Photo()
{
    TBitmap32 B(Width, Height);
    for (int Y = 0; Y < Height; ++Y) {
        TColor32* Row = B.ScanLine(Y);
        for (int X = 0; X < Width; ++X)
            Row[X] = ka::Color32(std::uint8_t(X * 255 / Width), std::uint8_t(Y * 255 / Height), std::uint8_t(X ^ Y));
    }
    return B;
}

TEffectJob JobOf(int Kind)
{
    TEffectJob Job;
    switch (Kind) {
    case 0:
        Job.Mode = TEffectMode::emColorAdjust;
        Job.Adjust = ka::TAdjustParams{};
        Job.Adjust->Brightness = 30;
        break;
    case 1:
        Job.Mode = TEffectMode::emGrayscale;
        break;
    default:
        Job.Mode = TEffectMode::emBlur;
        Job.Params.Value = 10;
        break;
    }
    return Job;
}

const char* NameOf(int Kind)
{
    return Kind == 0 ? "brightness" : Kind == 1 ? "grayscale" : "blur10";
}

void BM_EffectExact(benchmark::State& State)
{
    const TBitmap32 Work = Photo();
    const TEffectJob Job = JobOf(int(State.range(0)));
    for (auto _ : State) {
        TBitmap32 Out = Work;
        RunEffectJob(Out, Job, nullptr);
        benchmark::DoNotOptimize(Out.Bits());
    }
    State.SetLabel(NameOf(int(State.range(0))));
}
BENCHMARK(BM_EffectExact)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EffectReducedPreview(benchmark::State& State)
{
    const TBitmap32 Work = Photo();
    const TEffectJob Job = JobOf(int(State.range(0)));
    for (auto _ : State) {
        bool Exact = false;
        TBitmap32 Out = PreviewEffectJob(Work, Job, nullptr, 1'000'000, Exact);
        benchmark::DoNotOptimize(Out.Bits());
    }
    State.SetLabel(NameOf(int(State.range(0))));
}
BENCHMARK(BM_EffectReducedPreview)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One preview step of the document on the window's thread, as a small work
// gets it: work from the backup, run, write back, recompose.
void BM_DocumentEffectStep(benchmark::State& State)
{
    TDocumentSource Source;
    Source.Picture = Photo();
    Source.FromClipboard = true;
    TImageDraw Doc(std::move(Source));
    Doc.InitBitmap();
    Doc.Draw();
    Doc.SetEffectMode(TEffectMode::emColorAdjust);
    Doc.EffectBegin();
    const TEffectJob Job = JobOf(0);
    for (auto _ : State)
        Doc.EffectRun(Job);
    Doc.EffectEnd(false);
}
BENCHMARK(BM_DocumentEffectStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
