// Decoding picture files into TBitmap32.

#include "raster/KaImageFilesPrivate.h"

#include "common/KaOutsideFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>

#include <cstdlib>
#include <optional>

namespace {

// Qt's readers refuse to allocate more than their limit. The widest form a
// reader decodes an accepted picture into is 8 bytes per pixel (16 bits per
// channel), so the limit is what MaxImagePixels need at that width.
void SetDecoderMemoryLimit()
{
    static const bool done = [] {
        constexpr qint64 mebibyte = 1 << 20;
        constexpr qint64 bytes = ka::MaxImagePixels * 8;
        QImageReader::setAllocationLimit(int((bytes + mebibyte - 1) / mebibyte));
        return true;
    }();
    Q_UNUSED(done);
}

// A file or buffer that notes when a decoder asks for bytes past its end:
// whole JPEG and GIF files end where their decoder stops, so asking for
// more is how a truncated one shows itself. Opened unbuffered, so only the
// decoder's own reads reach readData.
template <class TDevice> class TEndWatching : public TDevice {
public:
    using TDevice::TDevice;
    bool ReadPastEnd() const { return FReadPastEnd; }
    void ResetWatch() { FReadPastEnd = false; }

protected:
    qint64 readData(char* Data, qint64 MaxSize) override
    {
        const qint64 n = TDevice::readData(Data, MaxSize);
        if (n == 0 && MaxSize > 0)
            FReadPastEnd = true;
        return n;
    }

private:
    bool FReadPastEnd = false;
};

int DecodedBitsPerPixel(QImage::Format Format)
{
    switch (Format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        return 8;
    case QImage::Format_Grayscale16:
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_RGB444:
        return 16;
    case QImage::Format_RGB32: // 24-bit colour with a padding byte
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return 24;
    default:
        return 32;
    }
}

quint32 LittleEndian(const QByteArray& Bytes, int Offset, int Size)
{
    quint32 v = 0;
    for (int i = Size - 1; i >= 0; --i)
        v = (v << 8) | uchar(Bytes[Offset + i]);
    return v;
}

// What a BMP's headers say about its pixels.
struct TBmpLayout {
    int BitsPerPixel = 0;
    qint64 FileBytes = 0; // where the pixel data ends
};

std::optional<TBmpLayout> BmpLayout(const QByteArray& Head)
{
    if (Head.size() < 38 || !Head.startsWith("BM"))
        return std::nullopt;
    const qint64 pixelOffset = LittleEndian(Head, 10, 4);
    TBmpLayout layout;
    qint64 width = 0, height = 0, compressedBytes = -1;
    if (LittleEndian(Head, 14, 4) == 12) { // the oldest header: 16-bit sizes, no compression
        width = LittleEndian(Head, 18, 2);
        height = LittleEndian(Head, 20, 2);
        layout.BitsPerPixel = int(LittleEndian(Head, 24, 2));
    } else {
        width = qint32(LittleEndian(Head, 18, 4));
        height = qint32(LittleEndian(Head, 22, 4));
        layout.BitsPerPixel = int(LittleEndian(Head, 28, 2));
        const quint32 compression = LittleEndian(Head, 30, 4);
        constexpr quint32 biRgb = 0, biBitfields = 3, biAlphaBitfields = 6;
        if (compression != biRgb && compression != biBitfields && compression != biAlphaBitfields)
            compressedBytes = LittleEndian(Head, 34, 4);
    }
    const qint64 rowBytes = (std::abs(width) * layout.BitsPerPixel + 31) / 32 * 4;
    layout.FileBytes = pixelOffset + (compressedBytes >= 0 ? compressedBytes : rowBytes * std::abs(height));
    return layout;
}

// Qt widens some pixel formats while decoding (every BMP below 8 bits is
// indexed, 16- and 24-bit BMPs and every GIF become 32-bit); the file's own
// depth is taken from its header where Qt loses it.
int FileBitsPerPixel(TImageFormat Format, const std::optional<TBmpLayout>& Bmp, int Decoded)
{
    if (Format == TImageFormat::ifGif)
        return 8;
    if (Format == TImageFormat::ifBmp && Bmp) {
        const int bits = Bmp->BitsPerPixel;
        if (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)
            return bits;
    }
    return Decoded;
}

// Qt's JPEG, GIF and BMP readers complete a truncated file (grey,
// transparent or black rows) and report success.
template <class TDevice>
bool IsTruncated(TImageFormat Format, const TEndWatching<TDevice>& Device, const std::optional<TBmpLayout>& Bmp)
{
    if (Format == TImageFormat::ifJpg || Format == TImageFormat::ifGif)
        return Device.ReadPastEnd();
    if (Format == TImageFormat::ifBmp)
        return !Bmp || Device.size() < Bmp->FileBytes;
    return false;
}

TImageLoadStatus LoadStatusOf(ka::TOutsideFileStatus Status)
{
    switch (Status) {
    case ka::TOutsideFileStatus::fsOk:
        return TImageLoadStatus::lsOk;
    case ka::TOutsideFileStatus::fsNotRegular:
        return TImageLoadStatus::lsNotRegular;
    case ka::TOutsideFileStatus::fsTooLarge:
        return TImageLoadStatus::lsUnreadable;
    case ka::TOutsideFileStatus::fsMissing:
    case ka::TOutsideFileStatus::fsUnreadable:
        return TImageLoadStatus::lsMissing;
    }
    return TImageLoadStatus::lsMissing;
}

} // namespace

