// Speed of the document's composition over a photo-sized picture with
// twenty objects: while one object is dragged (a small move, then Draw,
// every effect cache already built), and after the pixels changed; and of
// one typed letter in a text box (the text set, the box fitted to it, the
// picture recomposed); and of the cursor query of every mouse move.

#include "document/ImageDraw.h"
#include "objects/ImageRectangle.h"
#include "objects/ImageText.h"
#include "objects/ShapeRows.h"

#include "storage/KaDataTable.h"

#include <QtGui/QGuiApplication>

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

// A letter typed at the end of a text of State.range(0) letters in a
// 300-pixel-wide box, and taken away again: each is one change of the text.
void BM_TypeALetter(benchmark::State& State)
{
    // Letters need fonts, and fonts a GUI application (without a display).
    static int Argc = 1;
    static char Name[] = "bench_document";
    static char* Argv[] = {Name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication App(Argc, Argv);
    }
    TImageDraw Doc(OpaquePicture(1920, 1080));
    Doc.InitBitmap();
    auto Text = std::make_shared<TImgText>(&Doc, 1, nullptr);
    Text->SetCreating(false);
    Text->SetSRect({100, 100, 400, 160});
    Text->CalcCenterPoint();
    Text->EditAttributes().FontName = QStringLiteral("Noto Sans");
    Text->EditAttributes().FontSize = 24;
    ka::HangShape(*Doc.DT().AddItem(QString()), Text);
    Doc.SelectShape(TSelectMode::selAll, -1);
    QString Typed;
    for (int i = 0; Typed.size() < State.range(0); ++i)
        Typed += i % 6 == 5 ? u' ' : QChar(u'a' + i % 26);
    Doc.SetPropertyStr(QStringLiteral("Text"), Typed, true);
    const QString OneMore = Typed + u'x';
    bool Longer = false;
    for (auto _ : State) {
        Longer = !Longer;
        Doc.SetPropertyStr(QStringLiteral("Text"), Longer ? OneMore : Typed, true);
        benchmark::DoNotOptimize(Doc.Bitmap().Bits());
    }
}
BENCHMARK(BM_TypeALetter)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cursor query that runs on every mouse move over the picture (rulers,
// guides, canvas handles, then the objects top-down), hovering in turn over
// one object and over bare picture, with the twenty boxes and none selected.
void BM_CursorQueryOnMouseMove(benchmark::State& State)
{
    TImageDraw Doc(OpaquePicture(4000, 3000));
    Doc.InitBitmap();
    const TImgRectangle& Last = AddBoxes(Doc);
    Doc.Draw();
    const QPoint OnObject(Last.SRect().Left + 2, Last.SRect().Top + 2);
    const QPoint Bare(1, 1);
    bool Over = false;
    for (auto _ : State) {
        const QPoint P = Over ? OnObject : Bare;
        const QPoint View = Doc.ViewPoint(P.x(), P.y());
        benchmark::DoNotOptimize(Doc.GetShapeCursor(View.x(), View.y(), P.x(), P.y()));
        Over = !Over;
    }
}
BENCHMARK(BM_CursorQueryOnMouseMove)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
