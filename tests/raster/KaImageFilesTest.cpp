// Formats by name, fitting and thumbnails.

#include "raster/KaImageFiles.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Only the last extension of the last path part counts, in any letter case. "a.png.bak" ends in
// .bak, "dir.png/file" has no extension in its file name, and a bare "png" or a trailing dot has
// none at all.
TEST(KaImageFiles, FormatOfNameGoesByExtensionInAnyCase)
{
    const struct {
        QString Name;
        TImageFormat Format;
    } cases[] = {
        {u"a.bmp"_s, TImageFormat::ifBmp},      {u"a.PNG"_s, TImageFormat::ifPng},
        {u"a.jpg"_s, TImageFormat::ifJpg},      {u"a.jpe"_s, TImageFormat::ifJpg},
        {u"photo.JPEG"_s, TImageFormat::ifJpg}, {u"a.gif"_s, TImageFormat::ifGif},
        {u"a.emf"_s, TImageFormat::ifEmf},      {u"a.tif"_s, TImageFormat::ifTiff},
        {u"a.TIFF"_s, TImageFormat::ifTiff},    {u"a.ico"_s, TImageFormat::ifUnknown},
        {u"a.wmf"_s, TImageFormat::ifUnknown},  {u"png"_s, TImageFormat::ifUnknown},
        {u"a.png.bak"_s, TImageFormat::ifUnknown}, {u"dir.png/file"_s, TImageFormat::ifUnknown},
        {u"a."_s, TImageFormat::ifUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ka::ImageFormatOf(c.Name), c.Format) << c.Name.toStdString();

    // Indexed by the enum's numeric value 0 to 8. The fifth entry has no extension.
    const QString extensions[] = {u"bmp"_s, u"png"_s, u"jpg"_s, u"gif"_s, {}, u"wmf"_s, u"emf"_s, u"tiff"_s, u"ico"_s};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ka::FormatExtension(TImageFormat(i)), extensions[i]);
}

