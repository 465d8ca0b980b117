// Writing pictures, read back with Qt's decoders and the files' own headers.

#include "raster/KaImageFilesPrivate.h"

#include "common/KaErrors.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The files of these tests are named by their user.
constexpr auto UserFile = ka::TWriteTarget::wtUserFile;

// Two colours whose channels are multiples of 8, so that every depth from
// 1 to 32 bits holds them exactly; red and blue differ to catch swapped
// channels. Odd width for row padding and bit packing.
constexpr TColor32 ColourA = 0xFF102030;
constexpr TColor32 ColourB = 0xFFF8E0C8;

// The rule (x * 7 + y * 3) % 5 < 2 mixes both colours irregularly over the 13 x 3 picture.
TBitmap32 TwoColourPicture()
{
    TBitmap32 b(13, 3);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, (x * 7 + y * 3) % 5 < 2 ? ColourA : ColourB);
    return b;
}

// Reads Size bytes from Offset as an unsigned little-endian number, starting with the most
// significant byte at the end.
quint32 LittleEndian(const QByteArray& Bytes, int Offset, int Size)
{
    quint32 v = 0;
    for (int i = Size - 1; i >= 0; --i)
        v = (v << 8) | uchar(Bytes[Offset + i]);
    return v;
}

// Converting to ARGB32 makes every pixel a QRgb, which the tests compare directly with TColor32
// values.
QImage DecodeWithQt(const QByteArray& Bytes, const char* Format)
{
    return QImage::fromData(Bytes, Format).convertToFormat(QImage::Format_ARGB32);
}

