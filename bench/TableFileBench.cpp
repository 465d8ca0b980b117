// A 10 MB table file (enciphered body, verify code) saved and loaded.

#include "storage/KaDataTable.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Rows of ten cells alternate a picture path and a number. Rows are added until the summed row
// text, plus one character per row, reaches ten million characters. A verify code is added when
// the table is written.
std::unique_ptr<TDataTable> TenMegabyteTable()
{
    auto t = std::make_unique<TDataTable>();
    t->SetIsAddVerifyCode(true);
    QStringList cells;
    for (qsizetype length = 0, r = 0; length < 10'000'000; ++r) {
        cells.clear();
        for (int c = 0; c < 10; ++c)
            cells.append(c % 2 ? QString::number(r * 31 + c) : QStringLiteral("Pictures/shot_%1.png").arg(r));
        length += t->AddItem(cells.join(u','))->ToString().size() + 1;
    }
    return t;
}

void BM_TableFileSave(benchmark::State& state)
{
    QTemporaryDir dir;
    auto t = TenMegabyteTable();
    t->SetFileName(dir.filePath(QStringLiteral("t.db")));
    // Each iteration writes the same table to the same file. Bytes processed uses the UTF-8 size
    // of the table's text, not the size of the file.
    for (auto _ : state)
        t->Save(true);
    state.SetBytesProcessed(state.iterations() * t->ToString().toUtf8().size());
}
BENCHMARK(BM_TableFileSave)->Unit(benchmark::kMillisecond);

void BM_TableFileLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.db"));
    // The file is written once, before timing. Each iteration loads it into a fresh table with the
    // verify code turned on, matching how it was saved.
    TenMegabyteTable()->SaveAs(path);
    qint64 bytes = 0;
    for (auto _ : state) {
        TDataTable t;
        t.SetIsAddVerifyCode(true);
        t.Load(path);
        // Bytes processed is taken from the character count of the loaded table's text.
        bytes = t.ToString().size();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_TableFileLoad)->Unit(benchmark::kMillisecond);

} // namespace
