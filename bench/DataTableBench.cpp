// Text form of a gallery-scale table: 100,000 rows of 20 cells.
// Bytes are those of the text form (ASCII here, so one per character).

#include "storage/KaDataTable.h"

#include <benchmark/benchmark.h>

namespace {

QString GalleryText()
{
    TDataTable t;
    t.SetIOMode(0);
    QStringList cells;
    for (int r = 0; r < 100000; ++r) {
        cells.clear();
        for (int c = 0; c < 20; ++c) {
            // Cells cycle through four kinds by column. For row 3, column 4 holds 3*7+4 = 25,
            // column 5 holds "-1", column 6 holds "Pictures/IMG_3.png" and column 7 holds
            // 16777215-3 = 16777212.
            switch (c % 4) {
            case 0: cells.append(QString::number(r * 7 + c)); break;
            case 1: cells.append(QStringLiteral("-1")); break;
            case 2: cells.append(QStringLiteral("Pictures/IMG_%1.png").arg(r)); break;
            default: cells.append(QString::number(16777215 - r)); break;
            }
        }
        t.AddItem(cells.join(u','));
    }
    return t.ToString(true);
}

const QString& Text()
{
    // Built once on first use and shared by all three benchmarks. Each benchmark calls it before
    // timing starts or while timing is paused, so building the text is never measured.
    static const QString text = GalleryText();
    return text;
}

void BM_TableInit(benchmark::State& state)
{
    const QString& text = Text();
    for (auto _ : state) {
        auto t = std::make_unique<TDataTable>();
        t->Init(text);
        // Reading the row count keeps the parse from being optimized away.
        benchmark::DoNotOptimize(t->ItemCount());
        state.PauseTiming(); // freeing is measured on its own below
        t.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_TableInit)->Unit(benchmark::kMillisecond);

void BM_TableFree(benchmark::State& state)
{
    for (auto _ : state) {
        // Making and filling the table is paused, so each round times only the reset that frees
        // it.
        state.PauseTiming();
        auto t = std::make_unique<TDataTable>();
        t->Init(Text());
        state.ResumeTiming();
        t.reset();
    }
    state.SetBytesProcessed(state.iterations() * Text().size());
}
BENCHMARK(BM_TableFree)->Unit(benchmark::kMillisecond);

void BM_TableToString(benchmark::State& state)
{
    TDataTable t;
    t.Init(Text());
    for (auto _ : state) {
        QString s = t.ToString(true);
        benchmark::DoNotOptimize(s.data());
    }
    // Bytes count the length of the text form, though this benchmark produces that text rather
    // than reading it.
    state.SetBytesProcessed(state.iterations() * Text().size());
}
BENCHMARK(BM_TableToString)->Unit(benchmark::kMillisecond);

} // namespace


