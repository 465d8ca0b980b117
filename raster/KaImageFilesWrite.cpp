// Writing pictures: the encoded bytes are made in memory, then written to a
// temporary file that replaces the target only when it is complete.

#include "raster/KaImageFilesPrivate.h"

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"
#include "raster/JpegEncode.h"
#include "raster/PngEncode.h"

#include <QtCore/QBuffer>

#include <algorithm>
#include <new>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor32 OpaqueWhite = 0xFFFFFFFF;
constexpr int GifAlphaLimit = 32;

[[noreturn]] void ThrowEncodeError(const QString& FileName, const QString& Reason)
{
    throw EInOutError(u"cannot write \"%1\": %2"_s.arg(FileName, Reason).toStdString());
}

// Option means something different for each format. BMP uses it as bits per pixel, and any value
// other than 1, 4, 8, 16 or 24 gives 32. PNG passes true to EncodePng only for -1. JPEG takes
// Option clamped to 1..10, times ten, so 7 gives quality 70, 0 gives 10 and 15 gives 100. GIF
// ignores it.
QByteArray Encode(const TBitmap32& Bitmap, TImageFormat Format, int Option, const QString& FileName)
{
    switch (Format) {
    case TImageFormat::ifBmp: {
        const bool listed = Option == 1 || Option == 4 || Option == 8 || Option == 16 || Option == 24;
        return ka::EncodeBmp(Bitmap, listed ? Option : 32);
    }
    case TImageFormat::ifPng:
        // An out-of-memory failure becomes an EInOutError naming the file. ThrowEncodeError never
        // returns, so no case falls through.
        try {
            return ka::EncodePng(Bitmap, Option == -1);
        } catch (const std::bad_alloc&) {
            ThrowEncodeError(FileName, u"not enough memory to encode the picture"_s);
        }
    case TImageFormat::ifJpg: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!ka::EncodeJpeg(Bitmap, std::clamp(Option, 1, 10) * 10, buffer))
            ThrowEncodeError(FileName, u"the JPEG encoder failed"_s);
        return bytes;
    }
    case TImageFormat::ifGif:
        // An EInOutError from the GIF encoder is thrown again with the file name put in front of
        // its text.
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

// Returns false, never throws: an exception, an encoder result without bytes and a short write all
// count as failure.
bool EncodeJpeg(const TBitmap32& Bitmap, int Quality, QIODevice& Stream)
{
    try {
        const std::optional<QByteArray> bytes = EncodeJpegBytes(Bitmap, Quality);
        return bytes && Stream.write(*bytes) == bytes->size();
    } catch (...) {
        return false;
    }
}

// An unwritable format gives an empty array without throwing, but an empty bitmap throws for every
// writable format.
QByteArray EncodeBitmap32(const TBitmap32& Bitmap, TImageFormat Format, int Option, const QString& FileName)
{
    if (!IsWritableFormat(Format))
        return {};
    if (Bitmap.Empty())
        ThrowEncodeError(FileName, u"the picture is empty"_s);
    return Encode(Bitmap, Format, Option, FileName);
}

// Unwritable formats are silently skipped. The bytes are encoded before WriteFileAtomically is
// called, so an encoding exception leaves the target untouched.
void SaveBitmap32(const TBitmap32& Bitmap, const QString& FileName, TImageFormat Format, int Option,
                  TWriteTarget Kind)
{
    if (IsWritableFormat(Format))
        WriteFileAtomically(FileName, EncodeBitmap32(Bitmap, Format, Option, FileName), Kind);
}

} // namespace ka
