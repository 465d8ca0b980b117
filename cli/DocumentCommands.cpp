/*
 * Implements the render and info commands and ComposePicture. All three open a picture through
 * OpenPicture, which composes the picture with its document objects. render saves the composition
 * in the format named by the output extension. info prints the size, the document version and one
 * line per shape object. Without a document file, info reads only the image header.
 */
#include "cli/DocumentCommands.h"

#include "document/ImageDraw.h"
#include "objects/ImageFreeShape.h"
#include "objects/ImageSmall.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"

#include "cli/CommandOutput.h"
#include "cli/PictureRefusal.h"
#include "cli/OpenedPicture.h"
#include "document/DocumentFile.h"
#include "common/KaErrors.h"
#include "raster/KaImageFiles.h"
#include "storage/KaPresets.h"


#include <memory>

using namespace Qt::StringLiterals;

namespace {

using cli::Fail;
using cli::FailureCode;
using cli::UsageCode;

int DocumentUsage(QTextStream& err)
{
    err << "usage: quillet-cli render PICTURE OUT\n"
           "       quillet-cli info PICTURE\n";
    return UsageCode;
}

// Names as stored ordinals would be unreadable; these are for people.
QString KindName(TShapeType Type)
{
    switch (Type) {
    case TShapeType::shNone: return u"none"_s;
    case TShapeType::shCrop: return u"crop"_s;
    case TShapeType::shArrow: return u"arrow"_s;
    case TShapeType::shRectangle: return u"rectangle"_s;
    case TShapeType::shLines: return u"lines"_s;
    case TShapeType::shLine: return u"line"_s;
    case TShapeType::shZoom: return u"zoom"_s;
    case TShapeType::shEraser: return u"eraser"_s;
    case TShapeType::shSmall: return u"small"_s;
    case TShapeType::shText: return u"text"_s;
    case TShapeType::shPolygon: return u"polygon"_s;
    case TShapeType::shFill: return u"fill"_s;
    case TShapeType::shHLRect: return u"highlight"_s;
    case TShapeType::shCallout: return u"callout"_s;
    case TShapeType::shSelection: return u"selection"_s;
    case TShapeType::shEllipse: return u"ellipse"_s;
    case TShapeType::shFreeShape: return u"free-shape"_s;
    case TShapeType::shPencil: return u"pencil"_s;
    case TShapeType::shBrush: return u"brush"_s;
    case TShapeType::shHand: return u"hand"_s;
    case TShapeType::shRuler: return u"ruler"_s;
    case TShapeType::shCloneStamp: return u"clone-stamp"_s;
    case TShapeType::shGradientFill: return u"gradient-fill"_s;
    case TShapeType::shCustomStyle: return u"custom-style"_s;
    }
    // Reached only by a value outside the listed kinds; its number is printed instead.
    return u"kind %1"_s.arg(int(Type));
}

// The composition keeps its alpha where the format can hold it; JPEG at
// the editor's quality level 9.
int OptionFor(TImageFormat Format)
{
    switch (Format) {
    case TImageFormat::ifBmp: return 32;
    case TImageFormat::ifPng: return -1;
    case TImageFormat::ifJpg: return 9;
    // Any other format passes 0.
    default: return 0;
    }
}

int Render(const QStringList& Args, QTextStream& err)
{
    if (Args.size() != 2)
        return DocumentUsage(err);
    const QString &in = Args[0], &out = Args[1];
    const TImageFormat format = ka::ImageFormatOf(out);
    // An unknown output extension is a usage error, not a failure.
    if (!ka::IsWritableFormat(format))
        return Fail(err, u"unknown output format \"%1\": the name must end in .bmp, .png, .jpg or .gif"_s.arg(out),
                    UsageCode);
    cli::TOpenedPicture Opened;
    if (const QString Error = cli::OpenPicture(in, Opened); !Error.isEmpty())
        return Fail(err, Error);
    try {
        ka::SaveBitmap32(Opened.Doc->Bitmap(), out, format, OptionFor(format), ka::TWriteTarget::wtUserFile);
    } catch (const EInOutError& e) {
        return Fail(err, QString::fromUtf8(e.what()));
    }
    return 0;
}

int Info(const QStringList& Args, QTextStream& out, QTextStream& err)
{
    if (Args.size() != 1)
        return DocumentUsage(err);
    const QString& In = Args[0];
    // Without a document only the size is told, and the header has it: the
    // pixels are not decoded.
    if (ka::FindDocumentFile(In).isEmpty()) {
        const TLoadedImage Header = ka::ReadImageHeader(In);
        if (Header.Status != TImageLoadStatus::lsOk)
            return Fail(err, cli::PictureRefusal(In, Header));
        out << "size " << Header.Size.width() << " x " << Header.Size.height() << "\nno document\n";
        return 0;
    }
    cli::TOpenedPicture Opened;
    if (const QString Error = cli::OpenPicture(In, Opened); !Error.isEmpty())
        return Fail(err, Error);
    TImageDraw& Doc = *Opened.Doc;
    out << "size " << Doc.Width() << " x " << Doc.Height() << '\n';
    // The version is read from the file table's first row, at FileVersionCell.
    out << "document version " << Doc.FileDT().Items(0)->Items(ka::FileVersionCell).Value() << '\n';
    for (int i = 0; i < Doc.DT().ItemCount(); ++i) {
        const TImgShape* Shape = ka::ShapeOf(*Doc.DT().Items(i));
        // Rows that are not shapes are skipped silently.
        if (!Shape)
            continue;
        const TRect& R = Shape->SRect();
        // For example: "rectangle style 3 pen 1 bounds 10,20 110,80".
        out << KindName(Shape->ShapeType()) << " style " << Shape->StyleId() << " pen " << Shape->PenStyle()
            << " bounds " << R.Left << ',' << R.Top << ' ' << R.Right << ',' << R.Bottom;
        // What a text or callout says, on the same line: line breaks as \n and \r.
        if (const auto* Text = dynamic_cast<const TImgText*>(Shape)) {
            QString Said = Text->Attributes().Text;
            // Backslashes are doubled first, so the escapes added afterwards are not doubled
            // again; for example, a\b followed by a line break prints as a\\b\n.
            Said.replace(u'\\', u"\\\\"_s).replace(u'\n', u"\\n"_s).replace(u'\r', u"\\r"_s);
            out << " text \"" << Said << '"';
        }
        if (const auto* Sticker = dynamic_cast<const TImgSmall*>(Shape))
            out << " picture " << Sticker->SrcBmp().Width() << " x " << Sticker->SrcBmp().Height();
        if (const auto* Free = dynamic_cast<const TImgFreeShape*>(Shape))
            out << " segments " << Free->BezierCount() << (Free->Closed() ? " closed" : " open");
        out << '\n';
    }
    // Printed only when the document dropped stickers while loading.
    if (Doc.RefusedStickerCount() > 0)
        out << "damaged stickers left out " << Doc.RefusedStickerCount() << '\n';
    return 0;
}

} // namespace

int RunDocumentCommand(const QString& Command, const QStringList& Args, QTextStream& out, QTextStream& err)
{
    // Any command other than "render" runs info.
    return Command == u"render" ? Render(Args, err) : Info(Args, out, err);
}

QString ComposePicture(const QString& FileName, TBitmap32& Composed)
{
    cli::TOpenedPicture Opened;
    if (QString Error = cli::OpenPicture(FileName, Opened); !Error.isEmpty())
        return Error;
    // The composed bitmap is copied out before Opened goes out of scope.
    Composed = Opened.Doc->Bitmap();
    return {};
}
