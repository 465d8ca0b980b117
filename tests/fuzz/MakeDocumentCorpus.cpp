// make_document_corpus DIR: writes a few small, valid documents into DIR,
// the seeds of the document reader's fuzzing. Each layout is covered with
// pictures kept as pixels and as a picture file's bytes, with and without
// objects, sticker pictures and saved selections; one document of each
// layout holds an object of every kind as the editor makes them, once more
// as a file of an older version that is migrated when read.

#include "CorpusSupport.h"

#include "document/DocumentFile.h"
#include "document/ImageDraw.h"
#include "document/RowMigration.h"
#include "storage/KaPresets.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

TBitmap32 Picture(int Width, int Height)
{
    TBitmap32 Bmp(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Bmp.SetPixel(X, Y, ka::Color32(std::uint8_t(X * 40), std::uint8_t(Y * 60), 90, std::uint8_t(200 + X)));
    return Bmp;
}

QByteArray PngBytes(const TBitmap32& Bmp)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Bmp.ToImage().save(&Buffer, "PNG");
    return Bytes;
}

struct TSeed {
    const char* Name;
    ka::TDocumentLayout Layout;
    int Version;
    bool KeepFileBytes;
    int Objects;
    bool Selection;
    int Stickers = 0;
};

QByteArray Document(const TSeed& Seed)
{
    TDataTable DT, FileDT, SelectionDT;
    FileDT.Init(ka::FileInfoRows, ka::FileInfoCells);
    FileDT.Items(0)->Items(ka::FileVersionCell).SetValue(Seed.Version);
    DT.SetPropCount(ka::DocumentPropCount);
    for (int i = 0; i < Seed.Objects; ++i)
        DT.AddItem(u"%1,3,%2.%2.%3.%3,255,0,,"_s.arg(i + 1).arg(i).arg(i + 4));
    std::vector<TBitmap32> Stickers;
    for (int i = 0; i < Seed.Stickers; ++i) {
        DT.AddItem(u"%1,8"_s.arg(Seed.Objects + i + 1));
        Stickers.push_back(Picture(2 + i, 1));
    }
    if (Seed.Selection)
        SelectionDT.AddItem(u"named,0.0.2.2,-1,0,,,,"_s);
    const TBitmap32 Ori = Picture(3, 2);
    QByteArray OriBytes;
    if (Seed.KeepFileBytes) {
        OriBytes = PngBytes(Ori);
        DT.Props(ka::OriFileNameCell).SetText(u"seed.png"_s);
    }
    return ka::WriteDocument({DT, FileDT, SelectionDT}, Ori, OriBytes, Picture(2, 3), Stickers, Seed.Layout);
}

// The documents of a small picture with an object of every kind the
// editor draws, by name.
std::vector<std::pair<const char*, QByteArray>> EditedDocuments()
{
    QTemporaryDir DataDir;
    const TPresetTables Presets = CreatePresetTables(DataDir.path() + u'/', {u"Noto Sans"_s, u"Text"_s});
    TDocumentSource Source;
    Source.Width = 8;
    Source.Height = 6;
    TImageDraw Doc(Source);
    Doc.SetPropDT(Presets.PropDT.get());
    Doc.SetShadowDT(Presets.ShadowDT.get());
    Doc.SetReflectDT(Presets.ReflectDT.get());
    Doc.SetObjGradientDT(Presets.ObjGradientDT.get());
    Doc.InitBitmap();
    using enum TShapeType;
    int Offset = 0;
    for (const TShapeType Type : {shArrow, shLine, shRectangle, shEllipse, shHLRect, shText, shCallout}) {
        Doc.CreateShape(Type);
        Doc.DrawShape(Offset % 4, Offset % 3, 5, 4);
        Doc.CreateShapeOver(false);
        ++Offset;
    }
    Doc.CreateShape(shSelection);
    Doc.DrawShape(1, 1, 3, 3);
    Doc.CreateShapeOver(false);
    Doc.SaveSelection(u"kept"_s);
    const QByteArray Stream = Doc.SaveToStream();
    const auto File = [&] {
        return ka::WriteDocument({Doc.DT(), Doc.FileDT(), Doc.SelectionDT()}, Doc.OriBmp(), {}, Doc.SrcBmp(),
                                 Doc.StickerImages(), ka::TDocumentLayout::File);
    };
    const QByteArray Current = File();
    Doc.FileDT().Items(0)->Items(ka::FileVersionCell).SetValue(ka::FirstEffectsVersion - 1);
    return {{"stream-objects", Stream}, {"file-objects", Current}, {"file-objects-older", File()}};
}

fuzz::TSeeds Seeds()
{
    using enum ka::TDocumentLayout;
    const TSeed Layouts[] = {
        {"file-pixels", File, ka::DocumentVersion, false, 2, true},
        {"file-png", File, ka::DocumentVersion, true, 1, false},
        {"file-old", File, 10, false, 0, false},
        {"stream-pixels", Stream, ka::DocumentVersion, false, 3, true},
        {"stream-png", Stream, ka::DocumentVersion, true, 0, false},
        {"file-stickers", File, ka::DocumentVersion, false, 1, false, 2},
        {"stream-stickers", Stream, ka::DocumentVersion, false, 0, true, 1},
    };
    fuzz::TSeeds Seeds;
    for (const TSeed& Seed : Layouts)
        Seeds.emplace_back(QString::fromLatin1(Seed.Name), Document(Seed));
    for (const auto& [Name, Bytes] : EditedDocuments())
        Seeds.emplace_back(QString::fromLatin1(Name), Bytes);
    return Seeds;
}

} // namespace

int main(int argc, char* argv[])
{
    return fuzz::CorpusMain(argc, argv, Seeds);
}
