// From a 12-megapixel picture to every preview of the effect pane: the
// thumbnail made on the user-interface thread, then the built-in
// catalogue's previews rendered by the pane's worker, one at a time, with
// the event loop turning between them as it does in the window. The
// thumbnail step alone is what the window waits for; the rest runs beside
// the user's input.

#include "BenchPicture.h"

#include "editor/PreviewPane.h"

#include "raster/KaImageFiles.h"
#include "storage/KaPresets.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

#include <benchmark/benchmark.h>

namespace {

QCoreApplication& App()
{
    static int Argc = 1;
    static char Name[] = "bench_pane";
    static char* Argv[] = {Name, nullptr};
    static QCoreApplication Instance(Argc, Argv);
    return Instance;
}

void BM_ThumbnailOnTheWindowThread(benchmark::State& State)
{
    const TBitmap32 Picture = bench::MakePhoto(4000, 3000);
    for (auto _ : State) {
        TBitmap32 Thumb;
        ka::FitBitmap(Picture, Thumb, TPreviewPane::ThumbWidth, TPreviewPane::ThumbWidth);
        benchmark::DoNotOptimize(Thumb);
    }
}
BENCHMARK(BM_ThumbnailOnTheWindowThread)->Unit(benchmark::kMillisecond);

void BM_EveryPreviewShown(benchmark::State& State)
{
    App();
    const TBitmap32 Picture = bench::MakePhoto(4000, 3000);
    const std::unique_ptr<TDataTable> Catalogue = CreateBuiltInEffectCatalogue();
    TPreviewQueue Queue;
    std::vector<TPreviewQueue::TItem> Items;
    for (TPreviewPane::TEntry& E : CatalogueEntries(*Catalogue, 4, true))
        Items.push_back(std::move(E.Item));
    Queue.SetItems(Items, TPreviewPane::ThumbWidth, TPreviewPane::ThumbWidth);
    for (auto _ : State) {
        TBitmap32 Thumb;
        ka::FitBitmap(Picture, Thumb, TPreviewPane::ThumbWidth, TPreviewPane::ThumbWidth);
        Queue.SetPicture(Thumb);
        while (!Queue.AllDone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    State.counters["previews"] = double(Items.size());
}
BENCHMARK(BM_EveryPreviewShown)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
