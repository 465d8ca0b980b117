// kill_save_loop KIND FOLDER: saves in FOLDER again and again, each save a
// new numbered version, until it is killed; the tests of killed saves kill
// it at random moments and check what it leaves. It prints "ready" once the
// first version is complete. KIND:
//   table     a table file with a verify code: every row holds the version
//   document  a picture with its document: the top-left pixel of the
//             picture file and of the document's working picture hold the
//             version, and the document holds a rectangle
//   backup    a gallery whose first category is named after the version,
//             and its backup

#include "KilledSaveLayout.h"

#include "common/KaErrors.h"
#include "document/ImageDraw.h"
#include "gallery/GalleryBackup.h"
#include "gallery/GalleryCatalog.h"
#include "storage/KaDataTable.h"
#include "storage/KaPresets.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

void SaveTable(const QDir& Folder, int Version)
{
    TDataTable Table;
    Table.SetIsAddVerifyCode(true);
    for (int r = 0; r < killed::TableRows; ++r)
        Table.AddItem(u"%1,row %2 of a table saved again and again,%3"_s.arg(Version).arg(r).arg(r * 7919));
    Table.SaveAs(Folder.filePath(killed::TableFile));
}

// A picture with enough detail that encoding it takes a while.
TBitmap32 Picture(int Version)
{
    static const TBitmap32 Base = [] {
        TBitmap32 Bmp(killed::PictureWidth, killed::PictureHeight);
        for (int Y = 0; Y < Bmp.Height(); ++Y)
            for (int X = 0; X < Bmp.Width(); ++X)
                Bmp.SetPixel(X, Y, ka::Color32(std::uint8_t(X * Y), std::uint8_t(X ^ Y), std::uint8_t(X + 3 * Y)));
        return Bmp;
    }();
    TBitmap32 Bmp = Base;
    Bmp.SetPixel(0, 0, killed::VersionColor(Version));
    return Bmp;
}

void SaveDocument(const QDir& Folder, const TPresetTables& Presets, int Version)
{
    TDocumentSource Source;
    Source.Picture = Picture(Version);
    TImageDraw Doc(std::move(Source));
    Doc.SetPropDT(Presets.PropDT.get());
    Doc.SetShadowDT(Presets.ShadowDT.get());
    Doc.SetReflectDT(Presets.ReflectDT.get());
    Doc.SetObjGradientDT(Presets.ObjGradientDT.get());
    Doc.InitBitmap();
    Doc.CreateShape(TShapeType::shRectangle);
    Doc.DrawShape(20, 20, 80, 60);
    Doc.CreateShapeOver(false);
    Doc.SaveAs(Folder.filePath(killed::PictureFile));
}

void SaveBackup(TGalleryCatalog& Gallery, int Version)
{
    Gallery.RenameCategory(Gallery.Tree().front().Id, killed::CategoryName(Version));
    if (const ka::TPackResult Made = gallery::MakeBackup(Gallery.Folder()); !Made.Ok())
        throw EInOutError(Made.Error.toStdString());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kill_save_loop table|document|backup FOLDER\n");
        return 2;
    }
    QGuiApplication App(argc, argv);
    const QDir Folder(QString::fromLocal8Bit(argv[2]));
    Folder.mkpath(u"data"_s);
    const TPresetTables Presets = CreatePresetTables(Folder.filePath(u"data/"_s), {u"Noto Sans"_s, u"Text"_s});
    std::unique_ptr<TGalleryCatalog> Gallery;
    std::function<void(int)> Save;
    if (std::strcmp(argv[1], "table") == 0) {
        Save = [&](int Version) { SaveTable(Folder, Version); };
    } else if (std::strcmp(argv[1], "document") == 0) {
        Save = [&](int Version) { SaveDocument(Folder, Presets, Version); };
    } else if (std::strcmp(argv[1], "backup") == 0) {
        Gallery = std::make_unique<TGalleryCatalog>(Folder.filePath(killed::GalleryFolder),
                                                    QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s});
        Save = [&](int Version) { SaveBackup(*Gallery, Version); };
    } else {
        std::fprintf(stderr, "kill_save_loop: no such kind %s\n", argv[1]);
        return 2;
    }
    try {
        Save(0);
        std::printf("ready\n");
        std::fflush(stdout);
        for (int Version = 1;; ++Version)
            Save(Version);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kill_save_loop: %s\n", e.what());
        return 1;
    }
}
