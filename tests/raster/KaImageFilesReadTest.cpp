// Decoding picture files: what the file tells about itself, damaged and
// hostile files, the pixel limit and metafiles.

#include "raster/KaImageFilesPrivate.h"

#include "EmfSamples.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Builds the test picture in ARGB32 with channels derived from x and y. Columns 0 to 3 are fully
// transparent and the rest opaque, then it is converted to the asked format, which drops alpha for
// formats without it.
QImage Gradient(QImage::Format Format, int Width = 48, int Height = 32)
{
    QImage image(Width, Height, QImage::Format_ARGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, qRgba(x * 5, y * 7, (x * y) & 0xFF, x < 4 ? 0 : 255));
    return image.convertToFormat(Format);
}

// Encodes with Qt's own writer for the named format, into memory rather than a file.
QByteArray Encoded(const QImage& Image, const char* Format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Image.save(&buffer, Format));
    return bytes;
}

// A picture with a transparent palette entry.
QByteArray TransparentGif()
{
    // The gradient's first four columns have alpha 0. With 32 as the alpha limit they end up in
    // the transparent palette entry.
    TBitmap32 picture = TBitmap32::FromImage(Gradient(QImage::Format_ARGB32));
    return ka::MakeGif(picture, 32, 0xFFFFFFFF);
}

// Writes the four bytes of V, most significant first, as PNG needs.
void AppendBigEndian(QByteArray& Bytes, quint32 V)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        Bytes.append(char(V >> shift));
}

void AppendPngChunk(QByteArray& Png, const QByteArray& TypeAndData)
{
    // A PNG chunk's length counts only its data, not the four type letters that lead TypeAndData,
    // hence the - 4.
    AppendBigEndian(Png, quint32(TypeAndData.size() - 4));
    Png += TypeAndData;
    // The CRC covers type and data together, so the chunk passes libpng's check and only its
    // content is under test.
    AppendBigEndian(Png, quint32(crc32(0, reinterpret_cast<const Bytef*>(TypeAndData.constData()),
                                       uInt(TypeAndData.size()))));
}

// A PNG that declares its size and holds no pixels at all.
QByteArray PngHeaderOnly(quint32 Width, quint32 Height)
{
    QByteArray ihdr("IHDR");
    AppendBigEndian(ihdr, Width);
    AppendBigEndian(ihdr, Height);
    ihdr.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    AppendPngChunk(png, ihdr);
    // A zero-length pixel chunk: the file is well formed up to the pixels but has nothing to
    // decode.
    AppendPngChunk(png, "IDAT");
    AppendPngChunk(png, "IEND");
    return png;
}

// A bit-block transfer of a 2 x 2 picture of 32 bits per pixel: the fixed
// part (100 bytes), its bitmap header at 100 and its bits at 140.
struct TBitBlt {
    // 156 = 100 for the fixed part + 40 for the bitmap header + 16 for the bits.
    quint32 RecordSize = 156;
    quint32 BitsOffset = 140;
    // 2 x 2 pixels at 4 bytes each, that is two rows of 8 bytes.
    quint32 BitsSize = 16;
    QByteArray Record() const
    {
        const quint32 one = 0x3F800000; // 1.0f
        // Twenty-five words make the 100-byte fixed part. Its last four are the bitmap header's
        // offset (100) and size (40), then the bits' offset and size that the cases change.
        QByteArray r = LittleEndianWords({76, RecordSize, 0, 0, 1, 1, 0, 0, 2, 2, 0x00CC0020, 0, 0, one, 0, 0, one, 0,
                                          0, 0, 0, 100, 40, BitsOffset, BitsSize});
        // A 40-byte bitmap header for 2 x 2 pixels. Planes (1) and bit count (32) are two 16-bit
        // fields packed into one word, and 16 is the size of the bits.
        r += LittleEndianWords({40, 2, 2, 1 | (32 << 16), 0, 16, 0, 0, 0, 0});
        r += LittleEndianWords({0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF});
        // The record is cut to RecordSize, so a RecordSize below 156 really drops the tail bytes
        // rather than only claiming a smaller size.
        return r.left(RecordSize);
    }
};

