// Switching between two open 12-megapixel pictures: the current one is
// parked, the other built again, as a click on the strip does. Unchanged
// pictures come back from their files (JPEG and PNG); changed ones from
// their parked document streams.

#include "editor/PictureFiles.h"

#include "document/ImageDraw.h"
#include "settings/Global.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

namespace {

// 4000 x 3000 is 12 million pixels; the quiet host reports the middle of this size as its view
// centre.
constexpr int Width = 4000, Height = 3000;

// Answers nothing and shows nothing: only the files' own work is timed.
class TQuietHost : public TPictureFilesHost {
public:
    // Every notification is ignored, and every chooser returns nullopt, as if the user had
    // cancelled.
    void DocumentCreated(TImageDraw&) override {}
    void DocumentGoing() override {}
    void DocumentShown(TImageDraw&, const TParkedView&) override {}
    void RestoreTool(int, int) override {}
    QPointF ViewCenterPoint() const override { return {Width / 2.0, Height / 2.0}; }
    double ViewScale() const override { return 0.25; }
    int CurrentToolType() const override { return 2; }
    int CurrentSelectionKind() const override { return 0; }
    void EndEffectDrawing() override {}
    void DropSelectionOrObjectsForFiles(bool) override {}
    void SetPictureCaption(const QString&) override {}
    void ImageSizeChanged() override {}
    void PictureSaved(const QString&) override {}
    void Inform(const QString&) override {}
    // Every question gets the default answer the caller passed in.
    TAnswer Ask(const QString&, TAskButtons, TAnswer Default) override { return Default; }
    std::optional<QString> ChooseOpenFile(const QString&) override { return std::nullopt; }
    std::optional<TSaveChoice> ChooseSaveFile(const QString&, const QString&, int) override { return std::nullopt; }
    std::optional<TNewPicture> AskNewPicture() override { return std::nullopt; }
    std::optional<TJpgChoice> AskJpgOptions(const TImageDraw&, int) override { return std::nullopt; }
    std::optional<int> AskBmpBits() override { return std::nullopt; }
};

// The red and green channels form a gradient, while the blue channel comes from X ^ Y ^ Seed, so
// seeds 1 and 2 give two different files. The format follows the file name's suffix, and the
// quality is 90.
QString MakePhotoFile(const QTemporaryDir& Dir, const QString& Name, int Seed)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Height; ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int X = 0; X < Width; ++X)
            Row[X] = qRgb(X * 255 / Width, Y * 255 / Height, (X ^ Y ^ Seed) & 0xFF);
    }
    const QString Path = Dir.filePath(Name);
    Image.save(Path, nullptr, 90);
    return Path;
}

// Kind 0: unchanged JPEG pictures, 1: unchanged PNG pictures, 2: changed JPEG pictures.
void BM_SwitchPictures(benchmark::State& State)
{
    QTemporaryDir Data, Pictures;
    // The globals are pointed at the temporary data folder before TPictureFiles is made over a
    // file in that same folder.
    InitGlobals(QStringLiteral("QuilletFre"), Data.path());
    // Kind 1 uses PNG; kinds 0 and 2 use JPEG.
    const QString Ext = State.range(0) == 1 ? QStringLiteral(".png") : QStringLiteral(".jpg");
    const QString A = MakePhotoFile(Pictures, QStringLiteral("a") + Ext, 1);
    const QString B = MakePhotoFile(Pictures, QStringLiteral("b") + Ext, 2);
    TQuietHost Host;
    TPictureFiles Files(Host, Data.filePath(QStringLiteral("OpenFile.db")));
    // Both pictures are opened before timing starts. With kind 2, each is marked changed right
    // after it opens, while it is the current document.
    for (const QString& P : {A, B}) {
        Files.OpenImageFile(P);
        if (State.range(0) == 2)
            Files.Document()->SetChanged(true);
    }
    for (auto _ : State) {
        // With two pictures, 1 - current maps index 0 to 1 and 1 to 0, so each iteration switches
        // to the picture not shown.
        const int Other = 1 - Files.List().CurrentIndex();
        // A failed switch marks the run as skipped with an error.
        if (!Files.SwitchTo(Other))
            State.SkipWithError("switching failed");
    }
}
BENCHMARK(BM_SwitchPictures)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set before the QGuiApplication is made, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
