// BMP writing at every depth the save dialog offers; Qt's own BMP writer
// has only one depth.

#include "raster/KaImageFilesPrivate.h"

#include "common/KaErrors.h"

#include <cstring>
#include <limits>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr int V4HeaderSize = 108;   // BITMAPV4HEADER: adds the colour masks, alpha among them
constexpr quint32 BiRgb = 0;
constexpr quint32 BiBitfields = 3;
constexpr quint32 LcsSrgb = 0x73524742; // 'sRGB'

class TByteWriter {
public:
    explicit TByteWriter(uchar* At) : FAt(At) {}
    void U16(quint16 V)
    {
        FAt[0] = uchar(V);
        FAt[1] = uchar(V >> 8);
        FAt += 2;
    }
    void U32(quint32 V)
    {
        U16(quint16(V));
        U16(quint16(V >> 16));
    }
    void Zeros(int Count)
    {
        std::memset(FAt, 0, size_t(Count));
        FAt += Count;
    }

private:
    uchar* FAt;
};

// Rows are stored bottom-up, each padded to a multiple of 4 bytes.
qint64 RowBytes(int Width, int BitsPerPixel)
{
    return (qint64(Width) * BitsPerPixel + 31) / 32 * 4;
}

void PackDirectRow(const TColor32* Src, int Width, int BitsPerPixel, uchar* Dst)
{
    switch (BitsPerPixel) {
    case 32: // B, G, R, A in memory, as TColor32 is on little-endian machines
        std::memcpy(Dst, Src, size_t(Width) * 4);
        break;
    case 24:
        for (int x = 0; x < Width; ++x) {
            Dst[3 * x] = ka::BlueOf(Src[x]);
            Dst[3 * x + 1] = ka::GreenOf(Src[x]);
            Dst[3 * x + 2] = ka::RedOf(Src[x]);
        }
        break;
    case 16: // 5-5-5, the layout BI_RGB means at 16 bits
        for (int x = 0; x < Width; ++x) {
            const TColor32 c = Src[x];
            const quint16 v = quint16(((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x001F));
            Dst[2 * x] = uchar(v);
            Dst[2 * x + 1] = uchar(v >> 8);
        }
        break;
    }
}

void PackIndexRow(const std::uint8_t* Indices, int Width, int BitsPerPixel, uchar* Dst)
{
    if (BitsPerPixel == 8) {
        std::memcpy(Dst, Indices, size_t(Width));
        return;
    }
    // Leftmost pixel in the highest bits of each byte.
    const int perByte = 8 / BitsPerPixel;
    for (int x = 0; x < Width; ++x) {
        const int shift = 8 - BitsPerPixel * (x % perByte + 1);
        Dst[x / perByte] |= uchar(Indices[x] << shift);
    }
}

} // namespace

namespace ka {

QByteArray EncodeBmp(const TBitmap32& Bitmap, int BitsPerPixel)
{
    const int width = Bitmap.Width(), height = Bitmap.Height();
    if (Bitmap.Empty())
        return {};
    const bool paletted = BitsPerPixel <= 8;
    const bool withAlpha = BitsPerPixel == 32;
    const int colors = paletted ? 1 << BitsPerPixel : 0;
    const int infoSize = withAlpha ? V4HeaderSize : InfoHeaderSize;
    const qint64 stride = RowBytes(width, BitsPerPixel);
    const qint64 pixelOffset = FileHeaderSize + infoSize + 4 * colors;
    const qint64 fileSize = pixelOffset + stride * height;
    if (fileSize > std::numeric_limits<quint32>::max())
        throw EInOutError("the picture is too large for a BMP file");

    QByteArray bytes(fileSize, '\0');
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    TByteWriter out(data);
    out.U16(0x4D42); // "BM"
    out.U32(quint32(fileSize));
    out.U32(0);
    out.U32(quint32(pixelOffset));
    out.U32(quint32(infoSize));
    out.U32(quint32(width));
    out.U32(quint32(height)); // positive: bottom-up
    out.U16(1);
    out.U16(quint16(BitsPerPixel));
    out.U32(withAlpha ? BiBitfields : BiRgb);
    out.U32(quint32(stride * height));
    out.Zeros(16); // resolution unset, all colours used and important
    if (withAlpha) {
        out.U32(0x00FF0000);
        out.U32(0x0000FF00);
        out.U32(0x000000FF);
        out.U32(0xFF000000);
        out.U32(LcsSrgb);
        out.Zeros(48); // end points and gamma, unused for sRGB
    }

    uchar* const pixels = data + pixelOffset;
    if (paletted) {
        const TPalettedImage quantized = QuantizeOpaque(Bitmap, colors);
        uchar* entry = data + FileHeaderSize + infoSize;
        for (const TColor32 c : quantized.Palette) {
            *entry++ = BlueOf(c);
            *entry++ = GreenOf(c);
            *entry++ = RedOf(c);
            *entry++ = 0;
        }
        for (int y = 0; y < height; ++y)
            PackIndexRow(quantized.Indices.data() + size_t(y) * size_t(width), width, BitsPerPixel,
                         pixels + (height - 1 - y) * stride);
    } else {
        for (int y = 0; y < height; ++y)
            PackDirectRow(Bitmap.ScanLine(y), width, BitsPerPixel, pixels + (height - 1 - y) * stride);
    }
    return bytes;
}

} // namespace ka
