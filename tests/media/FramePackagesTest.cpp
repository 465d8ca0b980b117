// The frame packages and the clip-art pack built into the program's Media
// folder, read as the program reads them: every frame category has rows,
// each row opens the frame dialog and frames a small picture, and the
// clip-art unpacks into a new gallery's first categories.

#include "editor/FrameDialogSpec.h"

#include "common/Color32.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryClock.h"
#include "gallery/GalleryCliparts.h"
#include "raster/Frames.h"
#include "raster/KaCatalogues.h"
#include "raster/KaPackages.h"
#include "raster/PatternFrame.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString MediaDir = QString::fromUtf8(QUILLET_MEDIA_DIR);
constexpr TColor32 Red = 0xFFC83030;
constexpr TColor32 White = 0xFFFFFFFF;

TBitmap32 SmallPicture()
{
    TBitmap32 B;
    B.SetSize(40, 30, Red);
    return B;
}

// The framed picture of one row, as a click in the pane and the dialog's
// first preview would make it.
ka::TFrameResult Framed(int Category, int Mode, const TRowPictures& Pictures)
{
    switch (Category) {
    case ka::fkPad: return ka::PadFrame(SmallPicture(), Mode, {3, 2, 20, White, Red, White});
    case ka::fkBand: {
        ka::TBandValues Band;
        Band.Width = 2;
        Band.Shape = 30;
        return ka::BandFrame(SmallPicture(), Mode, Band);
    }
    case ka::fkPattern: return ka::PatternFrame(SmallPicture(), ka::PatternLayers(*Pictures.Nested), White);
    default: return {ka::EdgeFrame(SmallPicture(), Pictures.Data2, 100, White), {}, true};
    }
}

TEST(FramePackages, EveryCategoryHasRowsThatOpenTheDialogAndFrameAPicture)
{
    TCatalogues Catalogues = CreateCatalogues(MediaDir);
    for (int Category = ka::fkPad; Category <= ka::fkEdge; ++Category) {
        SCOPED_TRACE(Category);
        LoadFrameCategory(Catalogues, MediaDir, Category);
        ASSERT_TRUE(Catalogues.FrameLoaded[std::size_t(Category)]);
        int Rows = 0;
        for (int r = 0; r < Catalogues.FrameDT->ItemCount(); ++r) {
            const TRow& Row = *Catalogues.FrameDT->Items(r);
            if (Row.Items(1).Value() != Category)
                continue;
            ++Rows;
            const int Mode = Row.Items(5).Value();
            SCOPED_TRACE(Row.Items(4).Text().toStdString());
            EXPECT_FALSE(Row.Items(2).Text().isEmpty() || Row.Items(4).Text().isEmpty());
            EXPECT_TRUE(ka::FrameDialogSpec(Category, Mode));
            const TRowPictures* Pictures = RowPictures(Row);
            ASSERT_NE(Pictures, nullptr);
            // What the pane shows: the frame's picture, or the pattern's preview.
            ASSERT_FALSE(Pictures->Data2.Empty());
            if (Category != ka::fkEdge) {
                EXPECT_LE(Pictures->Data2.Width(), 78);
                EXPECT_LE(Pictures->Data2.Height(), 71);
            }
            if (Category == ka::fkPattern)
                ASSERT_TRUE(Pictures->Nested);
            const ka::TFrameResult Result = Framed(Category, Mode, *Pictures);
            ASSERT_TRUE(Result.Ok);
            if (Category == ka::fkEdge) {
                // The edge takes the colour, the middle keeps the picture.
                EXPECT_EQ(Result.Picture.Pixel(20, 15), Red);
                bool EdgeColoured = false;
                for (int x = 0; x < 40; ++x)
                    EdgeColoured = EdgeColoured || Result.Picture.Pixel(x, 0) != Red;
                EXPECT_TRUE(EdgeColoured);
            } else {
                EXPECT_GT(Result.Picture.Width() * Result.Picture.Height(), 40 * 30);
            }
        }
        EXPECT_GE(Rows, 8);
    }
}

TEST(ClipartPack, FillsTheFirstCategoriesOfANewGallery)
{
    const QString AppDir = MediaDir + u"../"_s;
    std::vector<ka::TPackEntry> Entries;
    ASSERT_TRUE(ka::ReadPackDirectory(MediaDir + u"Cliparts.dat"_s, QString(), Entries).Ok());
    QTemporaryDir Root;
    const QString DataDir = Root.path() + u"/data/"_s;
    const QStringList Names{u"Arrows"_s, u"Marks"_s, u"Numbers"_s};
    ASSERT_TRUE(gallery::UnpackCliparts(AppDir, DataDir, Names).Ok());

    TGalleryCatalog Catalog(Root.path() + u"/gallery/"_s, {u"Mine"_s, u"Captures"_s}, SystemClock());
    // Every file of the pack is a picture the gallery takes.
    EXPECT_EQ(gallery::ImportCliparts(Catalog, DataDir), int(Entries.size()));
    for (const QString& Name : Names) {
        const int Id = Catalog.FindCategory(Name);
        ASSERT_GE(Id, 0) << Name.toStdString();
        EXPECT_GE(Catalog.Items(Id).ItemCount(), 10) << Name.toStdString();
    }
}

} // namespace
