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
    QImage Image;    // at most LargeSize on each side
    QSize ImageSize; // the picture's own size, when the thumbnail tells it
};

class TThumbnailCache {
public:
    // The "large" size of the cache layout; the gallery's biggest
    // thumbnails (200 x 150) fit in it.
    static constexpr int LargeSize = 256;

    // Root is the cache folder ("thumbnails" itself); the default is the
    // user's.
    explicit TThumbnailCache(QString Root = DefaultRoot());
    static QString DefaultRoot();

    // The file's URI as the cache layout spells it (file:///a%20b.png).
    static QByteArray UriOf(const QString& FileName);
    // Where the large thumbnail of FileName is kept.
    QString PathFor(const QString& FileName) const;

    // The thumbnail of FileName when the cache holds one made from the
    // file as it is now; damaged or foreign files count as none.
    std::optional<TCachedThumbnail> Find(const QString& FileName) const;
    // Keeps Thumbnail for FileName; false when the cache cannot be written
    // (the thumbnail is then simply made again next time).
    bool Store(const QString& FileName, const QImage& Thumbnail, QSize ImageSize) const;

private:
    QString FRoot;
};
