// Exporting the original image, and the JPEG size estimate of the composed
// picture.

#include "document/ImageDraw.h"

#include "document/DocumentFile.h"

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

namespace {

// The save dialog's format filters, in its order.
enum TExportFilter { efJpeg = 1, efPng, efGif, efBmp };

constexpr TColor32 OpaqueWhite = ka::Color32(255, 255, 255);
// SaveBitmap32 options of the export: best JPEG, PNG without alpha, 24-bit BMP.
constexpr int ExportJpegLevel = 10;
constexpr int ExportPngRgb = 0;
constexpr int ExportBmpBits = 24;

// By content, not by name: a renamed picture file keeps its true format.
TImageFormat FormatOfBytes(const QByteArray& Bytes)
{
    QBuffer Buffer;
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    const QByteArray Name = QImageReader::imageFormat(&Buffer);
    if (Name == "jpeg")
        return TImageFormat::ifJpg;
    if (Name == "png")
        return TImageFormat::ifPng;
    if (Name == "gif")
        return TImageFormat::ifGif;
    if (Name == "bmp")
        return TImageFormat::ifBmp;
    return TImageFormat::ifUnknown;
}

// Every extension without a writer of its own is exported as GIF.
TImageFormat ExportFormatOf(const QString& FileName)
{
    const TImageFormat Format = ka::ImageFormatOf(FileName);
    const bool Writable = Format == TImageFormat::ifJpg || Format == TImageFormat::ifPng || Format == TImageFormat::ifBmp;
    return Writable ? Format : TImageFormat::ifGif;
}

int ExportOption(TImageFormat Format)
{
    switch (Format) {
    case TImageFormat::ifJpg:
        return ExportJpegLevel;
    case TImageFormat::ifBmp:
        return ExportBmpBits;
    default:
        return ExportPngRgb;
    }
}

} // namespace

int TImageDraw::ExportGetFilterIndex() const
{
    if (FOriBmpFileMS.isEmpty())
        return efJpeg;
    switch (FormatOfBytes(FOriBmpFileMS)) {
    case TImageFormat::ifPng:
        return efPng;
    case TImageFormat::ifGif:
        return efGif;
    case TImageFormat::ifBmp:
        return efBmp;
    default:
        return efJpeg;
    }
}

void TImageDraw::ExportOriBmpAs(const QString& FileName) const
{
    const TImageFormat Format = ExportFormatOf(FileName);
    if (!FOriBmpFileMS.isEmpty() && FormatOfBytes(FOriBmpFileMS) == Format)
        ka::WriteFileAtomically(FileName, FOriBmpFileMS, ka::TWriteTarget::wtUserFile);
    else
        ka::SaveBitmap32(FOriBmp, FileName, Format, ExportOption(Format), ka::TWriteTarget::wtUserFile);
}

qint64 TImageDraw::CalcJpgFileSize(int Quality) const
{
    QBuffer Jpeg;
    Jpeg.open(QIODevice::WriteOnly);
    if (!ka::EncodeJpeg(MergedOnto(FBitmap, OpaqueWhite), Quality, Jpeg))
        throw EInOutError("The picture could not be encoded as JPEG.");
    return Jpeg.size();
}
