// Decoding picture files: what the file tells about itself, damaged and
// hostile files, the pixel limit and metafiles.

#include "raster/KaImageFilesPrivate.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

QImage Gradient(QImage::Format Format, int Width = 48, int Height = 32)
{
    QImage image(Width, Height, QImage::Format_ARGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, qRgba(x * 5, y * 7, (x * y) & 0xFF, x < 4 ? 0 : 255));
    return image.convertToFormat(Format);
}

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
    TBitmap32 picture = TBitmap32::FromImage(Gradient(QImage::Format_ARGB32));
    return ka::MakeGif(picture, 32, 0xFFFFFFFF);
}

void AppendBigEndian(QByteArray& Bytes, quint32 V)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        Bytes.append(char(V >> shift));
}

void AppendLittleEndian(QByteArray& Bytes, quint32 V)
{
    for (int shift = 0; shift <= 24; shift += 8)
        Bytes.append(char(V >> shift));
}

void AppendPngChunk(QByteArray& Png, const QByteArray& TypeAndData)
{
    AppendBigEndian(Png, quint32(TypeAndData.size() - 4));
    Png += TypeAndData;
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
    AppendPngChunk(png, "IDAT");
    AppendPngChunk(png, "IEND");
    return png;
}

// An EMF of Right x Bottom device pixels with one red rectangle.
QByteArray RectangleEmf(quint32 Right, quint32 Bottom)
{
    QByteArray emf;
    const auto put = [&emf](std::initializer_list<quint32> Values) {
        for (const quint32 v : Values)
            AppendLittleEndian(emf, v);
    };
    put({1, 88, 0, 0, Right, Bottom, 0, 0, Right * 26, Bottom * 26}); // header, bounds, frame
    put({0x464D4520, 0x10000, 0, 5, 2, 0, 0, 0, 1024, 768, 270, 203});
    put({39, 24, 1, 0, 0x000000FF, 0});  // solid red brush
    put({37, 12, 1});                     // select it
    put({43, 24, 5, 5, 30, 20});          // rectangle
    put({14, 20, 0, 16, 20});             // end of file
    const quint32 size = quint32(emf.size());
    std::memcpy(emf.data() + 48, &size, 4);
    return emf;
}

class KaImageFilesRead : public testing::Test {
protected:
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
        {"icon.ico", Encoded(Gradient(QImage::Format_ARGB32), "ICO"), true, 32},
        {"png-named.jpg", Encoded(Gradient(QImage::Format_ARGB32), "PNG"), true, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLoadedImage loaded = ka::ReadImageFile(Write(QString::fromLatin1(c.Name), c.Bytes));
        ASSERT_EQ(loaded.Status, TImageLoadStatus::lsOk);
        EXPECT_EQ(loaded.Size, QSize(48, 32));
        EXPECT_EQ(loaded.Bitmap.Width(), 48);
        EXPECT_EQ(loaded.Bitmap.Height(), 32);
        EXPECT_EQ(loaded.HasAlpha, c.HasAlpha);
        EXPECT_EQ(loaded.BitsPerPixel, c.Bits);
        if (c.HasAlpha) {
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
    } files[] = {
        {"a.png", Encoded(Gradient(QImage::Format_RGB32, 300, 200), "PNG")},
        {"a.jpg", Encoded(Gradient(QImage::Format_RGB32, 300, 200), "JPEG")},
        {"a.gif", ka::MakeGif(TBitmap32::FromImage(Gradient(QImage::Format_RGB32, 300, 200)), 32, 0xFFFFFFFF)},
        {"a.bmp", Encoded(Gradient(QImage::Format_RGB32, 300, 200), "BMP")},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        const QString name = QString::fromLatin1(f.Name);
        EXPECT_EQ(ka::ReadImageFile(Write(name, f.Whole)).Status, TImageLoadStatus::lsOk);
        const TLoadedImage truncated = ka::ReadImageFile(Write(name, f.Whole.left(f.Whole.size() * 6 / 10)));
        EXPECT_EQ(truncated.Status, TImageLoadStatus::lsUnreadable);
        EXPECT_TRUE(truncated.Bitmap.Empty());
    }

    const QString garbage = Write(u"garbage.png"_s, QByteArray(500, 'x'));
    const QString empty = Write(u"empty.jpg"_s, {});
    for (const QString& file : {garbage, empty, FDir.filePath(u"missing.png"_s)}) {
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

    EXPECT_EQ(ka::ReadImageFile(Write(u"big.emf"_s, RectangleEmf(100000, 1000))).Status, TImageLoadStatus::lsTooLarge);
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
    QRandomGenerator random(7);
    const auto check = [this](const QByteArray& Bytes) {
        const TLoadedImage loaded = ka::ReadImageFile(Write(u"hostile"_s, Bytes));
        EXPECT_EQ(loaded.Status == TImageLoadStatus::lsOk, !loaded.Bitmap.Empty());
        EXPECT_LE(qint64(loaded.Bitmap.Width()) * loaded.Bitmap.Height(), ka::MaxImagePixels);
    };
    for (const QByteArray& sample : samples) {
        for (qsizetype cut = 0; cut < sample.size(); cut += 4)
            check(sample.left(cut));
        for (int round = 0; round < 60; ++round) {
            QByteArray bytes = sample;
            for (int i = 0; i < 4; ++i)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            check(bytes);
        }
    }
}

} // namespace
