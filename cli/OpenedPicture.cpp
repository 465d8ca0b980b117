/*
 * Opens a picture the way the editor does, for commands that need its composed document. The
 * built-in preset tables are created in a folder without table files. Only the picture's header is
 * read when a document file goes with it. The TImageDraw is then built, given the presets and
 * drawn once.
 */
#include "cli/OpenedPicture.h"

#include "cli/PictureRefusal.h"
#include "cli/PrivateFolder.h"
#include "document/DocumentFile.h"
#include "raster/KaImageFiles.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// A data folder that never holds table files: a name inside the command
// line's private folder that nothing creates (only this user could).
QString NoTablesFolder()
{
    const QString folder = PrivateFolder();
    // Empty when the private folder is unavailable; OpenPicture reports that case.
    return folder.isEmpty() ? QString() : folder + u"/no-tables/"_s;
}

} // namespace

QString OpenPicture(const QString& FileName, TOpenedPicture& Opened)
{
    const QString DataDir = NoTablesFolder();
    if (DataDir.isEmpty())
        return u"the private folder in the temporary folder cannot be made or is not this user's"_s;
    Opened.Presets = CreatePresetTables(DataDir, {u"Noto Sans"_s, QString()});
    Opened.HasDocument = !ka::FindDocumentFile(FileName).isEmpty();
    TLoadedImage Loaded = Opened.HasDocument ? ka::ReadImageHeader(FileName) : ka::ReadImageFile(FileName);
    if (Loaded.Status != TImageLoadStatus::lsOk)
        return PictureRefusal(FileName, Loaded);
    TDocumentSource Source;
    Source.ImageFile = FileName;
    Source.Picture = std::move(Loaded.Bitmap);
    Source.CanvasTransparent = Loaded.HasAlpha;
    Source.BitsPerPixel = Loaded.BitsPerPixel;
    try {
        Opened.Doc = std::make_unique<TImageDraw>(std::move(Source));
    } catch (const ka::EDocumentFileError& e) {
        // A document file that cannot be read is reported under the picture's name with .qlda
        // appended.
        return u"\"%1.qlda\": %2"_s.arg(FileName, QString::fromUtf8(e.what()));
    }
    TImageDraw& Doc = *Opened.Doc;
    // Doc only borrows the tables, while Opened owns them; Doc is declared after Presets, so it is
    // destroyed first.
    Doc.SetPropDT(Opened.Presets.PropDT.get());
    Doc.SetShadowDT(Opened.Presets.ShadowDT.get());
    Doc.SetReflectDT(Opened.Presets.ReflectDT.get());
    Doc.SetObjGradientDT(Opened.Presets.ObjGradientDT.get());
    Doc.InitBitmap();
    Doc.Draw();
    return {};
}

} // namespace cli
