// Speed of the document's composition over a photo-sized picture with
// twenty objects: while one object is dragged (a small move, then Draw,
// every effect cache already built), and after the pixels changed.

#include "document/ImageDraw.h"
#include "objects/ImageRectangle.h"
#include "objects/ShapeRows.h"

#include "storage/KaDataTable.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

TDocumentSource OpaquePicture(int Width, int Height)
{
    TDocumentSource Source;
    Source.Width = Width;
    Source.Height = Height;
    Source.CanvasColor = 0x336699;
    return Source;
}

// Twenty boxes of 200 to 600 pixels spread over the picture, every other
// one with a blurred shadow.
TImgRectangle& AddBoxes(TImageDraw& Doc)
{
    std::minstd_rand Random(11);
    TImgRectangle* Last = nullptr;
    for (int i = 0; i < 20; ++i) {
        const int W = 200 + int(Random() % 401);
        const int H = 200 + int(Random() % 401);
        const int X = int(Random() % unsigned(Doc.Width() - W));
        const int Y = int(Random() % unsigned(Doc.Height() - H));
        auto Box = std::make_shared<TImgRectangle>(&Doc, i + 1, nullptr);
        Box->SetCreating(false);
        Box->SetSRect({X, Y, X + W, Y + H});
        Box->CalcCenterPoint();
        Box->SetIsFill(true);
        Box->SetFillColor(int(Random() & 0xFFFFFF));
        Box->SetIsOutline(true);
        Box->SetOutWidth(4);
        Box->SetColor(0x0000FF);
        Box->SetOpacity(255);
        if (i % 2 == 0) {
            Box->SetShadowMode(0);
            Box->SetShadowAngle(45);
            Box->SetShadowDistance(6);
            Box->SetShadowBlurSize(3);
            Box->SetShadowOpacity(175);
        }
        Last = Box.get();
        ka::HangShape(*Doc.DT().AddItem(QString()), std::move(Box));
    }
    return *Last;
}

void BM_DrawAfterMove(benchmark::State& State)
{
    TImageDraw Doc(OpaquePicture(4000, 3000));
    Doc.InitBitmap();
    TImgRectangle& Dragged = AddBoxes(Doc);
    Doc.Draw(); // builds the effect caches
    // The mouse goes down on the object and then wobbles by a few pixels.
    const QPoint Down(Dragged.SRect().Left + 10, Dragged.SRect().Top + 10);
    Dragged.PrepareMove();
    QPoint Mouse = Down;
    for (auto _ : State) {
        const QPoint Next = Mouse == Down ? Down + QPoint(3, 2) : Down;
        Dragged.MoveShape(Down.x(), Down.y(), Next.x(), Next.y());
        Mouse = Next;
        Doc.Draw();
        benchmark::DoNotOptimize(Doc.Bitmap().Bits());
    }
    State.counters["pixels"] = double(Doc.LastDrawRect().width()) * Doc.LastDrawRect().height();
}
BENCHMARK(BM_DrawAfterMove)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same picture after a painting tool touched it: all is recomposed.
void BM_DrawAfterPixelChange(benchmark::State& State)
{
    TImageDraw Doc(OpaquePicture(4000, 3000));
    Doc.InitBitmap();
    AddBoxes(Doc);
    Doc.Draw();
    for (auto _ : State) {
        Doc.SrcBmp().SetPixel(0, 0, ka::Color32(255, 0, 0));
        Doc.Draw();
        benchmark::DoNotOptimize(Doc.Bitmap().Bits());
    }
}
BENCHMARK(BM_DrawAfterPixelChange)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
