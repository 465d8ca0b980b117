// Reading screen text: both themes, small sizes, Chinese, a region, cancel,
// and missing recognition data.

#include "TextPictures.h"

#include "text/TextRecognition.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ka::TTextLanguage;

// Checks ka::RecognizeText on pictures drawn by test::TextPicture. It looks at the joined text, at
// word boxes in the picture's own pixels and at confidence, on both light and dark grounds. It
// also covers Chinese and mixed-language output, reading one region of a picture that has panels
// of both polarities, a cancel flag that is already set, and the error thrown when TESSDATA_PREFIX
// points at an empty directory. Each test draws its picture, calls RecognizeText with a region and
// a language, and compares Text() or the lines that come back.
TEST(TextRecognition, ReadsSmallScreenTextOnLightAndDarkGroundsWithBoxes)
{
    const QString Text = u"Error: could not open settings.json\nBuild finished in 12.4 seconds"_s;
    // Two themes, near-black ink on white and then light grey ink on a dark ground, so that both
    // polarities must meet the same expectations.
    for (const auto& [Ground, Ink] : {std::pair{QColor(Qt::white), QColor(30, 30, 30)},
                                      std::pair{QColor(30, 30, 30), QColor(212, 212, 212)}}) {
        // Draws 12-pixel text in a 420 x 70 picture; TextPicture starts both lines at x 10, the
        // first baseline at Top + PixelSize = 22 and the second 24 pixels lower.
        const TBitmap32 Picture = test::TextPicture(Text, 420, 70, 12, Ground, Ink);
        const ka::TReadText Read = ka::RecognizeText(Picture, Picture.BoundsRect(), TTextLanguage::English);
        EXPECT_EQ(Read.Text(), Text);
        ASSERT_EQ(Read.Lines.size(), 2u);
        // Boxes are in the picture's pixels: the first word starts at the
        // left margin, on the first line.
        const QRect First = Read.Lines[0].Words.front().Box;
        // With the first baseline at y 22, the first word must start within 3 pixels of x 10 and
        // lie between rows 8 and 28.
        EXPECT_NEAR(First.left(), 10, 3);
        EXPECT_GT(First.top(), 8);
        EXPECT_LT(First.bottom(), 28);
        EXPECT_GT(Read.Lines[0].Words.front().Confidence, 70);
    }
}

TEST(TextRecognition, ChineseComesWithoutSpacesAndBothLanguagesMix)
{
    const TBitmap32 Chinese = test::TextPicture(u"无法打开文件，请检查访问权限"_s, 360, 40, 14);
    EXPECT_EQ(ka::RecognizeText(Chinese, Chinese.BoundsRect(), TTextLanguage::Chinese).Text(),
              u"无法打开文件，请检查访问权限"_s);
    // The recogniser may take Chinese and the Latin word after it as one
    // word, leaving no gap to keep.
    const TBitmap32 Mixed = test::TextPicture(u"下载完成 Download complete"_s, 360, 40, 14);
    const QString Read = ka::RecognizeText(Mixed, Mixed.BoundsRect(), TTextLanguage::Both).Text();
    EXPECT_TRUE(Read == u"下载完成 Download complete"_s || Read == u"下载完成Download complete"_s) << Read.toStdString();
}

TEST(TextRecognition, ReadsOnlyTheRegionAndPanelsOfEitherPolarity)
{
    // A light panel beside a dark one, each with its own line.
    TBitmap32 Picture = test::TextPicture(u"Left panel text"_s, 500, 40, 14);
    const TBitmap32 Dark = test::TextPicture(u"Right panel text"_s, 250, 40, 14, QColor(40, 40, 40), Qt::white);
    for (int Y = 0; Y < 40; ++Y)
        std::copy(Dark.ScanLine(Y), Dark.ScanLine(Y) + 250, Picture.ScanLine(Y) + 250);
    // The region starting at x 250 covers only the pasted dark half, so only that panel's line
    // comes back.
    EXPECT_EQ(ka::RecognizeText(Picture, QRect(250, 0, 250, 40), TTextLanguage::English).Text(), u"Right panel text"_s);
    // Over the whole picture the two panels share one row of text and come back as one line joined
    // with a space.
    EXPECT_EQ(ka::RecognizeText(Picture, Picture.BoundsRect(), TTextLanguage::English).Text(),
              u"Left panel text Right panel text"_s);
    // A region lying wholly outside the 500 x 40 picture gives no lines rather than an error.
    EXPECT_TRUE(ka::RecognizeText(Picture, QRect(600, 0, 10, 10), TTextLanguage::English).Lines.empty());
}

TEST(TextRecognition, CancelledReadingComesBackMarked)
{
    const TBitmap32 Picture = test::TextPicture(u"Some text to read"_s, 300, 40);
    // The flag is already set before the call, so reading stops before any line is produced.
    const std::atomic_bool Cancelled = true;
    const ka::TReadText Read = ka::RecognizeText(Picture, Picture.BoundsRect(), TTextLanguage::English, &Cancelled);
    EXPECT_TRUE(Read.Cancelled);
    EXPECT_TRUE(Read.Lines.empty());
}

TEST(TextRecognition, MissingDataNamesThePackageToInstall)
{
    const QTemporaryDir Empty;
    // Saved so that it can be put back; isNull tells an unset variable from one set to an empty
    // value.
    const QByteArray Saved = qgetenv("TESSDATA_PREFIX");
    qputenv("TESSDATA_PREFIX", Empty.path().toUtf8());
    const TBitmap32 Picture = test::TextPicture(u"text"_s, 100, 40);
    try {
        ka::RecognizeText(Picture, Picture.BoundsRect(), TTextLanguage::Both);
        ADD_FAILURE() << "no error without data";
    } catch (const ka::ETextDataMissing& e) {
        // With Both, the package string names the two language packages separated by a space.
        EXPECT_EQ(e.Package(), u"tesseract-ocr-eng tesseract-ocr-chi-sim"_s);
        EXPECT_NE(std::string(e.what()).find("tesseract-ocr-chi-sim"), std::string::npos);
    }
    // Restored before the last read, which must find the installed data again.
    if (Saved.isNull())
        qunsetenv("TESSDATA_PREFIX");
    else
        qputenv("TESSDATA_PREFIX", Saved);
    // The installed data still works afterwards.
    EXPECT_EQ(ka::RecognizeText(Picture, Picture.BoundsRect(), TTextLanguage::English).Text(), u"text"_s);
}
