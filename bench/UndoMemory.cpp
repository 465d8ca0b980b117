// bench_undo_memory KIND [STEPS] [WIDTH HEIGHT]: peak resident memory of a
// picture of WIDTH x HEIGHT (by default the largest the program opens)
// after STEPS (50) steps of KIND, each taken into the history, and all of
// them undone again. KIND is "objects" (a rectangle each: the picture is
// shared with the step before) or "pixels" (the picture mirrored each
// time: every step keeps a picture of its own). Prints the peak after
// opening and at the end in MiB, as undo-memory.sh reads them.

#include "document/ImageDraw.h"
#include "raster/KaImageFiles.h"
#include "storage/KaPresets.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// VmHWM of this process in MiB.
long PeakMiB()
{
    QFile Status(u"/proc/self/status"_s);
    if (!Status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray Line = Status.readLine(); !Line.isEmpty(); Line = Status.readLine())
        if (Line.startsWith("VmHWM:"))
            return Line.mid(6).trimmed().split(' ').front().toLong() / 1024;
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication App(argc, argv);
    const bool Pixels = argc > 1 && std::strcmp(argv[1], "pixels") == 0;
    if (argc < 2 || (!Pixels && std::strcmp(argv[1], "objects") != 0)) {
        std::fprintf(stderr, "usage: bench_undo_memory objects|pixels [STEPS] [WIDTH HEIGHT]\n");
        return 2;
    }
    const int Steps = argc > 2 ? std::atoi(argv[2]) : 50;
    const int Width = argc > 4 ? std::atoi(argv[3]) : 6000;
    const int Height = argc > 4 ? std::atoi(argv[4]) : int(ka::MaxImagePixels / 6000);

    QTemporaryDir DataDir;
    const TPresetTables Presets = CreatePresetTables(DataDir.path() + u'/', {u"Noto Sans"_s, u"Text"_s});
    TDataTable History;
    TDocumentSource Source;
    Source.Width = Width;
    Source.Height = Height;
    TImageDraw Doc(std::move(Source));
    Doc.SetPropDT(Presets.PropDT.get());
    Doc.SetShadowDT(Presets.ShadowDT.get());
    Doc.SetReflectDT(Presets.ReflectDT.get());
    Doc.SetObjGradientDT(Presets.ObjGradientDT.get());
    Doc.SetUndoDT(&History);
    Doc.InitBitmap();
    Doc.Draw();
    Doc.SaveUndoFirst();
    const long Opened = PeakMiB();

    for (int i = 0; i < Steps; ++i) {
        if (Pixels) {
            Doc.Flip(i % 2);
        } else {
            Doc.CreateShape(TShapeType::shRectangle);
            Doc.DrawShape(10 + i * 20, 10, 200 + i * 20, 150);
            Doc.CreateShapeOver(false);
        }
        Doc.SaveUndo();
    }
    const int Taken = Doc.UndoCount() - 1;
    while (Doc.UndoIndex() > 0)
        Doc.Undo();
    std::printf("picture %d x %d, %d %s steps kept of %d, all undone\n", Width, Height, Taken, argv[1], Steps);
    std::printf("peak after opening: %ld MiB\npeak at the end: %ld MiB\n", Opened, PeakMiB());
    return 0;
}
