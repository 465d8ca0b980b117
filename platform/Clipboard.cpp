#include "platform/Clipboard.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <memory>

namespace ka {

namespace {

// A plain QCoreApplication has no clipboard; asking it for one would crash.
QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// The picture types another program may offer, each with the one decoder
// that may read it: Qt would otherwise try every image plugin installed.
struct TOfferedPicture {
    const char* MimeType;
    const char* Format;
};
constexpr TOfferedPicture OfferedPictures[] = {
    {"image/png", "png"}, {"image/bmp", "bmp"},   {"image/x-bmp", "bmp"},
    {"image/jpeg", "jpeg"}, {"image/gif", "gif"}, {"image/tiff", "tiff"},
};

} // namespace

QImage OfferedPicture(const QMimeData& Data)
{
    for (const TOfferedPicture& Offered : OfferedPictures) {
        const QString type = QString::fromLatin1(Offered.MimeType);
        if (!Data.hasFormat(type))
            continue;
        QByteArray bytes = Data.data(type);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, Offered.Format);
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }
    return {};
}

QImage ClipboardImage()
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return {};
    const QMimeData* data = clipboard->mimeData();
    if (!data)
        return {};
    // A picture this program copied is held as pixels; what another program
    // offers arrives as bytes (Qt's internal mime data) to be decoded.
    if (clipboard->ownsClipboard() || !data->inherits("QInternalMimeData"))
        return qvariant_cast<QImage>(data->imageData());
    return OfferedPicture(*data);
}

std::optional<QSize> ClipboardBitmapSize()
{
    const QImage image = ClipboardImage();
    if (image.isNull())
        return std::nullopt;
    return image.size();
}

void CopyFilesToClipboard(const QStringList& Names)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return;
    QList<QUrl> urls;
    QByteArray copied("copy");
    for (const QString& name : Names) {
        urls.append(QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()));
        copied += '\n' + urls.back().toEncoded();
    }
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    clipboard->setMimeData(data.release()); // the clipboard owns it from here
}

void CopyImageToClipboard(const QImage& Image)
{
    if (QClipboard* clipboard = SystemClipboard())
        clipboard->setImage(Image);
}

void CopyTextToClipboard(const QString& Text)
{
    if (QClipboard* clipboard = SystemClipboard())
        clipboard->setText(Text);
}

} // namespace ka
