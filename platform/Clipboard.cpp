#include "platform/Clipboard.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <memory>

namespace ka {

namespace {

// A plain QCoreApplication has no clipboard; asking it for one would crash.
QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

QImage ClipboardImage()
{
    QClipboard* clipboard = SystemClipboard();
    return clipboard ? clipboard->image() : QImage();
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
