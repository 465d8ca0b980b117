// The media built into the program's Media and Texture folders, read with
// the program's own loaders: every list gets the rows it shows, each with
// its pictures.

#include "raster/BrushTip.h"
#include "raster/KaCatalogues.h"
#include "raster/KaImageFiles.h"
#include "raster/KaPackages.h"
#include "storage/KaPresets.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QString MediaDir = QString::fromUtf8(QUILLET_MEDIA_DIR);

// Loads a package and fails the test on any loading problem.
void LoadWhole(TDataTable& Table, const QString& Name, TPackageKind Kind)
{
    const TPackageLoad load = LoadPackage(Table, MediaDir + Name, Kind);
    ASSERT_TRUE(load.Exists) << Name.toStdString();
    EXPECT_TRUE(load.Error.isEmpty()) << Name.toStdString() << ": " << load.Error.toStdString();
}

TEST(MediaPackages, EffectsKeepTheBuiltInRowsAndAddTheSceneOverlays)
{
    TDataTable effects;
    LoadWhole(effects, u"Effects.dat"_s, TPackageKind::pkEffects);
    const auto builtIn = CreateBuiltInEffectCatalogue();
    ASSERT_EQ(effects.ItemCount(), builtIn->ItemCount());
    EXPECT_EQ(effects.PropertyRow()->ToString(true), builtIn->PropertyRow()->ToString(true));
    for (int i = 0; i < effects.ItemCount(); ++i) {
        SCOPED_TRACE(i);
        const TRow& row = *effects.Items(i);
        for (int cell : {1, 2, 4, 5, 10, 14})
            EXPECT_EQ(row.Items(cell).Text(), builtIn->Items(i)->Items(cell).Text()) << cell;
        const TRowPictures* pictures = RowPictures(row);
        if (row.Items(14).Text().isEmpty()) {
            EXPECT_EQ(pictures, nullptr);
            continue;
        }
        // A scene overlay is stretched over the whole photo: it must be large.
        ASSERT_NE(pictures, nullptr);
        EXPECT_GE(pictures->Data2.Width(), 640);
        EXPECT_GE(pictures->Data2.Height(), 480);
    }
    // The editor takes the package's rows, pictures and all.
    const TCatalogues catalogues = CreateCatalogues(MediaDir);
    ASSERT_EQ(catalogues.EffectDT->ItemCount(), builtIn->ItemCount());
    EXPECT_NE(RowPictures(*catalogues.EffectDT->Items(builtIn->ItemCount() - 1)), nullptr);
}

// The shadow and reflection lists: "none", one entry per preset, "custom".
TEST(MediaPackages, ShadowAndReflectionListsHaveAnEntryPerPreset)
{
    QTemporaryDir data;
    const TPresetTables presets = CreatePresetTables(data.path() + u'/', {});
    const TCatalogues catalogues = CreateCatalogues(MediaDir);
    const std::pair<const TDataTable*, const TDataTable*> lists[] = {
        {catalogues.ShadowThumbDT.get(), presets.ShadowDT.get()},
        {catalogues.ReflectThumbDT.get(), presets.ReflectDT.get()},
    };
    for (const auto& [list, presetTable] : lists) {
        ASSERT_EQ(list->ItemCount(), presetTable->ItemCount() + 2);
        for (int i = 0; i < list->ItemCount(); ++i) {
            const TRowPictures* pictures = RowPictures(*list->Items(i));
            ASSERT_NE(pictures, nullptr) << i;
            EXPECT_FALSE(pictures->Data2.Empty()) << i;
            EXPECT_EQ(pictures->Data2.DrawMode(), TDrawMode::dmBlend) << i;
        }
    }
}

TEST(MediaPackages, BrushesStartWithTheRoundTipsAndAllPaint)
{
    TDataTable brushes;
    LoadWhole(brushes, u"Brush.dat"_s, TPackageKind::pkBrushes);
    ASSERT_GE(brushes.ItemCount(), 6);
    const std::vector<TBrushStyle>& builtIn = ka::BuiltInBrushStyles();
    for (int i = 0; i < brushes.ItemCount(); ++i) {
        SCOPED_TRACE(i);
        const std::optional<TBrushStyle> style = ka::BrushStyleOfRow(*brushes.Items(i));
        ASSERT_TRUE(style.has_value());
        ASSERT_FALSE(style->Tip.Empty());
        EXPECT_FALSE(RowPictures(*brushes.Items(i))->Data2.Empty());
        // Some of the tip paints: dark pixels in the middle of the picture.
        const std::vector<std::uint8_t> coverage = ka::TipCoverage(*style, 32);
        EXPECT_GT(*std::max_element(coverage.begin(), coverage.end()), 200);
        if (i < int(builtIn.size())) { // the first rows space like the built-in round tips
            EXPECT_EQ(style->Spacing, builtIn[size_t(i)].Spacing);
            EXPECT_EQ(style->Addend, builtIn[size_t(i)].Addend);
        }
    }
}

TEST(MediaPackages, PatternsAreSquareTiles)
{
    TDataTable patterns;
    LoadWhole(patterns, u"Pattern.dat"_s, TPackageKind::pkPatterns);
    ASSERT_GE(patterns.ItemCount(), 8);
    for (int i = 0; i < patterns.ItemCount(); ++i) {
        SCOPED_TRACE(i);
        const TRowPictures* pictures = RowPictures(*patterns.Items(i));
        ASSERT_NE(pictures, nullptr);
        const TBitmap32& tile = pictures->Data;
        ASSERT_GE(tile.Width(), 64);
        ASSERT_EQ(tile.Width(), tile.Height());
    }
}

TEST(MediaPackages, TexturesAndTheSamplePictureDecode)
{
    const QDir textures(MediaDir + u"../Texture"_s);
    const QStringList files = textures.entryList({u"*.jpg"_s}, QDir::Files);
    ASSERT_GE(files.size(), 6);
    QStringList pictures{MediaDir + u"Sample.jpg"_s};
    for (const QString& file : files)
        pictures.append(textures.filePath(file));
    for (const QString& picture : pictures) {
        bool alpha = false;
        int bits = 0;
        EXPECT_FALSE(ka::LoadImage32(picture, alpha, bits).Empty()) << picture.toStdString();
    }
}

} // namespace
