#pragma once
// The desktop's shared thumbnail cache ($XDG_CACHE_HOME/thumbnails): a
// thumbnail is a PNG named by the MD5 of its picture's file URI, holding the
// URI and the picture's modification time in text chunks, so file managers
// and the gallery reuse each other's work. A thumbnail whose time differs
// from the file's is stale and made again.

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

struct TCachedThumbnail {
    QImage Image;    // at most the cache size asked for on each side
    QSize ImageSize; // the picture's own size, when the thumbnail tells it
};

class TThumbnailCache {
public:
    // The two sizes of the cache layout, "normal" and "large"; the
    // gallery's biggest thumbnails (200 x 150) fit in the large one.
    static constexpr int NormalSize = 128;
    static constexpr int LargeSize = 256;
    // The smaller of the two that Box fits in: small thumbnails read four
    // times fewer pixels from the cache.
    static int SizeFor(QSize Box);

    // Root is the cache folder ("thumbnails" itself); the default is the
    // user's.
    explicit TThumbnailCache(QString Root = DefaultRoot());
    static QString DefaultRoot();

    // The file's URI as the cache layout spells it (file:///a%20b.png).
    static QByteArray UriOf(const QString& FileName);
    // Where the thumbnail of FileName of cache size Size (NormalSize or
    // LargeSize) is kept.
    QString PathFor(const QString& FileName, int Size = LargeSize) const;

    // The thumbnail of FileName of cache size Size when the cache holds one
    // made from the file as it is now; damaged or foreign files count as none.
    std::optional<TCachedThumbnail> Find(const QString& FileName, int Size = LargeSize) const;
    // Keeps Thumbnail for FileName at cache size Size; false when the cache
    // cannot be written (the thumbnail is then simply made again next time).
    bool Store(const QString& FileName, const QImage& Thumbnail, QSize ImageSize, int Size = LargeSize) const;

private:
    QString FRoot;
};