class KaImageFilesWrite : public testing::Test {
protected:
    QString Path(const QString& Name) const { return FDir.filePath(Name); }
    static QByteArray ReadAll(const QString& FileName)
    {
        QFile f(FileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir FDir;
};

// The form of the file follows the pixels (raster/PngEncode.h); the option
// only says whether alpha is kept.
TEST_F(KaImageFilesWrite, PngOptionKeepsOrDropsAlpha)
{
    TBitmap32 picture = TwoColourPicture();
    picture.SetPixel(1, 1, 0x80102030);
    picture.SetPixel(2, 1, 0x00ABCDEF);
    for (const int option : {-1, 0, 24}) {
        SCOPED_TRACE(option);
        ka::SaveBitmap32(picture, Path(u"a.png"_s), TImageFormat::ifPng, option, UserFile);
        const QByteArray bytes = ReadAll(Path(u"a.png"_s));
        // Bytes 12 to 15 are the first chunk's type, after the 8-byte signature and the 4-byte
        // length.
        ASSERT_EQ(bytes.mid(12, 4), "IHDR");
        const QImage back = DecodeWithQt(bytes, "PNG");
        ASSERT_EQ(back.size(), QSize(13, 3));
        // Option -1 keeps alpha, while 0 and 24 drop it, so those read back as the same colours
        // with alpha 255.
        const bool alphaKept = option == -1;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x)
                EXPECT_EQ(back.pixel(x, y), alphaKept ? picture.Pixel(x, y) : picture.Pixel(x, y) | 0xFF000000);
    }
}

TEST_F(KaImageFilesWrite, BmpHasTheChosenDepthAndItsColours)
{
    TBitmap32 picture = TwoColourPicture();
    picture.SetPixel(0, 0, 0x80102030); // alpha survives only at 32 bits
    const struct {
        int Option;
        int Bits;
    } cases[] = {{1, 1}, {4, 4}, {8, 8}, {16, 16}, {24, 24}, {32, 32}, {0, 32}, {2, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Option);
        const QString file = Path(u"a.bmp"_s);
        ka::SaveBitmap32(picture, file, TImageFormat::ifBmp, c.Option, UserFile);
        const QByteArray bytes = ReadAll(file);
        ASSERT_TRUE(bytes.startsWith("BM"));
        // The file size stands at byte 2 of the file header, and the bit count at byte 28 (14
        // bytes of file header plus 14 into the info header).
        EXPECT_EQ(LittleEndian(bytes, 2, 4), quint32(bytes.size()));
        EXPECT_EQ(LittleEndian(bytes, 28, 2), quint32(c.Bits));
        const QImage back = DecodeWithQt(bytes, "BMP");
        ASSERT_EQ(back.size(), QSize(13, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x)
                EXPECT_EQ(back.pixel(x, y), c.Bits == 32 ? picture.Pixel(x, y) : picture.Pixel(x, y) | 0xFF000000)
                    << x << ',' << y;

        bool hasAlpha = false;
        int bitsPerPixel = 0;
        // LoadImage32 reports the depth that was written, and alpha only for the 32-bit file.
        EXPECT_FALSE(ka::LoadImage32(file, hasAlpha, bitsPerPixel).Empty());
        EXPECT_EQ(bitsPerPixel, c.Bits);
        EXPECT_EQ(hasAlpha, c.Bits == 32);
    }
}

TEST_F(KaImageFilesWrite, SixteenBitBmpIsFiveFiveFive)
{
    TBitmap32 picture(1, 1, 0xFFFF0000);
    const QByteArray bytes = ka::EncodeBmp(picture, 16);
    const quint32 offset = LittleEndian(bytes, 10, 4);
    EXPECT_EQ(LittleEndian(bytes, 30, 4), 0u); // BI_RGB
    // Pure red in five bits per channel is 31 shifted past green and blue: 31 << 10 = 0x7C00.
    EXPECT_EQ(LittleEndian(bytes, int(offset), 2), 0x7C00u);
}

// The components of a JPEG's frame header: their count, and the
// sampling factors of the first (luma): 0x11 full resolution, 0x22 chroma
// halved both ways.
struct TJpegFrame {
    int Components = 0;
    int LumaSampling = 0;
};

TJpegFrame JpegFrameOf(const QByteArray& Bytes)
{
    // Looks only for the baseline frame marker. Without it the result is all zeros.
    const qsizetype sof = Bytes.indexOf("\xFF\xC0");
    if (sof < 0)
        return {};
    // After the marker come the length (2 bytes), precision (1), height (2) and width (2), so the
    // count sits at byte 9 and the first component's id at 10 and its sampling at 11.
    return {Bytes[sof + 9], uchar(Bytes[sof + 11])};
}

TEST_F(KaImageFilesWrite, JpegQualityFromOptionAndChromaByQuality)
{
    TBitmap32 picture(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.SetPixel(x, y, ka::Color32(uchar(x * 4), uchar(y * 5), uchar((x * y) & 0xFF), uchar(x)));
    const struct {
        int Option;
        int LumaSampling;
    } cases[] = {{1, 0x22}, {8, 0x22}, {9, 0x11}, {10, 0x11}};
    qint64 lastSize = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Option);
        const QString file = Path(u"a.jpg"_s);
        ka::SaveBitmap32(picture, file, TImageFormat::ifJpg, c.Option, UserFile);
        const QByteArray bytes = ReadAll(file);
        EXPECT_GT(bytes.size(), lastSize);
        lastSize = bytes.size();
        const TJpegFrame frame = JpegFrameOf(bytes);
        EXPECT_EQ(frame.Components, 3);
        EXPECT_EQ(frame.LumaSampling, c.LumaSampling);
        const QImage back = DecodeWithQt(bytes, "JPEG");
        EXPECT_EQ(back.size(), QSize(64, 48));
        // The picture's alpha runs from 0 with x, but a JPEG holds no alpha, so the first pixel
        // reads back opaque.
        EXPECT_EQ(qAlpha(back.pixel(0, 0)), 255);
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(ka::EncodeJpeg(picture, 75, buffer));
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    // An empty bitmap makes EncodeJpeg return false.
    EXPECT_FALSE(ka::EncodeJpeg(TBitmap32(), 75, buffer));
}

TEST_F(KaImageFilesWrite, GreyJpegHasOneComponent)
{
    TBitmap32 picture(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.SetPixel(x, y, ka::Color32(uchar(x * 6), uchar(x * 6), uchar(x * 6), uchar(y * 8)));
    ka::SaveBitmap32(picture, Path(u"g.jpg"_s), TImageFormat::ifJpg, 9, UserFile);
    const QByteArray bytes = ReadAll(Path(u"g.jpg"_s));
    EXPECT_EQ(JpegFrameOf(bytes).Components, 1);
    const QImage back = DecodeWithQt(bytes, "JPEG");
    ASSERT_EQ(back.size(), QSize(40, 30));
    EXPECT_NEAR(qGray(back.pixel(30, 10)), 180, 3);

    picture.SetPixel(5, 5, 0xFF102030); // one coloured pixel: three components
    ka::SaveBitmap32(picture, Path(u"c.jpg"_s), TImageFormat::ifJpg, 9, UserFile);
    EXPECT_EQ(JpegFrameOf(ReadAll(Path(u"c.jpg"_s))).Components, 3);
}

// The colour table and the graphic control extension, read from the bytes.
struct TGifLayout {
    QList<QRgb> Palette;
    int TransparentIndex = -1; // -1: no graphic control extension
};

TGifLayout ParseGif(const QByteArray& Bytes)
{
    TGifLayout layout;
    // Byte 10 is the logical screen descriptor's packed field, after the 6-byte signature and the
    // two 2-byte sizes.
    const uchar packed = uchar(Bytes[10]);
    EXPECT_TRUE(packed & 0x80); // global colour table
    // The low three bits N give 2 << N entries, that is 2 to the power N + 1: 1 gives 4 entries.
    const int entries = 2 << (packed & 7);
    for (int i = 0; i < entries; ++i) {
        const int at = 13 + 3 * i;
        layout.Palette.append(qRgb(uchar(Bytes[at]), uchar(Bytes[at + 1]), uchar(Bytes[at + 2])));
    }
    // The search starts after the colour table, so palette bytes can never be mistaken for the
    // extension's introducer.
    const qsizetype extension = Bytes.indexOf("\x21\xF9", 13 + 3 * entries);
    if (extension >= 0) {
        EXPECT_EQ(Bytes[extension + 2], 4);
        EXPECT_TRUE(Bytes[extension + 3] & 1); // transparency flag
        // After the introducer come the block size (4) at +2, the flags at +3 and the 2-byte
        // delay, so the index is at +6.
        layout.TransparentIndex = uchar(Bytes[extension + 6]);
    }
    return layout;
}

TEST_F(KaImageFilesWrite, GifWithoutTransparentPixelsHasNoControlExtension)
{
    TBitmap32 picture = TwoColourPicture();
    // Only this one pixel is partly transparent, and the file comes back with every pixel opaque
    // and no control extension.
    picture.SetPixel(3, 0, 0x20102030); // alpha 32: not below the limit
    ka::SaveBitmap32(picture, Path(u"a.gif"_s), TImageFormat::ifGif, 0, UserFile);
    const QByteArray bytes = ReadAll(Path(u"a.gif"_s));
    EXPECT_TRUE(bytes.startsWith("GIF8"));
    EXPECT_FALSE(bytes.contains("\x21\xF9"));
    const QImage back = DecodeWithQt(bytes, "GIF");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ(back.pixel(x, y), picture.Pixel(x, y) | 0xFF000000);
}

TEST_F(KaImageFilesWrite, GifMarksPixelsBelowTheAlphaLimitWithTheFirstUnusedIndex)
{
    TBitmap32 picture = TwoColourPicture();
    // Transparent pixels keep colour A: both palette entries stay in use, so
    // the first unused index is 2.
    picture.SetPixel(0, 0, ColourA & 0x00FFFFFF);
    // Alpha 0 and alpha 31 are both below the limit of 32 passed to MakeGif, so both pixels become
    // transparent.
    picture.SetPixel(5, 2, (ColourA & 0x00FFFFFF) | 0x1F000000);
    const QByteArray bytes = ka::MakeGif(picture, 32, 0xFFFFFFFF);
    const TGifLayout layout = ParseGif(bytes);
    ASSERT_EQ(layout.TransparentIndex, 2);
    EXPECT_EQ(layout.Palette[2], qRgb(255, 255, 255));

    const QImage back = DecodeWithQt(bytes, "GIF");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x) {
            const bool transparent = (x == 0 && y == 0) || (x == 5 && y == 2);
            if (transparent) {
                EXPECT_EQ(qAlpha(back.pixel(x, y)), 0);
            } else {
                EXPECT_EQ(back.pixel(x, y), picture.Pixel(x, y));
            }
        }
}

TEST(KaImageFilesGif, TransparentIndexIsFirstUnusedElseLeastUsed)
{
    // Use counts for all 256 palette indexes, every one at 3 to begin with.
    std::array<qint64, 256> uses{};
    uses.fill(3);
    uses[7] = 0;
    uses[9] = 0;
    // Indexes 7 and 9 are both unused, and the lower one wins.
    EXPECT_EQ(ka::ChooseTransparentIndex(uses), 7);
    uses[7] = uses[9] = 1;
    uses[200] = 1;
    // With no unused index, the least used one is taken, and of the three tied at 1 the lowest
    // wins. Once 7 is at 2, index 9 is the lowest of those left at 1.
    EXPECT_EQ(ka::ChooseTransparentIndex(uses), 7);
    uses[7] = 2;
    EXPECT_EQ(ka::ChooseTransparentIndex(uses), 9);
}

TEST_F(KaImageFilesWrite, FailedSaveKeepsTheEarlierFile)
{
    const QString file = Path(u"keep.gif"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    // GIF stores width and height in 16 bits, so 65535 is the widest it can hold.
    const TBitmap32 tooWideForGif(65536, 1, 0xFF000000);
    EXPECT_THROW(ka::SaveBitmap32(tooWideForGif, file, TImageFormat::ifGif, 0, UserFile), EInOutError);
    EXPECT_THROW(ka::SaveBitmap32(TBitmap32(), file, TImageFormat::ifPng, -1, UserFile), EInOutError);
    EXPECT_EQ(ReadAll(file), "earlier");
    // Only the earlier file is in the folder, so the failed saves leave no partial or temporary
    // file behind.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{u"keep.gif"_s});

    EXPECT_THROW(
        ka::SaveBitmap32(TwoColourPicture(), Path(u"no/such/folder/a.png"_s), TImageFormat::ifPng, -1, UserFile),
        EInOutError);
}

TEST_F(KaImageFilesWrite, FormatsWithoutWriterWriteNothing)
{
    // None of these formats throws on saving, and none creates the file.
    for (const TImageFormat format : {TImageFormat::ifUnknown, TImageFormat::ifTiff, TImageFormat::ifEmf,
                                      TImageFormat::ifWmf, TImageFormat::ifIco}) {
        ka::SaveBitmap32(TwoColourPicture(), Path(u"a.x"_s), format, 0, UserFile);
        EXPECT_FALSE(QFile::exists(Path(u"a.x"_s)));
    }
}

} // namespace
