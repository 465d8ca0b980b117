#include "raster/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace ka {

namespace {

constexpr qsizetype MinParallelPixels = 256 * 1024;

int WorkerCount()
{
    static const int Count = std::max(1, int(std::thread::hardware_concurrency()));
    return Count;
}

} // namespace

void ParallelRows(int Height, const std::function<void(int Y0, int Y1)>& Fn, qsizetype PixelsPerRow)
{
    if (Height <= 0)
        return;
    const int workers = std::min(WorkerCount(), Height);
    if (workers <= 1 || qsizetype(Height) * std::max<qsizetype>(PixelsPerRow, 1) < MinParallelPixels) {
        Fn(0, Height);
        return;
    }
    // A few bands per worker, handed out from a shared counter, so a core
    // that finishes early takes the next band instead of idling.
    const int bandCount = std::min(Height, workers * 4);
    std::atomic<int> nextBand{0};
    auto work = [&] {
        for (int band = nextBand++; band < bandCount; band = nextBand++)
            Fn(int(qint64(Height) * band / bandCount), int(qint64(Height) * (band + 1) / bandCount));
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(size_t(workers - 1));
    for (int i = 1; i < workers; ++i)
        helpers.emplace_back(work);
    work();
}

} // namespace ka
