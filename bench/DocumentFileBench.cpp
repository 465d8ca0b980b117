// Saving and reopening a photo-sized picture with twenty objects and its
// document file; and the compression of one picture block, zlib's level 9
// (what the document file uses) against libdeflate's matching level 12,
// both writing a zlib stream.

#include "document/ImageDraw.h"

#include "raster/KaBmp32.h"
#include "storage/KaZlib.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int PictureWidth = 4000;
constexpr int PictureHeight = 3000;

// A photo stand-in: smooth gradients with noise, which compress like a
// photo rather than like a flat screenshot.
TBitmap32 Photo()
{
    TBitmap32 Bmp(PictureWidth, PictureHeight);
    std::minstd_rand Random(5);
    for (int Y = 0; Y < PictureHeight; ++Y)
        for (int X = 0; X < PictureWidth; ++X) {
            const int Noise = int(Random() % 9);
            Bmp.SetPixel(X, Y, ka::Color32(std::uint8_t(X / 16 + Noise), std::uint8_t(Y / 12 + Noise),
                                           std::uint8_t((X + Y) / 28 + Noise)));
        }
    return Bmp;
}

const TBitmap32& SharedPhoto()
{
    static const TBitmap32 Bmp = Photo();
    return Bmp;
}

// A picture file with its document: twenty objects of four kinds.
std::unique_ptr<TImageDraw> DocumentWithObjects()
{
    TDocumentSource Source;
    Source.Picture = SharedPhoto();
    Source.FromClipboard = true;
    auto Doc = std::make_unique<TImageDraw>(std::move(Source));
    Doc->InitBitmap();
    const TShapeType Kinds[] = {TShapeType::shRectangle, TShapeType::shEllipse, TShapeType::shArrow,
                                TShapeType::shLine};
    std::minstd_rand Random(3);
    for (int i = 0; i < 20; ++i) {
        const int X = int(Random() % 3400), Y = int(Random() % 2400);
        Doc->CreateShape(Kinds[i % 4]);
        Doc->DrawShape(X, Y, X + 200 + int(Random() % 400), Y + 200 + int(Random() % 400));
        Doc->CreateShapeOver(false);
        Doc->SelectShape(TSelectMode::selNone, -1);
    }
    Doc->Draw();
    return Doc;
}

void BM_SaveDocument(benchmark::State& State)
{
    QTemporaryDir Dir;
    auto Doc = DocumentWithObjects();
    const QString File = Dir.filePath(u"photo.png"_s);
    Doc->SaveAs(File);
    for (auto _ : State)
        Doc->Save();
    State.counters["document_bytes"] = double(QFileInfo(File + u".qlda"_s).size());
    State.counters["picture_bytes"] = double(QFileInfo(File).size());
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReopenDocument(benchmark::State& State)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(u"photo.png"_s);
    DocumentWithObjects()->SaveAs(File);
    for (auto _ : State) {
        TLoadedImage Loaded = ka::ReadImageFile(File);
        TDocumentSource Source;
        Source.ImageFile = File;
        Source.Picture = std::move(Loaded.Bitmap);
        TImageDraw Doc(std::move(Source));
        if (Doc.ShapeCount() != 20)
            State.SkipWithError("the objects did not come back");
        benchmark::DoNotOptimize(Doc.SrcBmp().Bits());
    }
}
BENCHMARK(BM_ReopenDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// One picture block of the document file: the bitmap stream of the photo.
const QByteArray& PictureBlock()
{
    static const QByteArray Block = ka::EncodeBmp32WithAlpha(SharedPhoto());
    return Block;
}

void BM_CompressZlib9(benchmark::State& State)
{
    qsizetype Size = 0;
    for (auto _ : State)
        Size = ka::ZlibCompress(PictureBlock()).size();
    State.counters["compressed_bytes"] = double(Size);
    State.counters["block_bytes"] = double(PictureBlock().size());
}
BENCHMARK(BM_CompressZlib9)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CompressLibdeflate12(benchmark::State& State)
{
    libdeflate_compressor* Compressor = libdeflate_alloc_compressor(12);
    const QByteArray& Block = PictureBlock();
    QByteArray Out(qsizetype(libdeflate_zlib_compress_bound(Compressor, std::size_t(Block.size()))), Qt::Uninitialized);
    std::size_t Size = 0;
    for (auto _ : State)
        Size = libdeflate_zlib_compress(Compressor, Block.constData(), std::size_t(Block.size()), Out.data(),
                                        std::size_t(Out.size()));
    libdeflate_free_compressor(Compressor);
    if (Size == 0)
        State.SkipWithError("libdeflate could not compress the block");
    // The stream must be one that the document reader expands.
    else if (ka::ZlibExpand(QByteArrayView(Out).first(qsizetype(Size)), Block.size()) != Block)
        State.SkipWithError("libdeflate's stream does not expand to the block");
    State.counters["compressed_bytes"] = double(Size);
}
BENCHMARK(BM_CompressLibdeflate12)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