class KaImageFilesRead : public testing::Test {
protected:
    // Writes into the fixture's temporary folder, replacing any file of that name, and returns the
    // full path.
    QString Write(const QString& Name, const QByteArray& Bytes) const
    {
        const QString file = FDir.filePath(Name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return file;
    }
    QTemporaryDir FDir;
};

TEST_F(KaImageFilesRead, AlphaAndBitsPerPixelDescribeTheFile)
{
    const struct {
        const char* Name;
        QByteArray Bytes;
        bool HasAlpha;
        int Bits;
    } cases[] = {
        {"transparent.gif", TransparentGif(), true, 8},
        {"rgb.bmp", Encoded(Gradient(QImage::Format_RGB32), "BMP"), false, 24},
        {"paletted.bmp", ka::EncodeBmp(TBitmap32::FromImage(Gradient(QImage::Format_RGB32)), 4), false, 4},
        {"rgba.png", Encoded(Gradient(QImage::Format_ARGB32), "PNG"), true, 32},
        {"rgb.png", Encoded(Gradient(QImage::Format_RGB32), "PNG"), false, 24},
        {"mono.png", Encoded(Gradient(QImage::Format_Mono), "PNG"), false, 1},
        {"grey.jpg", Encoded(Gradient(QImage::Format_Grayscale8), "JPEG"), false, 8},
        {"rgb.jpg", Encoded(Gradient(QImage::Format_RGB32), "JPEG"), false, 24},
        {"rgba.tif", Encoded(Gradient(QImage::Format_ARGB32), "TIFF"), true, 32},
        {"png-named.jpg", Encoded(Gradient(QImage::Format_ARGB32), "PNG"), true, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The file name never decides the format: the last case is a PNG under a .jpg name and
        // still reads as a 32-bit picture with alpha.
        const TLoadedImage loaded = ka::ReadImageFile(Write(QString::fromLatin1(c.Name), c.Bytes));
        ASSERT_EQ(loaded.Status, TImageLoadStatus::lsOk);
        EXPECT_EQ(loaded.Size, QSize(48, 32));
        EXPECT_EQ(loaded.Bitmap.Width(), 48);
        EXPECT_EQ(loaded.Bitmap.Height(), 32);
        EXPECT_EQ(loaded.HasAlpha, c.HasAlpha);
        EXPECT_EQ(loaded.BitsPerPixel, c.Bits);
        if (c.HasAlpha) {
            // Pixel (0,0) lies in the transparent columns of Gradient, and (10,10) in the opaque
            // part, so alpha must be read back from the file.
            EXPECT_EQ(ka::AlphaOf(loaded.Bitmap.Pixel(0, 0)), 0);
        }
        EXPECT_EQ(ka::AlphaOf(loaded.Bitmap.Pixel(10, 10)), 255);
    }
}

TEST_F(KaImageFilesRead, DamagedOrMissingFilesGiveAnEmptyBitmap)
{
    const struct {
        const char* Name;
        QByteArray Whole;
        TImageFormat Format; // what the content is, whatever the name says
    } files[] = {
        {"a.png", Encoded(Gradient(QImage::Format_RGB32, 300, 200), "PNG"), TImageFormat::ifPng},
        {"a.jpg", Encoded(Gradient(QImage::Format_RGB32, 300, 200), "JPEG"), TImageFormat::ifJpg},
        {"a.gif", ka::MakeGif(TBitmap32::FromImage(Gradient(QImage::Format_RGB32, 300, 200)), 32, 0xFFFFFFFF),
         TImageFormat::ifGif},
        {"a.png", Encoded(Gradient(QImage::Format_RGB32, 300, 200), "BMP"), TImageFormat::ifBmp},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        const QString name = QString::fromLatin1(f.Name);
        EXPECT_EQ(ka::ReadImageFile(Write(name, f.Whole)).Status, TImageLoadStatus::lsOk);
        // Cutting to 60 % ends the file inside the pixel data of a 300 x 200 picture. The header
        // is still whole, so the format is still known while the decoding fails.
        const TLoadedImage truncated = ka::ReadImageFile(Write(name, f.Whole.left(f.Whole.size() * 6 / 10)));
        EXPECT_EQ(truncated.Status, TImageLoadStatus::lsUnreadable);
        EXPECT_EQ(truncated.Format, f.Format);
        EXPECT_TRUE(truncated.Bitmap.Empty());
    }

    // 500 bytes of 'x' match no signature, and the empty file gives the decoder nothing at all.
    const QString garbage = Write(u"garbage.png"_s, QByteArray(500, 'x'));
    const QString empty = Write(u"empty.jpg"_s, {});
    EXPECT_EQ(ka::ReadImageFile(garbage).Format, TImageFormat::ifUnknown);
    EXPECT_EQ(ka::ReadImageFile(FDir.filePath(u"missing.png"_s)).Status, TImageLoadStatus::lsMissing);
    for (const QString& file : {garbage, empty, FDir.filePath(u"missing.png"_s)}) {
        // Starting values that differ from the failure values show that LoadImage32 overwrites
        // both on every failure.
        bool hasAlpha = true;
        int bits = 0;
        EXPECT_TRUE(ka::LoadImage32(file, hasAlpha, bits).Empty());
        EXPECT_FALSE(hasAlpha);
        EXPECT_EQ(bits, -1);
    }
}

TEST_F(KaImageFilesRead, PicturesAboveThePixelLimitAreRefusedFromTheirHeader)
{
    const struct {
        quint32 Width, Height;
        // 6000 x 5000 is 30,000,000 pixels and passes, while 6000 x 5001 is 30,006,000 and is
        // refused, so the limit lies between the two.
        TImageLoadStatus Status; // a header alone decodes to nothing
    } cases[] = {
        {40000, 40000, TImageLoadStatus::lsTooLarge},
        {6000, 5001, TImageLoadStatus::lsTooLarge},
        {6000, 5000, TImageLoadStatus::lsUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Height);
        const QString file = Write(u"big.png"_s, PngHeaderOnly(c.Width, c.Height));
        const TLoadedImage loaded = ka::ReadImageFile(file);
        EXPECT_EQ(loaded.Status, c.Status);
        EXPECT_EQ(loaded.Size, QSize(int(c.Width), int(c.Height)));
        EXPECT_TRUE(loaded.Bitmap.Empty());
        // The header alone is whole: it tells the size without any pixels.
        const TLoadedImage header = ka::ReadImageHeader(file);
        // For a size within the limit, the header reader succeeds where the full reader fails,
        // because it never needs the missing pixels.
        EXPECT_EQ(header.Status, c.Status == TImageLoadStatus::lsTooLarge ? c.Status : TImageLoadStatus::lsOk);
        EXPECT_EQ(header.Size, loaded.Size);
        EXPECT_EQ(header.Format, TImageFormat::ifPng);
        EXPECT_TRUE(header.Bitmap.Empty());
    }
}

// Other image plugins may be installed, but only the program's own formats
// are decoded: an icon or an SVG (plain, gzip-compressed, or with text in a
// filter that takes seconds to render) is not a picture to open. A PNG
// chunk before the pixels that claims more than the file holds, or more
// than any real text or profile needs, is refused before libpng allocates it.
TEST_F(KaImageFilesRead, OnlyTheProgramsFormatsAreDecoded)
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='2000' height='2000'>"
                           "<filter id='f'><feImage><text>" + QByteArray(1000, 'W') + "</text></feImage></filter>"
                           "<rect width='2000' height='2000' filter='url(#f)'/></svg>";
    // The signature (8 bytes) and the IHDR chunk (4 + 4 + 13 + 4 bytes) end at byte 33. Chunks
    // inserted there come before the pixels.
    QByteArray hugeText = PngHeaderOnly(4, 4);
    // The four bytes before tEXt are the chunk's length, claiming far more than the 1400 bytes
    // that follow.
    hugeText.insert(33, QByteArray("\x7F\xFF\xFF\xF0tEXt", 8) + QByteArray(1400, 'a'));
    QByteArray bigText = PngHeaderOnly(4, 4);
    {
        QByteArray chunk("tEXt");
        // 17 << 20 bytes, 17 MiB of text. Unlike hugeText, this chunk is whole with a true length
        // and CRC, so only its size can get it refused.
        chunk += QByteArray(17 << 20, 'a');
        QByteArray framed;
        AppendPngChunk(framed, chunk);
        bigText.insert(33, framed);
    }
    const struct {
        const char* Name;
        QByteArray Bytes;
        TImageFormat Format;
    } cases[] = {
        {"icon.ico", Encoded(Gradient(QImage::Format_ARGB32), "ICO"), TImageFormat::ifUnknown},
        {"a.svg", svg, TImageFormat::ifUnknown},
        {"a.svgz", qCompress(svg).mid(4), TImageFormat::ifUnknown},
        {"huge-text.png", hugeText, TImageFormat::ifPng},
        {"big-text.png", bigText, TImageFormat::ifPng},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Write(QString::fromLatin1(c.Name), c.Bytes);
        // The header reader must refuse the same files as the full reader, with the same format.
        for (const TLoadedImage& loaded : {ka::ReadImageFile(file), ka::ReadImageHeader(file)}) {
            EXPECT_EQ(loaded.Status, TImageLoadStatus::lsUnreadable);
            EXPECT_EQ(loaded.Format, c.Format);
        }
    }
}

// A FIFO blocked the opening for ever; a device never ends.
TEST_F(KaImageFilesRead, OnlyRegularFilesAreRead)
{
    const QString fifo = FDir.filePath(u"f.png"_s);
    // mkfifo makes a named pipe. Opening it for reading would wait for a writer that never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = FDir.filePath(u"z.png"_s);
    // A symbolic link to /dev/zero, which has a .png name but yields zeros without end.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, zero));
    // FDir.path() is the folder itself, a third kind of file that is not regular.
    for (const QString& file : {fifo, zero, FDir.path()}) {
        EXPECT_EQ(ka::ReadImageFile(file).Status, TImageLoadStatus::lsNotRegular) << file.toStdString();
        EXPECT_EQ(ka::ReadImageHeader(file).Status, TImageLoadStatus::lsNotRegular) << file.toStdString();
    }
}

TEST_F(KaImageFilesRead, EnhancedMetafileRendersThroughSvg)
{
    const TLoadedImage loaded = ka::ReadImageFile(Write(u"a.emf"_s, RectangleEmf(39, 29)));
    ASSERT_EQ(loaded.Status, TImageLoadStatus::lsOk);
    EXPECT_EQ(loaded.Size, QSize(39, 29));
    EXPECT_TRUE(loaded.HasAlpha);
    EXPECT_EQ(loaded.BitsPerPixel, 32);
    EXPECT_EQ(loaded.Bitmap.Pixel(15, 12), 0xFFFF0000u);
    EXPECT_EQ(ka::AlphaOf(loaded.Bitmap.Pixel(1, 1)), 0);
    const TLoadedImage header = ka::ReadImageHeader(Write(u"a.emf"_s, RectangleEmf(39, 29)));
    EXPECT_EQ(header.Status, TImageLoadStatus::lsOk);
    EXPECT_EQ(header.Size, QSize(39, 29));
    EXPECT_TRUE(header.Bitmap.Empty());

    // 100000 x 1000 is 100,000,000 pixels, over the limit that 6000 x 5001 already exceeds.
    EXPECT_EQ(ka::ReadImageFile(Write(u"big.emf"_s, RectangleEmf(100000, 1000))).Status, TImageLoadStatus::lsTooLarge);
}

// The converter trusts the sizes inside bitmap records: a record shorter
// than its fixed part, or a bitmap reaching past it, had it read memory it
// never wrote. Such metafiles are refused before conversion.
TEST_F(KaImageFilesRead, MetafileBitmapRecordsMustBeWhole)
{
    const struct {
        const char* What;
        TBitBlt Record;
        TImageLoadStatus Status;
    } cases[] = {
        {"whole", {}, TImageLoadStatus::lsOk},
        {"cut inside its fixed part", {60, 140, 16}, TImageLoadStatus::lsUnreadable},
        {"bits past the record", {156, 148, 16}, TImageLoadStatus::lsUnreadable},
        {"fewer bits than rows", {156, 140, 8}, TImageLoadStatus::lsUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Whatever the record, the file is still known as a metafile, so a refusal is reported as
        // unreadable and not as an unknown format.
        const TLoadedImage loaded = ka::ReadImageFile(Write(u"b.emf"_s, Emf(4, 4, c.Record.Record())));
        EXPECT_EQ(loaded.Status, c.Status);
        EXPECT_EQ(loaded.Format, TImageFormat::ifEmf);
    }
}

// Every cut and a run of random byte changes: no crash, and whatever is
// decoded stays within the limit.
TEST_F(KaImageFilesRead, HostileFilesNeverCrash)
{
    const QByteArray samples[] = {
        RectangleEmf(39, 29),
        Encoded(Gradient(QImage::Format_ARGB32, 20, 10), "PNG"),
        Encoded(Gradient(QImage::Format_RGB32, 20, 10), "JPEG"),
        Encoded(Gradient(QImage::Format_RGB32, 20, 10), "BMP"),
        Encoded(Gradient(QImage::Format_ARGB32, 20, 10), "TIFF"),
        Encoded(Gradient(QImage::Format_ARGB32, 20, 10), "ICO"),
        ka::MakeGif(TBitmap32(20, 10, 0x80FF0000), 255, 0xFFFFFFFF),
    };
    // A fixed seed, so every run changes the same bytes and a failure repeats.
    QRandomGenerator random(7);
    const auto check = [this](const QByteArray& Bytes) {
        const TLoadedImage loaded = ka::ReadImageFile(Write(u"hostile"_s, Bytes));
        // A status of ok and a non-empty bitmap must always go together, whatever the file holds.
        EXPECT_EQ(loaded.Status == TImageLoadStatus::lsOk, !loaded.Bitmap.Empty());
        EXPECT_LE(qint64(loaded.Bitmap.Width()) * loaded.Bitmap.Height(), ka::MaxImagePixels);
    };
    for (const QByteArray& sample : samples) {
        // Cuts every 4 bytes, starting with the empty file.
        for (qsizetype cut = 0; cut < sample.size(); cut += 4)
            check(sample.left(cut));
        for (int round = 0; round < 60; ++round) {
            QByteArray bytes = sample;
            // Each of the 60 rounds sets four random positions of a fresh copy to random byte
            // values.
            for (int i = 0; i < 4; ++i)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            check(bytes);
        }
    }
}

} // namespace
