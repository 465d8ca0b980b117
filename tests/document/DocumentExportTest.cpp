// Exporting the original image, the JPEG size estimate, and finding the
// document file beside a picture, older names included.

#include "document/DocumentFile.h"
#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"

#include "raster/KaImageFiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives empty bytes for a file that cannot be opened, so a missing file compares as empty.
QByteArray FileBytes(const QString& FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

void WriteBytes(const QString& FileName, const QByteArray& Bytes)
{
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_EQ(File.write(Bytes), Bytes.size());
}

// The format of a file by its content, as Qt names it.
QByteArray ContentFormat(const QString& FileName)
{
    // QImageReader::imageFormat inspects the content, not the extension, and gives names such as
    // "png" or "jpeg", or an empty array if the content is unknown.
    return QImageReader::imageFormat(FileName);
}

class DocumentExportTest : public testing::Test {
protected:
    // Each test gets its own directory, which is removed with the fixture.
    QTemporaryDir FDir;

    QString Path(const QString& Name) const { return FDir.filePath(Name); }

    static std::unique_ptr<TImageDraw> Open(TDocumentSource Source)
    {
        auto Doc = std::make_unique<TImageDraw>(std::move(Source));
        Doc->InitBitmap();
        Doc->Draw();
        return Doc;
    }

    // Opened from a picture file, with the working picture then painted
    // over so that it differs from the original.
    std::unique_ptr<TImageDraw> OpenAndPaint(const QString& FileName)
    {
        TDocumentSource Source;
        Source.ImageFile = FileName;
        // The source carries both the file name and its decoded pixels. The export tests expect
        // the latter as OriBmp.
        Source.Picture = ka::ReadImageFile(FileName).Bitmap;
        auto Doc = Open(std::move(Source));
        // The working picture is made a flat red, so an export that took it instead of the
        // original would show that red.
        Doc->SrcBmp().Clear(ka::Color32(200, 10, 10));
        Doc->Draw();
        return Doc;
    }
};

} // namespace

TEST_F(DocumentExportTest, TheFilterIndexFollowsTheOriginalFilesContent)
{
    const TBitmap32 Picture = test::Gradient(8, 6);
    const struct {
        const char* Name;
        TImageFormat Written;
        int FilterIndex;
    } Cases[] = {
        {"a.jpg", TImageFormat::ifJpg, 1},
        {"a.png", TImageFormat::ifPng, 2},
        {"a.gif", TImageFormat::ifGif, 3},
        {"a.bmp", TImageFormat::ifBmp, 4},
        // A renamed file keeps its true format.
        {"jpeg-inside.png", TImageFormat::ifJpg, 1},
        {"png-inside.jpg", TImageFormat::ifPng, 2},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString File = Path(QString::fromLatin1(Case.Name));
        // Each picture is first written under its format's own extension, then renamed to the
        // case's name, so name and content can disagree.
        const QString Written = Path(u"written."_s + ka::FormatExtension(Case.Written));
        ka::SaveBitmap32(Picture, Written, Case.Written, 24, ka::TWriteTarget::wtUserFile);
        // QFile::rename fails if the target exists, so any file left by an earlier run is removed
        // first.
        QFile::remove(File);
        ASSERT_TRUE(QFile::rename(Written, File));
        // The index follows the content: JPEG 1, PNG 2, GIF 3, BMP 4.
        EXPECT_EQ(OpenAndPaint(File)->ExportGetFilterIndex(), Case.FilterIndex);
    }
    // A document without a picture file gets index 1.
    EXPECT_EQ(Open(test::NewPicture(4, 4))->ExportGetFilterIndex(), 1);
}

TEST_F(DocumentExportTest, TheOriginalImageIsWrittenNotTheWorkingPicture)
{
    const QString Original = Path(u"photo.png"_s);
    ka::SaveBitmap32(test::Gradient(12, 9), Original, TImageFormat::ifPng, 0, ka::TWriteTarget::wtUserFile);
    auto Doc = OpenAndPaint(Original);
    ASSERT_FALSE(test::SamePixels(Doc->SrcBmp(), Doc->OriBmp()));

    const struct {
        const char* Name;
        QByteArray Format;
        bool SameBytes;
        bool ExactPixels;
    } Cases[] = {
        {"copy.png", "png", true, true},
        {"copy.bmp", "bmp", false, true},
        {"copy.jpg", "jpeg", false, false},
        {"copy.jpeg", "jpeg", false, false},
        {"copy.gif", "gif", false, false},
        {"copy.tif", "gif", false, false},
    };
    // Only the PNG target matches the original file byte for byte. BMP keeps exact pixels. JPEG
    // and GIF are checked only for size and distance from the red. A .tif name gets GIF content.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString Target = Path(QString::fromLatin1(Case.Name));
        Doc->ExportOriBmpAs(Target);
        EXPECT_EQ(ContentFormat(Target), Case.Format);
        EXPECT_EQ(FileBytes(Target) == FileBytes(Original), Case.SameBytes);
        const TBitmap32 Back = ka::ReadImageFile(Target).Bitmap;
        ASSERT_EQ(Back.Width(), 12);
        ASSERT_EQ(Back.Height(), 9);
        if (Case.ExactPixels) {
            EXPECT_TRUE(test::SamePixels(Back, Doc->OriBmp()));
        }
        // Far from the working picture's flat red in every case.
        EXPECT_NE(Back.Pixel(11, 8), Doc->SrcBmp().Pixel(11, 8));
    }
}

