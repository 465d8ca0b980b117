// Telling the formats the program opens by their content, and checking
// what a PNG declares before libpng believes it.

#include "raster/KaImageFilesPrivate.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

namespace {

// libpng allocates the declared length of every chunk before the pixels
// while it reads the header, so a few bytes claiming a 2 GB text chunk
// would cost 2 GB. Such chunks (text, colour profiles) are far smaller in
// real pictures, and their number is small too.
constexpr qint64 MaxPngChunkBytes = qint64(16) << 20;
constexpr int MaxPngChunksBeforePixels = 4096;
constexpr qint64 PngSignatureSize = 8;
constexpr qint64 PngChunkFrame = 12; // length, type, CRC

} // namespace

namespace ka {

TImageFormat ImageFormatOfContent(const QByteArray& Head)
{
    if (Head.startsWith("BM"))
        return TImageFormat::ifBmp;
    if (Head.startsWith("\x89PNG\r\n\x1A\n"))
        return TImageFormat::ifPng;
    if (Head.startsWith("\xFF\xD8\xFF"))
        return TImageFormat::ifJpg;
    if (Head.startsWith("GIF87a") || Head.startsWith("GIF89a"))
        return TImageFormat::ifGif;
    if (Head.startsWith(QByteArrayView("II*\0", 4)) || Head.startsWith(QByteArrayView("MM\0*", 4)))
        return TImageFormat::ifTiff;
    if (IsEnhancedMetafile(Head))
        return TImageFormat::ifEmf;
    return TImageFormat::ifUnknown;
}

// The Qt reader of each raster format the program opens; nullptr for the
// rest, which are never handed to Qt's plugins.
const char* QtReaderFormat(TImageFormat Format)
{
    switch (Format) {
    case TImageFormat::ifBmp:
        return "bmp";
    case TImageFormat::ifPng:
        return "png";
    case TImageFormat::ifJpg:
        return "jpeg";
    case TImageFormat::ifGif:
        return "gif";
    case TImageFormat::ifTiff:
        return "tiff";
    default:
        return nullptr;
    }
}

// Every chunk before the first IDAT lies inside the file and stays below
// the bounds above.
bool PngChunksFit(QIODevice& Device)
{
    const qint64 size = Device.size();
    qint64 pos = PngSignatureSize;
    for (int chunk = 0; chunk < MaxPngChunksBeforePixels; ++chunk) {
        if (!Device.seek(pos))
            return false;
        const QByteArray header = Device.read(8);
        if (header.size() != 8)
            return false;
        if (header.mid(4) == "IDAT")
            return true; // the pixels are bounded by the decoder's allocation limit
        const qint64 length = qFromBigEndian<quint32>(header.constData());
        if (length > MaxPngChunkBytes || pos + PngChunkFrame + length > size)
            return false;
        pos += PngChunkFrame + length;
    }
    return false;
}

} // namespace ka
