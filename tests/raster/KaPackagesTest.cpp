/*
 * Tests the package format round trip. PackageFolder writes pictures and a table text into a
 * folder, BuildPackage turns such a folder into package bytes, and the Load functions read a
 * package file into a TDataTable whose rows carry their pictures, reached through RowPictures. The
 * damage cases rewrite the little-endian 32-bit length kept in a package's last four bytes, or
 * flip a byte in the picture data; they check the error text and which rows survive. Further tests
 * cover the 32-bit BMP codec with alpha and the catalogues, which start with built-in tables and
 * load frame categories on demand.
 */
#include "raster/KaPackages.h"

#include "raster/KaBmp32.h"
#include "raster/KaCatalogues.h"
#include "storage/KaZlib.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A folder of pictures and a table text, as the package builder takes it.
class PackageFolder {
public:
    // mkpath creates any missing parents, so nested folders such as patterns/stars can be made
    // directly.
    explicit PackageFolder(const QString& Path) : FDir(Path) { QDir().mkpath(Path); }

    // The picture is one flat colour saved in the given format; the ASSERT inside this void helper
    // only leaves the helper, not the test.
    void Picture(const QString& Name, int W, int H, QRgb Colour, const char* Format)
    {
        QImage image(W, H, QImage::Format_ARGB32);
        image.fill(Colour);
        ASSERT_TRUE(image.save(FDir.filePath(Name), Format));
    }
    // Each folder holds one table, always named table.txt and written as UTF-8.
    void Table(const QString& Text)
    {
        QFile f(FDir.filePath(u"table.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text.toUtf8());
    }
    QString Path() const { return FDir.path(); }

private:
    QDir FDir;
};

void WriteFile(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

class Packages : public testing::Test {
protected:
    // Builds the folder's package and writes it to out.dat; each call overwrites the same file.
    QString Built(const QString& Folder, TPackageKind Kind)
    {
        const QString file = dir.filePath(u"out.dat"_s);
        WriteFile(file, BuildPackage(Folder, Kind));
        return file;
    }
    // The temporary folder and everything under it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

// Rows in a package text: 17 cells, name in cell 14.
QString Row(const QString& Caption, const QString& Name, const QString& Cell8And9 = u","_s)
{
    // With Cell8And9 "0,4" cell 8 holds 0 and cell 9 holds 4; "0,0" puts 0 in cell 9, the divisor
    // the brush test refuses.
    return u"0,0,%1,,%1,1,,,%2,,,,,%3,,"_s.arg(Caption, Cell8And9, Name);
}

} // namespace

TEST_F(Packages, EffectsRoundTripWithOneAndTwoPictures)
{
    PackageFolder src(dir.filePath(u"effects"_s));
    src.Picture(u"sun.jpg"_s, 40, 30, qRgb(250, 200, 10), "JPG");
    src.Picture(u"sun-2.jpg"_s, 20, 10, qRgb(0, 0, 250), "JPG");
    src.Picture(u"drop.png"_s, 8, 8, qRgb(0, 200, 0), "PNG"); // not a JPEG: converted
    // One row per line: the line breaks are layout, not cell text.
    src.Table(u"#e#\n"_s + Row(u"Sun"_s, u"sun.jpg"_s) + u"|\r\n"_s + Row(u"None"_s, QString()) + u"|\n"_s +
              Row(u"Drop"_s, u"drop.png"_s) + u'\n');

    TDataTable t;
    // The text between the leading #s becomes the table name, and | separates rows.
    const TPackageLoad load = LoadPackage(t, Built(src.Path(), TPackageKind::pkEffects), TPackageKind::pkEffects);
    EXPECT_TRUE(load.Exists);
    EXPECT_EQ(load.Error, QString());
    ASSERT_EQ(t.ItemCount(), 3);
    EXPECT_EQ(t.Name(), u"e"_s);
    const TRowPictures* sun = RowPictures(*t.Items(0));
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->Data2.Width(), 40);
    // sun-2.jpg is taken as the Sun row's second picture, in Data3.
    EXPECT_EQ(sun->Data3.Width(), 20);
    // JPEG is lossy, so the blue is compared within 6.
    EXPECT_NEAR(int(ka::BlueOf(sun->Data3.Pixel(5, 5))), 250, 6);
    // A row without a picture has no picture record but keeps its cells.
    EXPECT_EQ(RowPictures(*t.Items(1)), nullptr);
    EXPECT_EQ(t.Items(1)->Items(0).Text(), u"0"_s);
    EXPECT_TRUE(RowPictures(*t.Items(2))->Data3.Empty());
    // Cell 15 is filled in for the first picture, as the nested test's outer row also shows, and
    // cell 16 stays 0 without a second.
    EXPECT_GT(t.Items(2)->Items(15).Value(), 0);
    EXPECT_EQ(t.Items(2)->Items(16).Value(), 0);
}

TEST_F(Packages, FramesKeepAlphaAndNestedPatternsLoad)
{
    PackageFolder pads(dir.filePath(u"pads"_s));
    pads.Picture(u"pad.png"_s, 16, 12, qRgba(255, 0, 0, 128), "PNG");
    pads.Table(u"#f#"_s + Row(u"Pad"_s, u"pad.png"_s));
    TDataTable frames;
    EXPECT_TRUE(LoadFramePackage(frames, Built(pads.Path(), TPackageKind::pkFrames)));
    ASSERT_EQ(frames.ItemCount(), 1);
    // 0x80FF0000 is red at alpha 128, kept as stored rather than flattened.
    EXPECT_EQ(RowPictures(*frames.Items(0))->Data2.Pixel(3, 3), 0x80FF0000u); // alpha kept

    PackageFolder patterns(dir.filePath(u"patterns"_s));
    PackageFolder pieces(dir.filePath(u"patterns/stars"_s));
    pieces.Picture(u"corner.png"_s, 6, 6, qRgba(0, 0, 255, 200), "PNG");
    pieces.Picture(u"preview.jpg"_s, 30, 20, qRgb(9, 9, 9), "JPG");
    // Cell 1 of a nested row is the piece flag; 0 and -1 are both accepted, and the skip row has
    // no picture.
    pieces.Table(u"#,,,,,,,,,#c,0,,,,,,,,,,,,,corner.png,,,,,|skip,-1,,,,,,,,,,,,,,,,,,"_s);
    patterns.Table(u"#p#"_s + Row(u"Stars"_s, u"stars"_s));
    TDataTable framePatterns;
    EXPECT_TRUE(LoadFramePatternPackage(framePatterns, Built(patterns.Path(), TPackageKind::pkFramePatterns)));
    const TRowPictures* stars = RowPictures(*framePatterns.Items(0));
    ASSERT_TRUE(stars && stars->Nested);
    // The sub-folder's preview.jpg becomes the outer row's Data2.
    EXPECT_EQ(stars->Data2.Width(), 30); // the nested preview
    ASSERT_EQ(stars->Nested->ItemCount(), 2);
    // A piece's picture sits in Data, here blue at alpha 200.
    EXPECT_EQ(RowPictures(*stars->Nested->Items(0))->Data.Pixel(0, 0), 0xC80000FFu);
    EXPECT_EQ(RowPictures(*stars->Nested->Items(1)), nullptr);
}

TEST_F(Packages, ThumbnailsAndBrushes)
{
    PackageFolder src(dir.filePath(u"brush"_s));
    src.Picture(u"tip.png"_s, 9, 9, qRgb(0, 0, 0), "PNG");
    src.Picture(u"tip-2.png"_s, 30, 30, qRgba(0, 0, 0, 100), "PNG");
    src.Table(u"#b#"_s + Row(u"Round"_s, u"tip.png"_s, u"0,4"_s));
    TDataTable brushes;
    EXPECT_TRUE(LoadBrushPackage(brushes, Built(src.Path(), TPackageKind::pkBrushes)));
    const TRowPictures* tip = RowPictures(*brushes.Items(0));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Data.Width(), 9);
    EXPECT_EQ(tip->Data2.Width(), 30);
    // The second, half-transparent picture is blended; the first is drawn opaque.
    EXPECT_EQ(tip->Data2.DrawMode(), TDrawMode::dmBlend);
    EXPECT_EQ(tip->Data.DrawMode(), TDrawMode::dmOpaque);

    TDataTable shadows;
    EXPECT_TRUE(LoadShadowPackage(shadows, Built(src.Path(), TPackageKind::pkShadows)));
    // In a shadow package the same first picture lands in Data2.
    EXPECT_EQ(RowPictures(*shadows.Items(0))->Data2.Width(), 9);
}

TEST_F(Packages, MissingDamagedAndHostilePackages)
{
    TDataTable t;
    t.AddItem(u"kept"_s);
    // A missing package makes the load fail and leaves the table's existing row in place.
    EXPECT_FALSE(LoadEffectPackage(t, dir.filePath(u"missing.dat"_s)));
    EXPECT_EQ(t.ItemCount(), 1); // unchanged
    // A package that is /dev/zero was read until memory ran out.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, dir.filePath(u"zero.dat"_s)));
    const TPackageLoad zero = LoadPackage(t, dir.filePath(u"zero.dat"_s), TPackageKind::pkEffects);
    EXPECT_TRUE(zero.Error.contains(u"not a regular file"_s)) << zero.Error.toStdString();
    EXPECT_EQ(t.ItemCount(), 1);

    PackageFolder src(dir.filePath(u"effects"_s));
    src.Picture(u"a.jpg"_s, 10, 10, qRgb(1, 2, 3), "JPG");
    src.Table(u"#e#"_s + Row(u"A"_s, u"a.jpg"_s) + u'|' + Row(u"B"_s, u"a.jpg"_s));
    const QByteArray good = BuildPackage(src.Path(), TPackageKind::pkEffects);
    // The last four bytes hold the table text's length.
    const qint32 textLength = qFromLittleEndian<qint32>(good.constData() + good.size() - 4);

    QByteArray hugeLength = good;
    qToLittleEndian<qint32>(0x7FFFFFF0, hugeLength.data() + hugeLength.size() - 4);
    QByteArray negativeLength = good;
    qToLittleEndian<qint32>(-5, negativeLength.data() + negativeLength.size() - 4);
    QByteArray damagedSecondBlock = good;
    // Both rows use a.jpg, so the picture data before the text splits into two equal blocks and
    // its midpoint is where the second starts; the byte 4 past it is flipped.
    const qsizetype secondBlock = (good.size() - 4 - textLength) / 2 + 4;
    damagedSecondBlock[secondBlock] = char(damagedSecondBlock[secondBlock] ^ 0x55);

    const struct {
        const char* what;
        QByteArray bytes;
        int rowsKept;
    } cases[] = {
        {"tiny", QByteArray("ab"), 0},
        {"length past the start", hugeLength, 0},
        {"negative length", negativeLength, 0},
        {"second block damaged", damagedSecondBlock, 1},
    };
    for (const auto& c : cases) {
        WriteFile(dir.filePath(u"bad.dat"_s), c.bytes);
        TDataTable bad;
        const TPackageLoad load = LoadPackage(bad, dir.filePath(u"bad.dat"_s), TPackageKind::pkEffects);
        EXPECT_FALSE(load.Error.isEmpty()) << c.what;
        EXPECT_EQ(bad.ItemCount(), c.rowsKept) << c.what;
        // Any row that survives a damaged load still has its picture.
        for (int i = 0; i < bad.ItemCount(); ++i)
            EXPECT_FALSE(RowPictures(*bad.Items(i))->Data2.Empty()) << c.what;
    }

    // A brush whose spacing divisor is zero is refused with its row.
    PackageFolder brush(dir.filePath(u"brush"_s));
    brush.Picture(u"tip.png"_s, 5, 5, qRgb(0, 0, 0), "PNG");
    brush.Table(u"#b#"_s + Row(u"Zero"_s, u"tip.png"_s, u"0,0"_s));
    TDataTable brushes;
    EXPECT_FALSE(LoadPackage(brushes, Built(brush.Path(), TPackageKind::pkBrushes), TPackageKind::pkBrushes)
                     .Error.isEmpty());
    EXPECT_EQ(brushes.ItemCount(), 0);
}

// A piece flag (cell 1 of a nested pattern row) that is not a Boolean
// makes the row damaged: in a package read, in the frame-pattern package
// around it, and in the folder a package is built from.
TEST_F(Packages, PieceFlagThatIsNotABooleanIsDamage)
{
    // Appends the whole body's length as a little-endian 32-bit value after it, followed by
    // Trailer zero bytes.
    const auto withLength = [](QByteArray Body, int Trailer) {
        const QByteArray text = Body;
        Body.append(4 + Trailer, '\0');
        qToLittleEndian<qint32>(qint32(text.size()), Body.data() + text.size());
        return Body;
    };
    const QByteArray nested = withLength("#,,,,,,,,,#c,x,,,,,,,,,,,,,corner.png,,,,,", 0);
    TDataTable pieces;
    TBitmap32 preview;
    // The nested loader reads bytes directly; a bad flag still counts as an existing package, with
    // the row dropped and the reason in the error.
    const TPackageLoad load = LoadNestedPackage(pieces, nested, preview);
    EXPECT_TRUE(load.Exists);
    EXPECT_TRUE(load.Error.contains(u"piece flag"_s)) << load.Error.toStdString();
    EXPECT_EQ(pieces.ItemCount(), 0);

    const QByteArray block = ka::ZlibCompress(nested);
    // The outer row names the compressed nested block and records its size in cell 15.
    const QByteArray outerText = u"#p#0,0,Stars,,Stars,1,,,,,,,,,stars,%1,"_s.arg(block.size()).toUtf8();
    WriteFile(dir.filePath(u"frame2.dat"_s), withLength(block + outerText, 7));
    TDataTable framePatterns;
    const TPackageLoad outer =
        LoadPackage(framePatterns, dir.filePath(u"frame2.dat"_s), TPackageKind::pkFramePatterns);
    EXPECT_TRUE(outer.Exists);
    EXPECT_FALSE(outer.Error.isEmpty());
    EXPECT_EQ(framePatterns.ItemCount(), 0);

    PackageFolder patterns(dir.filePath(u"patterns"_s));
    PackageFolder stars(dir.filePath(u"patterns/stars"_s));
    stars.Picture(u"corner.png"_s, 6, 6, qRgb(0, 0, 255), "PNG");
    stars.Table(u"#,,,,,,,,,#c,yes,,,,,,,,,,,,,corner.png,,,,,"_s);
    patterns.Table(u"#p#"_s + Row(u"Stars"_s, u"stars"_s));
    // The builder refuses the same damage by throwing, here for "yes".
    EXPECT_THROW(BuildPackage(patterns.Path(), TPackageKind::pkFramePatterns), EInOutError);
}

TEST(Bmp32, AlphaSurvivesAndDamageIsRefused)
{
    TBitmap32 b(3, 2, 0x40102030);
    b.SetPixel(2, 1, 0xFF00FF00);
    // Alpha 0x40 must survive encoding, where plain 24-bit BMP would lose it.
    const QByteArray file = ka::EncodeBmp32WithAlpha(b);
    const auto back = ka::DecodeBmp32WithAlpha(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixel(0, 0), 0x40102030u);
    EXPECT_EQ(back->Pixel(2, 1), 0xFF00FF00u);

    QByteArray topDown = file;
    // Offset 22 is the BMP height field; a negative height means rows run top down, so the
    // bottom-right pixel now reads as row 0.
    qToLittleEndian<qint32>(-2, topDown.data() + 22);
    EXPECT_EQ(ka::DecodeBmp32WithAlpha(topDown)->Pixel(2, 0), 0xFF00FF00u);
    // One byte short of the pixel data is refused.
    EXPECT_EQ(ka::DecodeBmp32WithAlpha(file.left(file.size() - 1)), std::nullopt);
    QByteArray huge = file;
    // Offset 18 is the width; 100000 columns cannot fit the file's data, so it is refused.
    qToLittleEndian<qint32>(100000, huge.data() + 18);
    EXPECT_EQ(ka::DecodeBmp32WithAlpha(huge), std::nullopt);
}

TEST_F(Packages, CataloguesFallBackAndFrameCategoriesLoadInOrder)
{
    const QString media = dir.filePath(u"Media/"_s);
    QDir().mkpath(media);
    TCatalogues c = CreateCatalogues(media);
    // With no package files in Media, effects fall back to 24 built-in rows and shadow thumbnails
    // stay empty.
    EXPECT_EQ(c.EffectDT->ItemCount(), 24); // built in
    EXPECT_EQ(c.ShadowThumbDT->ItemCount(), 0);
    // Props(0) of the frame table lists the four category captions separated by dots.
    EXPECT_EQ(c.FrameDT->Props(0).Text(), u"填充.描边.图案.边饰"_s);

    PackageFolder pads(dir.filePath(u"pads"_s)), edges(dir.filePath(u"edges"_s));
    pads.Picture(u"p.png"_s, 4, 4, qRgb(1, 1, 1), "PNG");
    pads.Table(u"#f#"_s + Row(u"Pad"_s, u"p.png"_s));
    edges.Picture(u"e.png"_s, 4, 4, qRgb(2, 2, 2), "PNG");
    edges.Table(u"#f#"_s + Row(u"Edge"_s, u"e.png"_s));
    WriteFile(media + u"frame0.dat"_s, BuildPackage(pads.Path(), TPackageKind::pkFrames));
    WriteFile(media + u"frame3.dat"_s, BuildPackage(edges.Path(), TPackageKind::pkFrameEdges));

    // frame2.dat is absent, so only category 0 loads and 2 stays false, free to be tried again.
    LoadFrameCategory(c, media, 2); // missing: category 0 comes in, 2 stays unmarked
    LoadFrameCategory(c, media, 3);
    // A second call for an already loaded category adds no rows, so the table ends with two.
    LoadFrameCategory(c, media, 3); // once per run
    EXPECT_EQ(c.FrameLoaded, (std::array<bool, 4>{true, false, false, true}));
    ASSERT_EQ(c.FrameDT->ItemCount(), 2);
    EXPECT_EQ(c.FrameDT->Items(0)->Items(2).Text(), u"Pad"_s);
    EXPECT_EQ(RowPictures(*c.FrameDT->Items(1))->Data2.Pixel(0, 0), 0xFF020202u);
}