// The box scale is the smaller of BoxW/SrcW and BoxH/SrcH, capped at 1. For 800 x 600 in 120 x 100
// it is min(0.15, 0.167) = 0.15, giving 120 x 90. A side that would round to 0, such as the width
// of 1 x 5000 scaled by 0.02, or both sides in a 0 x 0 box, stays 1.
TEST(KaImageFiles, FitSizeShrinksKeepingAspectAndNeverEnlarges)
{
    const struct {
        int SrcW, SrcH, BoxW, BoxH;
        QSize Fitted;
    } cases[] = {
        {800, 600, 120, 100, {120, 90}},
        {50, 40, 120, 100, {50, 40}},
        {1, 5000, 100, 100, {1, 100}},
        {5000, 1, 100, 100, {100, 1}},
        {200, 100, 100, 50, {100, 50}}, // same aspect
        {4, 5, 2, 10, {2, 2}},          // 2.5 rounds to the even 2
        {100, 100, 0, 0, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ka::FitSize(c.SrcW, c.SrcH, c.BoxW, c.BoxH), c.Fitted) << c.SrcW << 'x' << c.SrcH;
}

// A source that already fits is copied pixel for pixel. 40 x 20 in 10 x 10 scales by 0.25 to 10 x
// 5. An empty source gives an empty result and still counts as success.
TEST(KaImageFiles, FitBitmapCopiesWhatFitsAndShrinksTheRest)
{
    TBitmap32 src(40, 20);
    for (int x = 0; x < 40; ++x)
        src.SetPixel(x, 7, 0xFF000000 | TColor32(x));
    TBitmap32 dst;
    EXPECT_TRUE(ka::FitBitmap(src, dst, 40, 20));
    ASSERT_EQ(dst.Width(), 40);
    EXPECT_TRUE(std::equal(src.Bits(), src.Bits() + 40 * 20, dst.Bits()));
    EXPECT_TRUE(ka::FitBitmap(src, dst, 10, 10));
    EXPECT_EQ(QSize(dst.Width(), dst.Height()), QSize(10, 5));
    EXPECT_TRUE(ka::FitBitmap(TBitmap32(), dst, 10, 10));
    EXPECT_TRUE(dst.Empty());
}

class KaImageFilesThumbnail : public testing::Test {
protected:
    // A 640 x 480 picture with red rising from left to right and green from top to bottom. Its
    // first 64 columns are fully transparent. It is saved under Name, whose extension picks Qt's
    // writer.
    QString SavedPicture(const QString& Name, QImage::Format Format)
    {
        QImage image(640, 480, QImage::Format_ARGB32);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                image.setPixel(x, y, qRgba(x * 255 / 639, y * 255 / 479, 128, x < 64 ? 0 : 255));
        const QString file = FDir.filePath(Name);
        EXPECT_TRUE(image.convertToFormat(Format).save(file));
        return file;
    }
    QTemporaryDir FDir;
};

// The fifth argument chooses the exact path (true) or the fast one (false). Either way width and
// height receive the picture's own size, and 640 x 480 fits 100 x 100 as 100 x 75.
TEST_F(KaImageFilesThumbnail, FastAndExactPathsAgree)
{
    const QString file = SavedPicture(u"a.jpg"_s, QImage::Format_RGB32);
    TBitmap32 exact, fast;
    int width = 0, height = 0;
    ASSERT_TRUE(ka::LoadThumbnail(file, exact, 100, 100, true, width, height));
    EXPECT_EQ(QSize(width, height), QSize(640, 480));
    width = height = 0;
    ASSERT_TRUE(ka::LoadThumbnail(file, fast, 100, 100, false, width, height));
    EXPECT_EQ(QSize(width, height), QSize(640, 480));
    ASSERT_EQ(QSize(exact.Width(), exact.Height()), QSize(100, 75));
    ASSERT_EQ(QSize(fast.Width(), fast.Height()), QSize(100, 75));
    // Every seventh pixel both ways is compared, allowing 12 levels of red and green between the
    // two paths.
    for (int y = 0; y < 75; y += 7)
        for (int x = 0; x < 100; x += 7) {
            const TColor32 a = exact.Pixel(x, y), b = fast.Pixel(x, y);
            EXPECT_LE(std::abs(ka::RedOf(a) - ka::RedOf(b)), 12) << x << ',' << y;
            EXPECT_LE(std::abs(ka::GreenOf(a) - ka::GreenOf(b)), 12) << x << ',' << y;
        }
}

TEST_F(KaImageFilesThumbnail, FastPathPutsWhiteUnderTransparentPixels)
{
    const QString file = SavedPicture(u"a.png"_s, QImage::Format_ARGB32);
    TBitmap32 thumb;
    int width = 0, height = 0;
    ASSERT_TRUE(ka::LoadThumbnail(file, thumb, 64, 64, false, width, height));
    // The transparent strip covers the thumbnail's left tenth. There the fast path gives alpha 0
    // over white colour channels.
    EXPECT_EQ(thumb.Pixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(ka::AlphaOf(thumb.Pixel(40, 20)), 255);
}

TEST_F(KaImageFilesThumbnail, UnreadableFileGivesOpaqueWhiteBoxAndFalse)
{
    const QString missing = FDir.filePath(u"missing.png"_s);
    for (const bool exact : {true, false}) {
        TBitmap32 thumb(3, 3, 0);
        // Start values of -5 and a 3 x 3 transparent bitmap show that a failure resets the size to
        // 0 x 0 and remakes the bitmap at the box size.
        int width = -5, height = -5;
        EXPECT_FALSE(ka::LoadThumbnail(missing, thumb, 120, 100, exact, width, height));
        EXPECT_EQ(QSize(width, height), QSize(0, 0));
        ASSERT_EQ(QSize(thumb.Width(), thumb.Height()), QSize(120, 100));
        // Opaque white; the exact path writes the missing file's name in grey near the top.
        EXPECT_TRUE(std::all_of(thumb.Bits(), thumb.Bits() + 120 * 100, [](TColor32 c) { return ka::AlphaOf(c) == 255; }));
        // Rows 10 to 29 hold something other than white only on the exact path, and rows 60 to 99
        // are white on both.
        EXPECT_EQ(std::any_of(thumb.ScanLine(10), thumb.ScanLine(30), [](TColor32 c) { return c != 0xFFFFFFFF; }),
                  exact);
        EXPECT_TRUE(std::all_of(thumb.ScanLine(60), thumb.ScanLine(100), [](TColor32 c) { return c == 0xFFFFFFFF; }));
    }
}

} // namespace
