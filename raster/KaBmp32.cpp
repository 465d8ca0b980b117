/*
 * Reads and writes uncompressed 32-bit BMP files, keeping the fourth byte as alpha. Header fields
 * are read from and written to fixed little-endian offsets in the 14-byte file header and the
 * 40-byte info header. Pixel rows are copied whole, because the file's B, G, R, A bytes match
 * TColor32 on a little-endian host.
 */
#include "raster/KaBmp32.h"

#include "raster/KaImageFiles.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace ka {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr quint32 BiRgb = 0;
constexpr quint32 BiBitfields = 3;

template <typename T> T Read(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<T>(b.constData() + at);
}

template <typename T> void Put(QByteArray& b, qsizetype at, T v)
{
    qToLittleEndian<T>(v, b.data() + at);
}

} // namespace

std::optional<TBitmap32> DecodeBmp32WithAlpha(const QByteArray& File, qint64 MaxPixels)
{
    if (File.size() < FileHeaderSize + InfoHeaderSize || !File.startsWith("BM"))
        return std::nullopt;
    const quint32 dataOffset = Read<quint32>(File, 10);
    const quint32 infoSize = Read<quint32>(File, 14);
    const qint32 width = Read<qint32>(File, 18);
    const qint32 height = Read<qint32>(File, 22);
    const quint16 bits = Read<quint16>(File, 28);
    const quint32 compression = Read<quint32>(File, 30);
    // Only 32 bits per pixel with no compression or with bit-field masks is accepted, and the info
    // header must be at least the 40-byte form.
    if (infoSize < InfoHeaderSize || bits != 32 || (compression != BiRgb && compression != BiBitfields))
        return std::nullopt;
    if (compression == BiBitfields) {
        // Only the ordinary byte order is taken: blue, green, red, alpha.
        const qsizetype masks = FileHeaderSize + InfoHeaderSize;
        // The three masks follow the 54 header bytes. Red, green and blue must sit in the usual
        // bytes, and any other layout is refused.
        if (File.size() < masks + 12 || Read<quint32>(File, masks) != 0x00FF0000u ||
            Read<quint32>(File, masks + 4) != 0x0000FF00u || Read<quint32>(File, masks + 8) != 0x000000FFu)
            return std::nullopt;
    }
    const qint64 rows = height < 0 ? -qint64(height) : height;
    // The pixel limit is checked in 64 bits before any allocation, so a forged header cannot
    // request a huge bitmap.
    if (width <= 0 || rows <= 0 || qint64(width) * rows > MaxPixels)
        return std::nullopt;
    const qint64 rowBytes = qint64(width) * 4;
    // Checking the offset first keeps the subtraction from going negative. The rest of the file
    // must hold every row.
    if (dataOffset > quint32(File.size()) || File.size() - qint64(dataOffset) < rowBytes * rows)
        return std::nullopt;

    TBitmap32 bitmap(width, int(rows));
    const char* pixels = File.constData() + dataOffset;
    for (int y = 0; y < rows; ++y) {
        // A positive height stores rows bottom-up. With 3 rows, bitmap row 0 comes from file row
        // 2.
        const int fileRow = height > 0 ? int(rows) - 1 - y : y;
        // Little-endian B, G, R, A bytes are exactly one TColor32.
        std::memcpy(bitmap.ScanLine(y), pixels + fileRow * rowBytes, size_t(rowBytes));
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
            for (int x = 0; x < width; ++x)
                bitmap.ScanLine(y)[x] = qFromLittleEndian(bitmap.ScanLine(y)[x]);
    }
    return bitmap;
}

QByteArray EncodeBmp32WithAlpha(const TBitmap32& Bitmap)
{
    const qint64 rowBytes = qint64(Bitmap.Width()) * 4;
    const qint64 dataSize = rowBytes * Bitmap.Height();
    // The buffer is zero-filled, so the header fields not written here stay zero.
    QByteArray file(FileHeaderSize + InfoHeaderSize + dataSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    Put<quint32>(file, 2, quint32(file.size()));
    Put<quint32>(file, 10, FileHeaderSize + InfoHeaderSize);
    Put<quint32>(file, 14, InfoHeaderSize);
    Put<qint32>(file, 18, Bitmap.Width());
    // A positive height declares bottom-up rows, which the loop below writes from the end of the
    // buffer.
    Put<qint32>(file, 22, Bitmap.Height());
    Put<quint16>(file, 26, 1);
    Put<quint16>(file, 28, 32);
    Put<quint32>(file, 30, BiRgb);
    Put<quint32>(file, 34, quint32(dataSize));
    char* pixels = file.data() + FileHeaderSize + InfoHeaderSize;
    for (int y = 0; y < Bitmap.Height(); ++y) {
        char* row = pixels + (Bitmap.Height() - 1 - y) * rowBytes;
        for (int x = 0; x < Bitmap.Width(); ++x)
            qToLittleEndian<quint32>(Bitmap.Pixel(x, y), row + x * 4);
    }
    return file;
}

} // namespace ka
