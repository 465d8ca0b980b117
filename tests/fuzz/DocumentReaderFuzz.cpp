// Fuzz target of opening a document as the editor and quillet-cli do: any
// bytes, as a parked document stream and as the document file beside a
// picture, either open or are refused with EDocumentFileError. An opened
// document is composed, parked and opened again from what it parked. Any
// other exception, a crash or a sanitizer report is a fault.

#include "FuzzSupport.h"

#include "document/DocumentFile.h"
#include "document/ImageDraw.h"
#include "storage/KaPresets.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A small picture in a folder of its own, and the built-in presets the
// objects' effects name.
struct TFixture {
    QTemporaryDir Dir;
    QString PictureFile = Dir.filePath(u"picture.png"_s);
    TBitmap32 Picture{3, 2, 0xFF336699};
    TPresetTables Presets = CreatePresetTables(Dir.path() + u'/', {u"Noto Sans"_s, QString()});

    TFixture() { Picture.ToImage().save(PictureFile, "PNG"); }
};

TFixture& Fixture()
{
    static TFixture Instance;
    return Instance;
}

TDocumentSource Source(const QByteArray& Stream)
{
    TDocumentSource S;
    S.DocumentStream = Stream;
    S.ImageFile = Fixture().PictureFile;
    S.Picture = Fixture().Picture;
    return S;
}

// The document, composed as the view shows it; null when it is refused.
std::unique_ptr<TImageDraw> Open(TDocumentSource S)
{
    std::unique_ptr<TImageDraw> Doc;
    try {
        Doc = std::make_unique<TImageDraw>(std::move(S));
    } catch (const ka::EDocumentFileError&) {
        return nullptr;
    }
    const TPresetTables& Presets = Fixture().Presets;
    Doc->SetPropDT(Presets.PropDT.get());
    Doc->SetShadowDT(Presets.ShadowDT.get());
    Doc->SetReflectDT(Presets.ReflectDT.get());
    Doc->SetObjGradientDT(Presets.ObjGradientDT.get());
    Doc->InitBitmap();
    Doc->Draw();
    return Doc;
}

// What the editor does with an opened document when the user switches to
// another picture and back: what the program parked itself must open.
void ParkAndReopen(TImageDraw& Doc)
{
    if (!Open(Source(Doc.SaveToStream())))
        throw std::logic_error("a parked document was refused");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartGuiApplication();
    Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes = fuzz::Input(Data, Size);
    fuzz::CrashOnEscape("document stream", [&] {
        if (const auto Doc = Open(Source(Bytes)))
            ParkAndReopen(*Doc);
    });
    fuzz::CrashOnEscape("document file", [&] {
        QFile File(Fixture().PictureFile + u".qlda"_s);
        if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
            return;
        File.close();
        if (const auto Doc = Open(Source({})))
            ParkAndReopen(*Doc);
    });
    return 0;
}
