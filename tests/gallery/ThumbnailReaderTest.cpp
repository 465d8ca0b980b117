#include "gallery/GalleryThumbnail.h"
#include "gallery/ReadImageThread.h"
#include "gallery/ThumbnailCache.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class ThumbnailReaderTest : public testing::Test {
protected:
    QString Path(const QString& Name) const { return FDir.path() + u'/' + Name; }
    QString CacheRoot() const { return FDir.path() + u"/cache/thumbnails"_s; }

    QString Picture(const QString& Name, int Width, int Height, QColor Color) const
    {
        QImage image(Width, Height, QImage::Format_RGB32);
        image.fill(Color);
        const QString path = Path(Name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    static void SetTime(const QString& FileName, qint64 Seconds)
    {
        QFile file(FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(Seconds), QFileDevice::FileModificationTime));
    }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(ThumbnailReaderTest, SmallPicturesKeepTheirSizeLargeOnesFitWithTheirProportions)
{
    const TThumbnailCache cache(CacheRoot());
    struct Case {
        QSize Picture, Thumb;
    };
    const Case cases[] = {
        {{40, 30}, {40, 30}},
        {{400, 100}, {60, 15}},
        {{90, 300}, {14, 45}}, // 13.5 rounds to even
        {{1200, 900}, {60, 45}}, // through the cache's reduced copy
    };
    for (const Case& c : cases) {
        const QString name = u"p%1x%2.png"_s.arg(c.Picture.width()).arg(c.Picture.height());
        const TThumbResult result =
            MakeGalleryThumbnail({Picture(name, c.Picture.width(), c.Picture.height(), Qt::red), {60, 45}}, cache);
        EXPECT_FALSE(result.Error);
        EXPECT_EQ(result.ImageSize, c.Picture);
        EXPECT_EQ(result.Thumbnail.size(), c.Thumb) << c.Picture.width() << 'x' << c.Picture.height();
    }

    // A file that is no picture: a white box of the asked size, marked.
    QFile junk(Path(u"junk.png"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    const TThumbResult bad = MakeGalleryThumbnail({junk.fileName(), {60, 45}}, cache);
    EXPECT_TRUE(bad.Error);
    EXPECT_EQ(bad.Thumbnail.size(), QSize(60, 45));
    EXPECT_EQ(bad.Thumbnail.pixel(30, 20), qRgb(255, 255, 255));
}

TEST_F(ThumbnailReaderTest, CachedThumbnailIsReusedUntilTheFileChanges)
{
    const TThumbnailCache cache(CacheRoot());
    const QString picture = Picture(u"a b.png"_s, 600, 300, Qt::red);
    SetTime(picture, 1'700'000'000);

    MakeGalleryThumbnail({picture, {60, 45}}, cache);
    // The shared layout: normal/<md5 of the URI>.png (large/ for boxes over
    // 128 pixels) with the URI and time in it.
    const QByteArray uri = TThumbnailCache::UriOf(picture);
    EXPECT_TRUE(uri.startsWith("file:///") && uri.endsWith("/a%20b.png")) << uri.constData();
    const QString cached = CacheRoot() + u"/normal/"_s +
                           QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
                           u".png"_s;
    ASSERT_EQ(cache.PathFor(picture, TThumbnailCache::NormalSize), cached);
    const QImage stored(cached);
    EXPECT_EQ(stored.text(u"Thumb::MTime"_s), u"1700000000"_s);
    EXPECT_EQ(stored.text(u"Thumb::URI"_s), QString::fromLatin1(uri));
    EXPECT_EQ(stored.size(), QSize(128, 64));
    EXPECT_EQ(QFile::permissions(cached) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // A picture overwritten behind the cache's back with the same time still
    // shows the cached thumbnail: the cache is in use.
    Picture(u"a b.png"_s, 600, 300, Qt::blue);
    SetTime(picture, 1'700'000'000);
    EXPECT_EQ(MakeGalleryThumbnail({picture, {60, 45}}, cache).Thumbnail.pixel(10, 10), qRgb(255, 0, 0));
    // A new time makes it stale: the thumbnail is made again from the file.
    SetTime(picture, 1'700'000'100);
    EXPECT_EQ(MakeGalleryThumbnail({picture, {60, 45}}, cache).Thumbnail.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(QImage(cached).text(u"Thumb::MTime"_s), u"1700000100"_s);

    // The largest grid size reads the large thumbnail, kept beside it.
    EXPECT_EQ(MakeGalleryThumbnail({picture, {200, 150}}, cache).Thumbnail.size(), QSize(200, 100));
    EXPECT_EQ(QImage(cache.PathFor(picture, TThumbnailCache::LargeSize)).size(), QSize(256, 128));
}

TEST_F(ThumbnailReaderTest, DamagedOrForeignCacheFilesCountAsNone)
{
    const TThumbnailCache cache(CacheRoot());
    const QString picture = Picture(u"p.png"_s, 600, 300, Qt::red);
    QDir().mkpath(CacheRoot() + u"/normal"_s);
    const int normal = TThumbnailCache::NormalSize;
    const auto put = [&](const QByteArray& Bytes) {
        QFile file(cache.PathFor(picture, normal));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Bytes);
    };
    put("garbage");
    EXPECT_FALSE(cache.Find(picture, normal));
    // A valid PNG made for another file: its URI does not match.
    QImage(10, 10, QImage::Format_RGB32).save(cache.PathFor(picture, normal), "PNG");
    EXPECT_FALSE(cache.Find(picture, normal));
    EXPECT_FALSE(MakeGalleryThumbnail({picture, {60, 45}}, cache).Error);
    EXPECT_TRUE(cache.Find(picture, normal)); // replaced by a good one
}

TEST(ReadImageThreadTest, DeliversInOrderOnTheReceiversThreadAndStopsCleanlyWhileBusy)
{
    std::atomic<int> started = 0;
    std::atomic<bool> release = false;
    TReadImageThread reader([&](const TThumbJob& Job) {
        ++started;
        QElapsedTimer waited;
        waited.start();
        while (!release && waited.elapsed() < 5000)
            QThread::msleep(5);
        TThumbResult result;
        result.Job = Job;
        return result;
    });
    std::vector<int> delivered;
    QObject receiver;
    QObject::connect(&reader, &TReadImageThread::Done, &receiver, [&](const TThumbResult& Result) {
        EXPECT_EQ(QThread::currentThread(), receiver.thread());
        delivered.push_back(Result.Job.FileNumber);
    });

    release = true;
    reader.Post({{u"a"_s, {60, 45}, 1, 7}, {u"b"_s, {60, 45}, 1, 5}});
    QElapsedTimer clock;
    clock.start();
    while (delivered.size() < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(delivered, (std::vector<int>{7, 5}));

    // Busy on a slow picture with more waiting: Stop waits for the one being
    // made, drops the rest, and nothing arrives after.
    release = false;
    reader.Post({{u"c"_s, {60, 45}, 1, 8}, {u"d"_s, {60, 45}, 1, 9}});
    while (started < 3 && clock.elapsed() < 5000)
        QThread::msleep(1);
    ASSERT_EQ(started, 3);
    std::thread releaser([&] {
        QThread::msleep(50);
        release = true;
    });
    reader.Stop();
    releaser.join();
    EXPECT_TRUE(reader.isFinished());
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, (std::vector<int>{7, 5}));
    EXPECT_EQ(started, 3);
}

namespace {

// A cache entry as another freedesktop program writes it: the URI and the
// time, without the optional picture size.
QByteArray ForeignEntry(const QString& Picture, QColor Color, QSize Size)
{
    QImage entry(Size, QImage::Format_RGB32);
    entry.fill(Color);
    entry.setText(u"Thumb::URI"_s, QString::fromLatin1(TThumbnailCache::UriOf(Picture)));
    entry.setText(u"Thumb::MTime"_s, QString::number(QFileInfo(Picture).lastModified().toSecsSinceEpoch()));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    EXPECT_TRUE(entry.save(&png, "PNG"));
    return png.data();
}

QByteArray PngChunk(const QByteArray& Type, const QByteArray& Data, quint32 DeclaredLength)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(DeclaredLength, chunk.data());
    chunk += Type + Data;
    chunk += QByteArray(4, '\0'); // the CRC is not looked at before the length
    return chunk;
}

} // namespace

TEST_F(ThumbnailReaderTest, AnyValidEntryIsUsedAsItIsAndNotWrittenAgain)
{
    const TThumbnailCache cache(CacheRoot());
    const QString picture = Picture(u"p.png"_s, 600, 300, Qt::red);
    const QString entry = cache.PathFor(picture, TThumbnailCache::NormalSize);
    QDir().mkpath(QFileInfo(entry).path());
    const QByteArray foreign = ForeignEntry(picture, Qt::green, {128, 64});
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(foreign);
    file.close();

    const TThumbResult result = MakeGalleryThumbnail({picture, {60, 45}}, cache);
    EXPECT_EQ(result.ImageSize, QSize(600, 300)); // from the picture's header
    EXPECT_EQ(result.Thumbnail.size(), QSize(60, 30));
    EXPECT_EQ(result.Thumbnail.pixel(10, 10), qRgb(0, 255, 0));
    QFile again(entry);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), foreign);
}

TEST_F(ThumbnailReaderTest, HostileEntriesAreReadWithinBoundsAndLinksAreNeverFollowed)
{
    const QString shared = Path(u"shared"_s);
    ASSERT_TRUE(QDir().mkpath(shared + u"/normal"_s));
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther));
    QDir().mkpath(QFileInfo(CacheRoot()).path());
    // The cache folder is a link to a shared folder.
    ASSERT_TRUE(QFile::link(shared, CacheRoot()));
    const TThumbnailCache cache(CacheRoot());
    const QString picture = Picture(u"p.png"_s, 600, 300, Qt::red);
    const QString entry = cache.PathFor(picture, TThumbnailCache::NormalSize);

    // An entry of the right file with a text chunk before its pixels that
    // declares 2 GB.
    QByteArray hostile = ForeignEntry(picture, Qt::green, {128, 64});
    hostile.insert(hostile.indexOf("IDAT") - 4, PngChunk("tEXt", "Comment\0x"_ba, 0x7fff'0000));
    {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hostile);
    }
    EXPECT_FALSE(cache.Find(picture, TThumbnailCache::NormalSize));

    // The entry is a link to a file of the user's: the new entry replaces
    // the link, and the file keeps its bytes and its mode.
    const QString victim = Path(u"victim.txt"_s);
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    const auto mode = QFile::permissions(victim);
    QFile::remove(entry);
    ASSERT_TRUE(QFile::link(victim, entry));
    EXPECT_FALSE(MakeGalleryThumbnail({picture, {60, 45}}, cache).Error);
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "mine");
    EXPECT_EQ(QFile::permissions(victim), mode);
    EXPECT_FALSE(QFileInfo(entry).isSymLink());
    EXPECT_TRUE(cache.Find(picture, TThumbnailCache::NormalSize));
    EXPECT_TRUE(QFile::permissions(shared) & QFile::ReadOther); // the shared folder's mode stays
}
