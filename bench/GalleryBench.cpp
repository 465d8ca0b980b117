// A gallery of 100,000 pictures in ten categories of 10,000: opening its
// catalogue, reading one category, listing it and adding one more picture.

#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

constexpr int Categories = 10;
constexpr int PicturesPerCategory = 10'000;
const QStringList Names{u"Mine"_s, u"Captures"_s, u"Photos"_s, u"Walls"_s, u"Kept"_s};

// The generated gallery, made once for every benchmark; the picture files
// themselves are not needed, only their rows.
const QString& GeneratedGallery()
{
    static QTemporaryDir root;
    static const QString folder = [] {
        const QString dir = root.path() + u"/gallery/"_s;
        QDir().mkpath(FilesFolder(dir));
        auto catalog = NewCatalogTable();
        catalog->SetPropCount(CatProps);
        int n = 0;
        for (int id = 0; id < Categories; ++id) {
            catalog->AddItem(std::make_unique<TRow>())
                ->Init(QStringList{QString::number(id), u"-1"_s, u"Category %1"_s.arg(id), u"0"_s, u"0"_s,
                                   QString::number(PicturesPerCategory), {}, {}, {}, {}});
            auto items = NewItemTable();
            items->SetPropCount(ItemProps);
            items->Props(ItemPropDatesSet).SetAsBool(true);
            for (int i = 0; i < PicturesPerCategory; ++i) {
                ++n;
                items->AddItem(std::make_unique<TRow>())
                    ->Init(QStringList{u"Screenshot 2025-03-%1 at 10.%2"_s.arg(i % 28 + 1).arg(i % 60), u"1"_s,
                                       QString::number(100'000 + i), {}, u"45719.4375"_s, u"45719.4375"_s,
                                       QString::number(n) + u".png"_s, u"160"_s, u"120"_s, u"0"_s, u"0"_s,
                                       QString::number(n), u"0"_s, u"0"_s, u"1920"_s, u"1080"_s});
            }
            items->SaveAs(ItemTableFile(dir, id));
        }
        catalog->Props(CatPropCurrent).SetValue(3);
        catalog->Props(CatPropCounter).SetValue(n);
        catalog->SaveAs(CatalogFile(dir));
        return dir;
    }();
    return folder;
}

// Start of the gallery window: the catalogue and the category it shows.
void BM_GalleryOpen(benchmark::State& state)
{
    const QString& folder = GeneratedGallery();
    for (auto _ : state) {
        TGalleryCatalog catalog(folder, Names);
        benchmark::DoNotOptimize(catalog.Items(catalog.CurrentCategory()).ItemCount());
    }
}
BENCHMARK(BM_GalleryOpen)->Unit(benchmark::kMillisecond);

// A category of 10,000 pictures visited for the first time, read out row by row.
void BM_GalleryListCategory(benchmark::State& state)
{
    const QString& folder = GeneratedGallery();
    int id = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TGalleryCatalog fresh(folder, Names);
        state.ResumeTiming();
        const TDataTable& items = fresh.Items(id++ % Categories);
        qint64 bytes = 0;
        for (int i = 0; i < items.ItemCount(); ++i)
            bytes += CellNumber(*items.Items(i), ItemSize) + CellText(*items.Items(i), ItemName).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_GalleryListCategory)->Unit(benchmark::kMillisecond);

// One picture added to a category of 10,000: decode, copy, both tables written.
void BM_GalleryAddPicture(benchmark::State& state)
{
    const QString& folder = GeneratedGallery();
    QTemporaryDir sources;
    const QString picture = sources.filePath(u"shot.png"_s);
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(picture);
    TGalleryCatalog catalog(folder, Names);
    catalog.Items(5);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.AddPicture(picture, 5).FileNumber);
}
BENCHMARK(BM_GalleryAddPicture)->Unit(benchmark::kMillisecond);

// The category tree of a catalogue of 16,000 categories (100 top-level ones
// of 159 children each), walked once as every command and the window do.
void BM_GalleryTree(benchmark::State& state)
{
    static QTemporaryDir root;
    const QString folder = root.path() + u"/tree/"_s;
    static const bool made = [&] {
        QDir().mkpath(FilesFolder(folder));
        auto catalog = NewCatalogTable();
        catalog->SetPropCount(CatProps);
        for (int id = 0; id < 16'000; ++id) {
            const int parent = id < 100 ? -1 : id % 100;
            catalog->AddItem(std::make_unique<TRow>())
                ->Init(QStringList{QString::number(id), QString::number(parent), u"Category %1"_s.arg(id), u"0"_s,
                                   u"0"_s, u"0"_s, {}, {}, {}, {}});
        }
        catalog->SaveAs(CatalogFile(folder));
        return true;
    }();
    benchmark::DoNotOptimize(made);
    TGalleryCatalog catalog(folder, Names);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.Tree().size());
}
BENCHMARK(BM_GalleryTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
