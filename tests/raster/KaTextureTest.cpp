/*
 * Tests ka::FindTexture and ka::TextureSource. FindTexture loads a picture by absolute path. The
 * first test shows what it refuses: relative paths, directories, missing or empty names,
 * undecodable contents and files over ka::MaxTextureFileBytes. The second shows that once a path
 * has been read, later lookups return the first result even after the file is rewritten or
 * removed. TextureSource turns a shared bitmap, an origin and a transform into a fill callback
 * that tiles the bitmap from the origin, and each test writes its pictures into the fixture's own
 * temporary directory.
 */
#include "raster/KaTexture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A Width x 1 picture whose pixels are the given colours.
void WritePicture(const QString& FileName, std::initializer_list<TColor32> Colors)
{
    QImage image(int(Colors.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (const TColor32 c : Colors)
        image.setPixel(x++, 0, c);
    // A fatal assertion here ends only this helper; the calling test goes on running, though the
    // failure is still reported.
    ASSERT_TRUE(image.save(FileName, "PNG"));
}

class Texture : public testing::Test {
protected:
    QString Path(const QString& Name) const { return FDir.filePath(Name); }
    QTemporaryDir FDir;
};

TEST_F(Texture, RefusesWhatIsNotASmallRegularFileByAbsolutePath)
{
    WritePicture(Path(u"tile.png"_s), {0xFF112233});
    const QString previous = QDir::currentPath();
    // With the working directory set, the bare name does reach the file, so the refusal can only
    // come from the path being relative.
    ASSERT_TRUE(QDir::setCurrent(FDir.path()));
    EXPECT_FALSE(ka::FindTexture(u"tile.png"_s)); // exists, but relative
    QDir::setCurrent(previous);

    // A directory with a picture's name must be refused just like a missing file.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(u"folder.png"_s));
    EXPECT_FALSE(ka::FindTexture(Path(u"folder.png"_s)));
    EXPECT_FALSE(ka::FindTexture(Path(u"missing.png"_s)));
    EXPECT_FALSE(ka::FindTexture(QString()));

    QFile junk(Path(u"junk.png"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_FALSE(ka::FindTexture(Path(u"junk.png"_s)));

    // A good picture padded beyond the size limit (readers ignore what
    // follows its end) is refused unread.
    WritePicture(Path(u"huge.png"_s), {0xFF112233});
    ASSERT_TRUE(QFile::resize(Path(u"huge.png"_s), ka::MaxTextureFileBytes + 1));
    EXPECT_FALSE(ka::FindTexture(Path(u"huge.png"_s)));
    // Shrunk back to exactly the limit, the same path is read and accepted: the limit is
    // inclusive, and the earlier refusal was not remembered.
    ASSERT_TRUE(QFile::resize(Path(u"huge.png"_s), ka::MaxTextureFileBytes));
    EXPECT_TRUE(ka::FindTexture(Path(u"huge.png"_s)));
}

TEST_F(Texture, ReadsEachPathOnce)
{
    const QString file = Path(u"cached.png"_s);
    WritePicture(file, {0xFF102030, 0xFF405060});
    const auto first = ka::FindTexture(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 2);
    EXPECT_EQ(first->Pixel(1, 0), 0xFF405060u);

    // The file changes or goes away: the table still has the first reading.
    WritePicture(file, {0xFFFFFFFF});
    // An equal result after the rewrite shows the lookup is keyed by path and does not reread the
    // file.
    EXPECT_EQ(ka::FindTexture(file), first);
    QFile::remove(file);
    EXPECT_EQ(ka::FindTexture(file), first);
}

TEST_F(Texture, TilesFromTheOriginAndTurnsWithTheDrawing)
{
    TBitmap32 tile(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            tile.SetPixel(x, y, 0xFF000000u | TColor32(y * 3 + x));
    const auto texture = std::make_shared<const TBitmap32>(std::move(tile));
    const TFillSource straight = ka::TextureSource(texture, QPointF(5, 4), QTransform());
    TColor32 row[8];
    for (const int y : {3, 4, 5, 9}) {
        straight(1, y, 8, row);
        for (int i = 0; i < 8; ++i) {
            // The double modulo keeps u and v in 0..2 left of and above the origin. At i = 0 and y
            // = 3 the target x is 1, 1 - 5 = -4 and -4 % 3 = -1, so u = 2; likewise v = 2, giving
            // tile value 8.
            const int u = ((1 + i - 5) % 3 + 3) % 3, v = ((y - 4) % 3 + 3) % 3;
            EXPECT_EQ(row[i], 0xFF000000u | TColor32(v * 3 + u)) << i << ", " << y;
        }
    }
    // Turned by a quarter about the origin: the texture's first column runs
    // wherever the drawing's vertical through the origin went.
    const QTransform toTarget =
        QTransform::fromTranslate(-5, -4) * QTransform().rotate(270) * QTransform::fromTranslate(5, 4);
    const TFillSource turned = ka::TextureSource(texture, QPointF(5, 4), toTarget.inverted());
    for (const int k : {1, 2, 3}) {
        // A point k below the origin on its vertical is mapped into the turned drawing and must
        // show tile pixel (0, k % 3); k = 2 gives value 6.
        const QPoint p = toTarget.map(QPointF(5, 4 + k)).toPoint();
        turned(p.x(), p.y(), 1, row);
        EXPECT_EQ(row[0], 0xFF000000u | TColor32(k % 3 * 3)) << k;
    }
}

} // namespace
