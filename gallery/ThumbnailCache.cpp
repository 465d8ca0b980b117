#include "gallery/ThumbnailCache.h"

#include "common/KaOutsideFile.h"
#include "common/KaStagedFile.h"
#include "raster/KaImageFiles.h"
#include "storage/KaZlib.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QHash>
#include <QtCore/QtEndian>
#include <QtGui/QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Cache files are small; anything larger is not one of ours.
constexpr qint64 MaxCacheFileSize = 4 << 20;
// A URI or a time: a few hundred bytes. Compressed texts expand to no more.
constexpr qint64 MaxTextBytes = 64 << 10;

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

// The texts of a PNG held in memory that a thumbnail entry may carry, by
// key: tEXt, zTXt and iTXt chunks, each bounded by the bytes there are.
QHash<QString, QString> ThumbnailTexts(const QByteArray& Png)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    QHash<QString, QString> texts;
    if (!Png.startsWith(signature))
        return texts;
    qsizetype pos = signature.size();
    while (Png.size() - pos >= 12) {
        const qsizetype length = qFromBigEndian<quint32>(Png.constData() + pos);
        const QByteArray type = Png.mid(pos + 4, 4);
        if (length > Png.size() - pos - 12 || type == "IEND")
            break;
        const QByteArray data = Png.mid(pos + 8, length);
        pos += 12 + length;
        const qsizetype keyEnd = data.indexOf('\0');
        if (keyEnd <= 0 || !data.startsWith("Thumb::"))
            continue;
        const QString key = QString::fromLatin1(data.left(keyEnd));
        if (type == "tEXt") {
            texts.insert(key, QString::fromLatin1(data.mid(keyEnd + 1)));
        } else if (type == "zTXt") {
            if (const auto text = ka::ZlibExpand(data.mid(keyEnd + 2), MaxTextBytes))
                texts.insert(key, QString::fromLatin1(*text));
        } else if (type == "iTXt" && data.size() >= keyEnd + 3) {
            // key, 0, compressed, method, language, 0, translated key, 0, text
            const bool compressed = data[keyEnd + 1] != 0;
            const qsizetype language = data.indexOf('\0', keyEnd + 3);
            const qsizetype translated = language < 0 ? -1 : data.indexOf('\0', language + 1);
            if (translated < 0)
                continue;
            const QByteArray body = data.mid(translated + 1);
            if (const auto text = compressed ? ka::ZlibExpand(body, MaxTextBytes) : std::optional<QByteArray>(body))
                texts.insert(key, QString::fromUtf8(*text));
        }
    }
    return texts;
}

// Owner-only access for a cache folder of the user's own; a link is not
// followed.
void MakePrivateFolder(const QString& Folder)
{
    const int handle = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat info {};
    if (::fstat(handle, &info) == 0 && info.st_uid == ::getuid())
        ::fchmod(handle, S_IRWXU);
    ::close(handle);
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
    // Any program's entry is good when it names the file as it is now; the
    // picture's size is an optional extra.
    const QHash<QString, QString> texts = ThumbnailTexts(*bytes);
    if (texts.value(KeyUri) != QString::fromLatin1(UriOf(FileName)) || texts.value(KeyMTime) != ModificationTime(info))
        return std::nullopt;
    // Decoded by the program's own bounded reader, like every picture.
    const TLoadedImage decoded = ka::ReadImageData(*bytes);
    const QSize size(decoded.Bitmap.Width(), decoded.Bitmap.Height());
    if (decoded.Status != TImageLoadStatus::lsOk || decoded.Format != TImageFormat::ifPng || size.isEmpty() ||
        size.width() > Size || size.height() > Size)
        return std::nullopt;
    TCachedThumbnail found;
    found.Image = decoded.Bitmap.ToImage();
    const QSize image(texts.value(KeyWidth).toInt(), texts.value(KeyHeight).toInt());
    if (!image.isEmpty())
        found.ImageSize = image;
    return found;
}

bool TThumbnailCache::Store(const QString& FileName, const QImage& Thumbnail, QSize ImageSize, int Size) const
{
    const QFileInfo info(FileName);
    if (!info.isFile() || Thumbnail.isNull())
        return false;
    const QString folder = FRoot + u'/' + Flavour(Size);
    if (!QDir().mkpath(folder))
        return false;
    // The cache is private to the user; a folder that is a link to another
    // one keeps its mode.
    MakePrivateFolder(FRoot);
    MakePrivateFolder(folder);
    // An entry that is something else than a file (or a link, which the new
    // entry replaces) is left alone.
    const QString entry = PathFor(FileName, Size);
    const QFileInfo old(entry);
    if (old.exists() && !old.isSymLink() && !old.isFile())
        return false;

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
        // Written under a name of its own and renamed over the entry: a link
        // in the entry's place is replaced, never written through.
        ka::TStagedFile staged(entry, ka::TWriteTarget::wtOwnFile);
        staged.Write(png.data());
        if (!QFile::setPermissions(staged.Name(), QFile::ReadOwner | QFile::WriteOwner))
            return false;
        staged.Commit();
    } catch (const std::exception&) {
        return false; // a full disk or a read-only cache: made again next time
    }
    return true;
}