namespace ka {

TBitmap32 Image32FromDecoded(QImage Image, bool& HasAlpha, int& BitsPerPixel)
{
    HasAlpha = false;
    BitsPerPixel = -1;
    if (Image.isNull())
        return {};
    BitsPerPixel = DecodedBitsPerPixel(Image.format());
    HasAlpha = Image.hasAlphaChannel();
    // Converted in place where the depth allows and taken over without a
    // copy, so that a large picture is held once.
    return TBitmap32::AdoptImage(std::move(Image));
}

bool FontsAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

namespace {

// What decoding stops at: only the header, or the whole picture.
enum class TReadDepth { Header, Pixels };

// The decoding shared by files and pictures held in memory; Device is open.
template <class TDevice> TLoadedImage ReadImageFrom(TEndWatching<TDevice>& file, QSize Box, TReadDepth Depth)
{
    SetDecoderMemoryLimit();
    TLoadedImage result;
    const QByteArray head = file.peek(64);
    result.Format = ImageFormatOfContent(head);
    if (result.Format == TImageFormat::ifEmf) {
        // A metafile's size comes from its conversion; for the header alone
        // it is rendered into a single pixel.
        result = ReadEnhancedMetafile(file, Depth == TReadDepth::Header ? QSize(1, 1) : Box);
        result.Format = TImageFormat::ifEmf;
        if (Depth == TReadDepth::Header)
            result.Bitmap = {};
        return result;
    }
    const char* format = QtReaderFormat(result.Format);
    if (!format || (result.Format == TImageFormat::ifPng && !PngChunksFit(file)) || !file.seek(0))
        return result;

    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    result.Size = reader.size();
    if (ExceedsPixelLimit(result.Size)) {
        result.Status = TImageLoadStatus::lsTooLarge;
        return result;
    }
    if (Depth == TReadDepth::Header) {
        if (!result.Size.isEmpty())
            result.Status = TImageLoadStatus::lsOk;
        return result;
    }
    if (Box.isValid() && !result.Size.isEmpty())
        reader.setScaledSize(FitSize(result.Size.width(), result.Size.height(), Box.width(), Box.height()));
    file.ResetWatch();
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return result;
    const std::optional<TBmpLayout> bmp = result.Format == TImageFormat::ifBmp ? BmpLayout(head) : std::nullopt;
    if (IsTruncated(result.Format, file, bmp))
        return result;
    // Unless decoded at a reduced size, the picture is the truth about its size.
    if (!reader.scaledSize().isValid())
        result.Size = image.size();
    // Readers that cannot tell their size before decoding are bounded by the
    // decoder's memory limit; what they give is still held to the pixel limit.
    if (ExceedsPixelLimit(result.Size)) {
        result.Status = TImageLoadStatus::lsTooLarge;
        return result;
    }
    int decodedBits = -1;
    result.Bitmap = Image32FromDecoded(std::move(image), result.HasAlpha, decodedBits);
    result.BitsPerPixel = FileBitsPerPixel(result.Format, bmp, decodedBits);
    result.Status = TImageLoadStatus::lsOk;
    return result;
}

TLoadedImage ReadImageFileTo(const QString& FileName, QSize Box, TReadDepth Depth)
{
    TEndWatching<QFile> file(FileName);
    const TOutsideFileStatus opened = OpenOutsideFile(file, -1, QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (opened != TOutsideFileStatus::fsOk) {
        TLoadedImage result;
        result.Status = LoadStatusOf(opened);
        return result;
    }
    return ReadImageFrom(file, Box, Depth);
}

} // namespace


TLoadedImage ReadImageFileFitted(const QString& FileName, QSize Box)
{
    return ReadImageFileTo(FileName, Box, TReadDepth::Pixels);
}

TLoadedImage ReadImageHeader(const QString& FileName)
{
    return ReadImageFileTo(FileName, QSize(), TReadDepth::Header);
}

TLoadedImage ReadImageData(const QByteArray& Bytes)
{
    TEndWatching<QBuffer> buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return ReadImageFrom(buffer, QSize(), TReadDepth::Pixels);
}

TLoadedImage ReadImageFile(const QString& FileName)
{
    return ReadImageFileFitted(FileName, QSize());
}

TBitmap32 LoadImage32(const QString& FileName, bool& HasAlpha, int& BitsPerPixel)
{
    TLoadedImage loaded = ReadImageFile(FileName);
    HasAlpha = loaded.HasAlpha;
    BitsPerPixel = loaded.BitsPerPixel;
    return std::move(loaded.Bitmap);
}

QImage LoadBitmapWithAlpha(const QString& FileName)
{
    return ReadImageFile(FileName).Bitmap.ToImage();
}

} // namespace ka