TEST_F(DocumentExportTest, APictureWithoutFileExportsItsOriginalPixels)
{
    auto Doc = Open(test::NewPicture(5, 4));
    // A document without a file still has an original. Export writes those pixels even after the
    // working picture turned blue.
    const TBitmap32 Original = Doc->OriBmp();
    Doc->SrcBmp().Clear(ka::Color32(0, 0, 255));
    const QString Target = Path(u"new.png"_s);
    Doc->ExportOriBmpAs(Target);
    EXPECT_TRUE(test::SamePixels(ka::ReadImageFile(Target).Bitmap, Original));
}

TEST_F(DocumentExportTest, JpegSizeGrowsWithQualityAndNothingIsWritten)
{
    TDocumentSource Source;
    Source.Picture = test::Gradient(64, 64);
    // A clipboard source with no file name, so no file can be written beside one.
    Source.FromClipboard = true;
    auto Doc = Open(std::move(Source));
    // Estimates at quality 10, 50 and 100 must rise strictly, while the empty directory shows
    // nothing was written.
    const qint64 Low = Doc->CalcJpgFileSize(10);
    const qint64 Middle = Doc->CalcJpgFileSize(50);
    const qint64 High = Doc->CalcJpgFileSize(100);
    EXPECT_GT(Low, 0);
    EXPECT_LT(Low, Middle);
    EXPECT_LT(Middle, High);
    EXPECT_TRUE(QDir(FDir.path()).isEmpty());
}

TEST_F(DocumentExportTest, OlderDocumentNamesAreBroughtForwardWithoutOverwriting)
{
    const struct {
        const char* Name;
        const char* Picture;
        QStringList Present; // each file holds its own name
        const char* Found;   // empty: none
        QStringList After;   // name=content of every file afterwards
    } Cases[] = {
        {"neither", "p.png", {}, "", {}},
        {"current only", "p.png", {u"p.png.qlda"_s}, "p.png.qlda", {u"p.png.qlda=p.png.qlda"_s}},
        {"short older name", "p.png", {u"p.raro"_s}, "p.png.qlda", {u"p.png.qlda=p.raro"_s}},
        {"long older name", "p.png", {u"p.png.raro"_s}, "p.png.qlda", {u"p.png.qlda=p.png.raro"_s}},
        {"both older names", "p.png", {u"p.raro"_s, u"p.png.raro"_s}, "p.png.qlda",
         {u"p.png.qlda=p.png.raro"_s, u"p.raro=p.raro"_s}},
        {"current and long older", "p.png", {u"p.png.qlda"_s, u"p.png.raro"_s}, "p.png.qlda",
         {u"p.png.qlda=p.png.qlda"_s, u"p.png.raro=p.png.raro"_s}},
        {"current and short older", "p.png", {u"p.png.qlda"_s, u"p.raro"_s}, "p.png.qlda",
         {u"p.png.qlda=p.png.qlda"_s, u"p.raro=p.raro"_s}},
        {"dotted picture name", "a.b.png", {u"a.b.raro"_s}, "a.b.png.qlda", {u"a.b.png.qlda=a.b.raro"_s}},
        {"picture without extension", "p", {u"p.raro"_s}, "p.qlda", {u"p.qlda=p.raro"_s}},
        {"other picture's older file", "p.png", {u"q.raro"_s, u"p.jpg.raro"_s}, "",
         {u"p.jpg.raro=p.jpg.raro"_s, u"q.raro=q.raro"_s}},
    };
    // The cases show the rules. The current name is the picture's full name plus .qlda. With no
    // current file, an older .raro file (replacing the extension or added after it) is renamed to
    // the current name; when both exist, the long one is taken and the short one stays. An
    // existing current file is not overwritten. Other pictures' files are left alone.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QTemporaryDir Dir;
        // Each file holds its own name, so After shows which file was renamed to which.
        for (const QString& Name : Case.Present)
            WriteBytes(Dir.filePath(Name), Name.toUtf8());
        const QString Picture = Dir.filePath(QString::fromLatin1(Case.Picture));
        const QString Found = QString::fromLatin1(Case.Found);
        EXPECT_EQ(ka::FindDocumentFile(Picture), Found.isEmpty() ? QString() : Dir.filePath(Found));
        QStringList After;
        // Sorted by name, so After compares in a fixed order.
        for (const QString& Name : QDir(Dir.path()).entryList(QDir::Files, QDir::Name))
            After << Name + u'=' + QString::fromUtf8(FileBytes(Dir.filePath(Name)));
        EXPECT_EQ(After, Case.After);
    }
}

TEST_F(DocumentExportTest, APictureWithAnOlderDocumentNameOpensItsDocument)
{
    const QString Picture = Path(u"shot.png"_s);
    ka::SaveBitmap32(test::Gradient(6, 6), Picture, TImageFormat::ifPng, 0, ka::TWriteTarget::wtUserFile);
    auto Doc = OpenAndPaint(Picture);
    Doc->Save();
    // Moves the saved document to the short older name, which the next opening must find.
    ASSERT_TRUE(QFile::rename(Picture + u".qlda"_s, Path(u"shot.raro"_s)));

    // Opening the picture again brings the document forward to its current name and takes the
    // original from it.
    auto Again = Open([&] {
        TDocumentSource Source;
        Source.ImageFile = Picture;
        Source.Picture = ka::ReadImageFile(Picture).Bitmap;
        return Source;
    }());
    EXPECT_TRUE(QFile::exists(Picture + u".qlda"_s));
    EXPECT_FALSE(QFile::exists(Path(u"shot.raro"_s)));
    EXPECT_TRUE(test::SamePixels(Again->OriBmp(), Doc->OriBmp()));
    EXPECT_FALSE(Again->OriBmpFileBytes().isEmpty());
}
