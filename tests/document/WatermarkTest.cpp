// The watermark layer: where the picture is laid once or tiled, what it
// does with a transparent colour and with files that give no picture.

#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr TColor32 Blue = 0xFF0000FF;

struct TWatermarkFixture {
    QTemporaryDir Dir;
    TImageDraw Doc;

    explicit TWatermarkFixture(int Width, int Height) : Doc(test::NewPicture(Width, Height)) { Doc.InitBitmap(); }

    QString MarkFile(int Width, int Height, TColor32 Color = Blue)
    {
        const QString Name = Dir.filePath(QStringLiteral("mark%1x%2.png").arg(Width).arg(Height));
        ka::SaveBitmap32(TBitmap32(Width, Height, Color), Name, TImageFormat::ifPng, -1, ka::TWriteTarget::wtUserFile);
        return Name;
    }

    // Placed (LocationType 0) or tiled (1), unturned, fully opaque.
    void Add(const QString& File, int LocationType, int Location, int Margin = 0, int Gap = 0, bool UseTC = false,
             int TC = 0)
    {
        Doc.AddWatermark(File, LocationType, Location, Margin, Margin, Gap, Gap, 0, 255, UseTC, TC);
        Doc.InitBitmap();
    }

    bool Marked(int X, int Y) const { return (Doc.WMBmp().Pixel(X, Y) >> 24) != 0; }
};

TEST(Watermark, TilesStartWhileMoreThanAThirdOfATileFits)
{
    // 50 pixels wide, tiles of 20: copies at 0, 20 and 40 (40 < 50 - 20 / 3).
    TWatermarkFixture F(50, 30);
    F.Add(F.MarkFile(20, 10), 1, 0);
    ASSERT_TRUE(F.Doc.WMEnabled());
    EXPECT_TRUE(F.Marked(45, 5));
    EXPECT_TRUE(F.Marked(45, 25));
    // With a gap of 5 the third copy would start at 50: two columns.
    F.Add(F.MarkFile(20, 10), 1, 0, 0, 5);
    EXPECT_TRUE(F.Marked(25, 0));
    EXPECT_FALSE(F.Marked(22, 0));
    EXPECT_FALSE(F.Marked(47, 0));
}

TEST(Watermark, PlacesOneCopyAtEachLocation)
{
    TWatermarkFixture F(101, 60);
    const QString File = F.MarkFile(50, 10);
    F.Add(File, 0, 4);
    // Centred: (101 - 50) / 2 truncates to 25.
    EXPECT_FALSE(F.Marked(24, 25));
    EXPECT_TRUE(F.Marked(25, 25));
    EXPECT_TRUE(F.Marked(74, 25));
    EXPECT_FALSE(F.Marked(75, 25));
    // Bottom-right with margins of 10 %: 10 and 6 pixels from the edges.
    F.Add(File, 0, 3, 10);
    EXPECT_TRUE(F.Marked(90, 53));
    EXPECT_FALSE(F.Marked(91, 53));
    EXPECT_FALSE(F.Marked(90, 54));
    EXPECT_EQ(F.Doc.WMBmp().MasterAlpha(), 255);
}

TEST(Watermark, TheTransparentColourIsCutOut)
{
    TWatermarkFixture F(40, 40);
    F.Add(F.MarkFile(20, 20, 0xFF00FF00), 0, 0, 0, 0, true, 0x00FF00);
    ASSERT_TRUE(F.Doc.WMEnabled());
    EXPECT_FALSE(F.Marked(5, 5));
}

TEST(Watermark, FilesThatGiveNoFitPictureSwitchItOff)
{
    TWatermarkFixture F(40, 40);
    QFile Damaged(F.Dir.filePath(QStringLiteral("damaged.png")));
    ASSERT_TRUE(Damaged.open(QIODevice::WriteOnly));
    Damaged.write("\x89PNG\r\n\x1a\n not really");
    Damaged.close();
    for (const QString& File : {F.Dir.filePath(QStringLiteral("missing.png")), Damaged.fileName(),
                                F.MarkFile(2000, 1001)}) {
        F.Add(F.MarkFile(10, 10), 0, 0);
        ASSERT_TRUE(F.Doc.WMEnabled());
        F.Add(File, 0, 0);
        EXPECT_FALSE(F.Doc.WMEnabled()) << qPrintable(File);
        EXPECT_TRUE(F.Doc.WMBmp().Empty());
    }
}

TEST(Watermark, TheLayerFollowsThePictureAndShowsInTheView)
{
    TWatermarkFixture F(40, 30);
    F.Doc.AddWatermark(F.MarkFile(10, 10), 0, 0, 0, 0, 0, 0, 0, 128, false, 0);
    F.Doc.InitBitmap();
    F.Doc.Draw();
    // Half the blue over white.
    const TColor32 Shown = F.Doc.Bitmap().Pixel(2, 2);
    EXPECT_NEAR(int(Shown & 0xFF), 255, 1);
    EXPECT_NEAR(int((Shown >> 16) & 0xFF), 127, 2);
    EXPECT_EQ(F.Doc.Bitmap().Pixel(20, 20), 0xFFFFFFFFu);
    F.Doc.Rotate(1);
    EXPECT_EQ(F.Doc.WMBmp().Width(), 30);
    EXPECT_EQ(F.Doc.WMBmp().Height(), 40);
}

// Applied, the watermark is the picture's own pixels: it is one step of
// this picture's history and no longer a layer over it.
TEST(Watermark, AnAppliedWatermarkIsPartOfThePictureInOneStep)
{
    TWatermarkFixture F(40, 30);
    TDataTable History;
    F.Doc.SetUndoDT(&History);
    F.Doc.SaveUndoFirst();
    EXPECT_FALSE(F.Doc.ApplyWatermark());
    F.Add(F.MarkFile(10, 10), 0, 0);
    ASSERT_TRUE(F.Doc.ApplyWatermark());
    EXPECT_FALSE(F.Doc.WMEnabled());
    EXPECT_TRUE(F.Doc.WMBmp().Empty());
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(2, 2), Blue);
    EXPECT_TRUE(F.Doc.Changed());
    F.Doc.SaveUndo();
    ASSERT_EQ(F.Doc.UndoCount(), 2);
    F.Doc.Undo();
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(2, 2), 0xFFFFFFFFu);
    F.Doc.Redo();
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(2, 2), Blue);
}

} // namespace
