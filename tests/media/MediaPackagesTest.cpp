// The packages built into the program's Media folder, read with the
// program's own loaders.

#include "raster/KaCatalogues.h"
#include "raster/KaPackages.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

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

TEST(MediaPackages, EffectsHaveEveryBuiltInRowAndTheSceneOverlays)
{
    TDataTable effects;
    LoadWhole(effects, u"Effects.dat"_s, TPackageKind::pkEffects);
    ASSERT_EQ(effects.ItemCount(), 24);
    EXPECT_EQ(effects.PropertyRow()->Items(2).Text(), u" Basic.Stylized.Color.Scene"_s);
    int overlays = 0;
    for (int i = 0; i < effects.ItemCount(); ++i) {
        const TRow& row = *effects.Items(i);
        const TRowPictures* pictures = RowPictures(row);
        if (row.Items(1).Value() != 3) {
            EXPECT_EQ(pictures, nullptr) << i;
            continue;
        }
        ASSERT_NE(pictures, nullptr) << i;
        EXPECT_GE(pictures->Data2.Width(), 640) << i;
        ++overlays;
    }
    EXPECT_EQ(overlays, 6);
    // The editor takes the package's rows, not the built-in ones.
    const TCatalogues catalogues = CreateCatalogues(MediaDir);
    ASSERT_EQ(catalogues.EffectDT->ItemCount(), 24);
    EXPECT_NE(RowPictures(*catalogues.EffectDT->Items(23)), nullptr);
}

TEST(MediaPackages, SamplePictureShips)
{
    EXPECT_TRUE(QFileInfo(MediaDir + u"Sample.jpg"_s).isFile());
}

} // namespace
