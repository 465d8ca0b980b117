// From a released mouse to text: a 1200 x 300 screen region read by the
// recogniser, which is loaded once before (as the capture tool keeps it).

#include "bench/TextSamples.h"

#include "text/TextRecognition.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void ReadCaptureRegion(benchmark::State& State, ka::TTextLanguage Language)
{
    const TBitmap32 Region = TBitmap32::FromImage(bench::CaptureRegionSample());
    ka::RecognizeText(Region, Region.BoundsRect(), Language); // loads the recogniser
    for (auto _ : State)
        benchmark::DoNotOptimize(ka::RecognizeText(Region, Region.BoundsRect(), Language).Text());
}
BENCHMARK_CAPTURE(ReadCaptureRegion, English, ka::TTextLanguage::English)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ReadCaptureRegion, Both, ka::TTextLanguage::Both)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
