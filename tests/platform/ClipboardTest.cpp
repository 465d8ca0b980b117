/*
 * Checks the clipboard helpers against the real Qt clipboard and a hand-made QMimeData. Copying
 * file paths must publish them both as file URLs and in the GNOME copied-files entry, replacing
 * any picture there. The bitmap size is reported only while an image is on the clipboard. Offered
 * bytes must be decoded as PNG and BMP but not as XPM or icon data. The fixture tests skip unless
 * a QGuiApplication runs; the decoding test builds its own QMimeData and needs no clipboard.
 */
#include "platform/Clipboard.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Clipboard : public testing::Test {
protected:
    void SetUp() override
    {
        // qobject_cast gives null for a plain QCoreApplication or no application at all, so the
        // test is skipped instead of touching a clipboard that is not there.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "the clipboard needs a QGuiApplication";
    }
};

} // namespace

TEST_F(Clipboard, CopiedFilesComeBackAsUrlsAndAsTheDesktopsCopiedFiles)
{
    // A picture is placed first so that the last check can show copying files replaced it.
    QGuiApplication::clipboard()->setImage(QImage(7, 5, QImage::Format_ARGB32));
    const QString first = u"/pictures/shot one.png"_s;
    const QString second = u"/pictures/\u4e2d\u6587#1.jpg"_s;
    // The second path holds non-ASCII text and a '#', which must survive URL encoding; the third
    // is relative and, as the check below shows, is resolved against the current directory.
    ka::CopyFilesToClipboard({first, second, u"relative.png"_s});

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QList<QUrl> urls = data->urls();
    ASSERT_EQ(urls.size(), 3);
    EXPECT_EQ(urls[0].toLocalFile(), first);
    EXPECT_EQ(urls[1].toLocalFile(), second);
    EXPECT_EQ(urls[2].toLocalFile(), QDir::current().absoluteFilePath(u"relative.png"_s));
    // The GNOME entry is the word copy, then each encoded URL on its own line, with no newline
    // after the last one.
    EXPECT_EQ(data->data(u"x-special/gnome-copied-files"_s),
              "copy\n" + urls[0].toEncoded() + '\n' + urls[1].toEncoded() + '\n' + urls[2].toEncoded());
    // Copying files replaced the picture.
    EXPECT_EQ(ka::ClipboardBitmapSize(), std::nullopt);
}

TEST_F(Clipboard, BitmapSize)
{
    QGuiApplication::clipboard()->setImage(QImage(7, 5, QImage::Format_ARGB32));
    EXPECT_EQ(ka::ClipboardBitmapSize(), QSize(7, 5));
    // Text replacing the image must make the size unknown again.
    QGuiApplication::clipboard()->setText(u"no picture"_s);
    EXPECT_EQ(ka::ClipboardBitmapSize(), std::nullopt);
}

// Another program's picture is read only by the decoder of the type it is
// offered as: an icon or an XPM, offered as such or under a PNG's type, is
// no picture.
TEST(ClipboardOffers, OnlyTheProgramsFormatsAreDecoded)
{
    // Encodes a blank 6x4 image in the named Qt image format.
    const auto Encoded = [](const char* Format) {
        QByteArray Bytes;
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        QImage(6, 4, QImage::Format_ARGB32).save(&Buffer, Format);
        return Bytes;
    };
    const struct {
        const char* Type;
        QByteArray Bytes;
        bool Decoded;
    } cases[] = {
        {"image/png", Encoded("PNG"), true},          {"image/bmp", Encoded("BMP"), true},
        {"image/x-xpixmap", Encoded("XPM"), false},   {"image/png", Encoded("XPM"), false},
        {"image/vnd.microsoft.icon", Encoded("ICO"), false}, {"image/png", Encoded("ICO"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        // An empty encoding would mean the format could not be written, which would make a false
        // result meaningless.
        ASSERT_FALSE(c.Bytes.isEmpty());
        QMimeData Data;
        Data.setData(QString::fromLatin1(c.Type), c.Bytes);
        const QImage Picture = ka::OfferedPicture(Data);
        // A decoded picture must also keep its 6x4 size.
        EXPECT_EQ(!Picture.isNull(), c.Decoded);
        if (c.Decoded)
            EXPECT_EQ(Picture.size(), QSize(6, 4));
    }
}
