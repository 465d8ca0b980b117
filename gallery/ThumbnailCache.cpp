#include "gallery/ThumbnailCache.h"

#include "common/KaFileWrite.h"
#include "common/KaOutsideFile.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

using namespace Qt::StringLiterals;

namespace {

// Cache files are small; anything larger is not one of ours.
constexpr qint64 MaxCacheFileSize = 4 << 20;

const QString KeyUri = u"Thumb::URI"_s;
const QString KeyMTime = u"Thumb::MTime"_s;
const QString KeyWidth = u"Thumb::Image::Width"_s;
const QString KeyHeight = u"Thumb::Image::Height"_s;

QString Flavour(int Size)
{
    return Size <= TThumbnailCache::NormalSize ? u"normal"_s : u"large"_s;
}

QString ModificationTime(const QFileInfo& Info)
{
    return QString::number(Info.lastModified().toSecsSinceEpoch());
}

} // namespace

TThumbnailCache::TThumbnailCache(QString Root)
    : FRoot(std::move(Root))
{
}

QString TThumbnailCache::DefaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/thumbnails"_s;
}

QByteArray TThumbnailCache::UriOf(const QString& FileName)
{
    return QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath()).toEncoded();
}

int TThumbnailCache::SizeFor(QSize Box)
{
    return std::max(Box.width(), Box.height()) <= NormalSize ? NormalSize : LargeSize;
}

QString TThumbnailCache::PathFor(const QString& FileName, int Size) const
{
    const QByteArray md5 = QCryptographicHash::hash(UriOf(FileName), QCryptographicHash::Md5).toHex();
    return FRoot + u'/' + Flavour(Size) + u'/' + QString::fromLatin1(md5) + u".png"_s;
}

std::optional<TCachedThumbnail> TThumbnailCache::Find(const QString& FileName, int Size) const
{
    const QFileInfo info(FileName);
    if (!info.isFile())
        return std::nullopt;
    const std::optional<QByteArray> bytes = ka::ReadOutsideFile(PathFor(FileName, Size), MaxCacheFileSize);
    if (!bytes)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isEmpty() || size.width() > Size || size.height() > Size)
        return std::nullopt;
    // Text chunks are read from the image: the reader's own text lookup
    // splits keys at their first colon.
    TCachedThumbnail found;
    if (!reader.read(&found.Image) || found.Image.isNull())
        return std::nullopt;
    if (found.Image.text(KeyUri) != QString::fromLatin1(UriOf(FileName)) ||
        found.Image.text(KeyMTime) != ModificationTime(info))
        return std::nullopt;
    const QSize image(found.Image.text(KeyWidth).toInt(), found.Image.text(KeyHeight).toInt());
    if (!image.isEmpty())
        found.ImageSize = image;
    return found;
}

bool TThumbnailCache::Store(const QString& FileName, const QImage& Thumbnail, QSize ImageSize, int Size) const
{
    const QFileInfo info(FileName);
    if (!info.isFile() || Thumbnail.isNull())
        return false;
    // The cache is private to the user.
    const QString folder = FRoot + u'/' + Flavour(Size);
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(FRoot, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    // Text goes on the image: the writer's own text keys may not hold colons.
    QImage tagged = Thumbnail;
    tagged.setText(KeyUri, QString::fromLatin1(UriOf(FileName)));
    tagged.setText(KeyMTime, ModificationTime(info));
    if (!ImageSize.isEmpty()) {
        tagged.setText(KeyWidth, QString::number(ImageSize.width()));
        tagged.setText(KeyHeight, QString::number(ImageSize.height()));
    }
    tagged.setText(u"Software"_s, u"Quillet"_s);
    if (!writer.write(tagged))
        return false;
    try {
        ka::WriteFileAtomically(PathFor(FileName, Size), png.data(), ka::TWriteTarget::wtOwnFile);
    } catch (const std::exception&) {
        return false; // a full disk or a read-only cache: made again next time
    }
    return QFile::setPermissions(PathFor(FileName, Size), QFile::ReadOwner | QFile::WriteOwner);
}
