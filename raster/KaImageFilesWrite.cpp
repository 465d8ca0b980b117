// Writing pictures: the encoded bytes are made in memory, then written to a
// temporary file that replaces the target only when it is complete.

#include "raster/KaImageFilesPrivate.h"

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageWriter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor32 OpaqueWhite = 0xFFFFFFFF;
constexpr int GifAlphaLimit = 32;

[[noreturn]] void ThrowEncodeError(const QString& FileName, const QString& Reason)
{
    throw EInOutError(u"cannot write \"%1\": %2"_s.arg(FileName, Reason).toStdString());
}

QByteArray EncodePng(const TBitmap32& Bitmap, bool WithAlpha, const QString& FileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt maps 50 to zlib level 4, the first with lazy matching: on photos
    // four times faster than the default level 6 at the same size, on
    // screenshots within 1 % of its size.
    writer.setCompression(50);
    // Qt writes Format_ARGB32 as colour type 6 and Format_RGB32 as type 2.
    if (!writer.write(WithAlpha ? Bitmap.ConstView() : ka::OpaqueImage(Bitmap)))
        ThrowEncodeError(FileName, writer.errorString());
    return bytes;
}

QByteArray Encode(const TBitmap32& Bitmap, TImageFormat Format, int Option, const QString& FileName)
{
    switch (Format) {
    case TImageFormat::ifBmp: {
        const bool listed = Option == 1 || Option == 4 || Option == 8 || Option == 16 || Option == 24;
        return ka::EncodeBmp(Bitmap, listed ? Option : 32);
    }
    case TImageFormat::ifPng:
        return EncodePng(Bitmap, Option == -1, FileName);
    case TImageFormat::ifJpg: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!ka::EncodeJpeg(Bitmap, std::clamp(Option, 1, 10) * 10, buffer))
            ThrowEncodeError(FileName, u"the JPEG encoder failed"_s);
        return bytes;
    }
    case TImageFormat::ifGif:
        try {
            return ka::MakeGif(Bitmap, GifAlphaLimit, OpaqueWhite);
        } catch (const EInOutError& e) {
            ThrowEncodeError(FileName, QString::fromUtf8(e.what()));
        }
    default:
        return {};
    }
}

} // namespace

namespace ka {

bool IsWritableFormat(TImageFormat Format)
{
    return Format == TImageFormat::ifBmp || Format == TImageFormat::ifPng || Format == TImageFormat::ifJpg ||
           Format == TImageFormat::ifGif;
}

QImage OpaqueImage(const TBitmap32& Bitmap)
{
    QImage image(Bitmap.Width(), Bitmap.Height(), QImage::Format_RGB32);
    if (image.isNull()) // empty, or more than QImage can hold: the encoder then fails
        return image;
    for (int y = 0; y < Bitmap.Height(); ++y) {
        const TColor32* src = Bitmap.ScanLine(y);
        auto* dst = reinterpret_cast<TColor32*>(image.scanLine(y));
        for (int x = 0; x < Bitmap.Width(); ++x)
            dst[x] = src[x] | 0xFF000000;
    }
    return image;
}

bool EncodeJpeg(const TBitmap32& Bitmap, int Quality, QIODevice& Stream)
{
    try {
        if (Bitmap.Empty())
            return false;
        QImageWriter writer(&Stream, "jpeg");
        writer.setQuality(std::clamp(Quality, 0, 100));
        return writer.write(OpaqueImage(Bitmap));
    } catch (...) {
        return false;
    }
}

QByteArray EncodeBitmap32(const TBitmap32& Bitmap, TImageFormat Format, int Option, const QString& FileName)
{
    if (!IsWritableFormat(Format))
        return {};
    if (Bitmap.Empty())
        ThrowEncodeError(FileName, u"the picture is empty"_s);
    return Encode(Bitmap, Format, Option, FileName);
}

void SaveBitmap32(const TBitmap32& Bitmap, const QString& FileName, TImageFormat Format, int Option,
                  TWriteTarget Kind)
{
    if (IsWritableFormat(Format))
        WriteFileAtomically(FileName, EncodeBitmap32(Bitmap, Format, Option, FileName), Kind);
}

} // namespace ka
