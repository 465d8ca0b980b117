// Building a document from its sources, composing the view bitmap, the
// original image and its thumbnail.

#include "common/KaFileWrite.h"
#include "document/DocumentFile.h"
#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The new transparent canvas colour: white with zero alpha.
constexpr TColor32 TransparentWhite = 0x00FFFFFF;
constexpr TColor32 OpaqueWhite = 0xFFFFFFFF;

// A picture file "a,b.png" of a small gradient in a folder of its own.
class PictureFileTest : public testing::Test {
protected:
    QTemporaryDir FDir;
    // The comma in the name checks that the stored name cell is escaped.
    QString FFile = FDir.filePath(u"a,b.png"_s);
    TBitmap32 FPicture = test::Gradient(6, 4);

    // The fixture writes the gradient as a PNG file; a failed save stops the test.
    void SetUp() override { ASSERT_TRUE(FPicture.ToImage().save(FFile, "PNG")); }

    // Describes the file's picture, already decoded, with a transparent canvas and 24 bits per
    // pixel.
    TDocumentSource Source() const
    {
        TDocumentSource S;
        S.ImageFile = FFile;
        S.Picture = FPicture;
        S.CanvasTransparent = true;
        S.BitsPerPixel = 24;
        return S;
    }
};

TEST(ImageDraw, NewTransparentPictureIsTransparentWhiteAndDrawKeepsIt)
{
    TDocumentSource Source = test::NewPicture(3, 2);
    Source.CanvasTransparent = true;
    TImageDraw Doc(Source);
    EXPECT_TRUE(test::AllPixelsAre(Doc.SrcBmp(), TransparentWhite));
    EXPECT_TRUE(Doc.Changed()); // a new picture has never been saved

    int ViewChanges = 0;
    Doc.OnViewChanged = [&](TImageDraw*) { ++ViewChanges; };
    // One InitBitmap followed by one Draw must raise OnViewChanged exactly once.
    Doc.InitBitmap();
    Doc.Draw();
    EXPECT_EQ(Doc.Width(), 3);
    EXPECT_EQ(Doc.Height(), 2);
    EXPECT_TRUE(test::AllPixelsAre(Doc.Bitmap(), TransparentWhite));
    EXPECT_EQ(ViewChanges, 1);
    // The view shows the transparency on a white canvas.
    EXPECT_TRUE(Doc.CanvasTransparent());
    EXPECT_EQ(Doc.CanvasColor(), OpaqueWhite);
}

TEST(ImageDraw, NewPictureTakesTheCanvasColourAndAtLeastOnePixel)
{
    const struct {
        int Width, Height;
        int TableColor;
        QSize Size;
        TColor32 Pixel;
    } cases[] = {
        {4, 3, 0x0000FF, QSize(4, 3), 0xFFFF0000}, // table colours are 0x00BBGGRR
        {0, 5, 0xFF8000, QSize(1, 5), 0xFF0080FF},
        {-2, 0, 0x000000, QSize(1, 1), 0xFF000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TableColor);
        TDocumentSource Source = test::NewPicture(c.Width, c.Height);
        Source.CanvasColor = c.TableColor;
        TImageDraw Doc(Source);
        EXPECT_EQ(Doc.SrcBmp().Width(), c.Size.width());
        EXPECT_EQ(Doc.SrcBmp().Height(), c.Size.height());
        EXPECT_TRUE(test::AllPixelsAre(Doc.SrcBmp(), c.Pixel));
        EXPECT_TRUE(test::SamePixels(Doc.OriBmp(), Doc.SrcBmp()));
        // The cell keeps the table colour as given and is not converted to ARGB.
        EXPECT_EQ(Doc.DT().Props(TImageDraw::CanvasColorCell).Value(), c.TableColor);
        Doc.InitBitmap();
        EXPECT_EQ(Doc.CanvasColor(), c.Pixel);
    }
}

TEST(ImageDraw, NewPictureWithPatternIsTiledFromTheTopLeft)
{
    const TBitmap32 Pattern = test::Gradient(3, 2);
    TDocumentSource Source = test::NewPicture(7, 5);
    Source.CanvasPattern = Pattern;
    Source.CanvasTransparent = true; // the pattern wins
    TImageDraw Doc(Source);
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 7; ++X)
            ASSERT_EQ(Doc.SrcBmp().Pixel(X, Y), Pattern.Pixel(X % 3, Y % 2)) << X << ',' << Y;
}

TEST(ImageDraw, DrawCopiesTheWorkingPictureUnblended)
{
    TImageDraw Doc(test::NewPicture(2, 1));
    Doc.SrcBmp().SetPixel(0, 0, 0x80123456);
    Doc.InitBitmap();
    Doc.Draw();
    // A half-transparent pixel reaches the view bitmap exactly as it is, without being blended
    // over the white canvas.
    EXPECT_EQ(Doc.Bitmap().Pixel(0, 0), 0x80123456u);
    EXPECT_EQ(Doc.Bitmap().Pixel(1, 0), OpaqueWhite);
}

TEST(ImageDraw, PastedPictureIsNewWithAnOpaqueWhiteCanvas)
{
    TDocumentSource Source;
    Source.FromClipboard = true;
    Source.Picture = test::Gradient(5, 3);
    Source.CanvasTransparent = true; // not for a pasted picture
    Source.Width = 50;               // nor the new-picture size
    TImageDraw Doc(Source);
    // The pasted pixels are kept as they are, while the Width of 50 is ignored.
    EXPECT_TRUE(test::SamePixels(Doc.SrcBmp(), test::Gradient(5, 3)));
    EXPECT_TRUE(test::SamePixels(Doc.OriBmp(), Doc.SrcBmp()));
    EXPECT_TRUE(Doc.Changed());
    EXPECT_EQ(Doc.FileType(), TImageFormat::ifUnknown);
    EXPECT_TRUE(Doc.Profile().isEmpty());
    Doc.InitBitmap();
    EXPECT_FALSE(Doc.CanvasTransparent());
    EXPECT_EQ(Doc.CanvasColor(), OpaqueWhite);
}

TEST_F(PictureFileTest, KeepsTheFileBytesAndItsEscapedName)
{
    TImageDraw Doc(Source());
    QFile File(FFile);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(Doc.OriBmpFileBytes(), File.readAll());
    // The name cell holds the escaped form, which differs from the raw name because of the comma.
    EXPECT_EQ(Doc.DT().Props(TImageDraw::OriginalFileNameCell).Text(), EscapeText(u"a,b.png"_s));
    EXPECT_NE(Doc.DT().Props(TImageDraw::OriginalFileNameCell).Text(), u"a,b.png"_s);

    EXPECT_TRUE(test::SamePixels(Doc.SrcBmp(), FPicture));
    EXPECT_TRUE(test::SamePixels(Doc.OriBmp(), FPicture));
    EXPECT_EQ(Doc.FileType(), TImageFormat::ifPng);
    // The document file path is the picture path with ".qlda" appended.
    EXPECT_EQ(Doc.Profile(), FFile + u".qlda"_s);
    EXPECT_EQ(Doc.SrcBmpBitsPixelPer(), 24);
    // A picture freshly loaded from its file counts as unchanged.
    EXPECT_FALSE(Doc.Changed());
    Doc.InitBitmap();
    EXPECT_TRUE(Doc.CanvasTransparent());
}

TEST_F(PictureFileTest, UnknownBitsPerPixelComeFromTheFileInformation)
{
    TDocumentSource S = Source();
    S.BitsPerPixel = -1;
    TImageDraw Doc(S);
    EXPECT_EQ(Doc.SrcBmpBitsPixelPer(), 0); // a picture without document file has none
    // The file information table has 5 rows, and its first row has 20 cells.
    EXPECT_EQ(Doc.FileDT().ItemCount(), 5);
    EXPECT_EQ(Doc.FileDT().Items(0)->ItemCount(), 20);
}

TEST_F(PictureFileTest, DamagedParkedDocumentsAndDocumentFilesAreRefused)
{
    TDocumentSource Parked = Source();
    Parked.DocumentStream = "parked";
    // A parked document stream that cannot be read makes construction throw.
    EXPECT_THROW(TImageDraw{Parked}, ka::EDocumentFileError);

    QFile File(FFile + u".qlda"_s);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // Leaves an empty document file beside the picture, which is refused as well.
    File.close();
    EXPECT_THROW(TImageDraw{Source()}, ka::EDocumentFileError);
    ASSERT_TRUE(File.remove());
    // Once that file is removed, the picture alone opens again.
    EXPECT_NO_THROW(TImageDraw{Source()});
}

// Canvas cells of a document file that are not numbers read as their
// defaults (an opaque white canvas), as the editor and quillet-cli open it.
TEST_F(PictureFileTest, CanvasCellsThatAreNotNumbersGiveTheDefaultCanvas)
{
    const struct {
        const char* Color;
        const char* Transparent;
        bool IsTransparent;
        TColor32 Canvas;
    } Cases[] = {
        {"blue", "0", false, OpaqueWhite},
        {"255", "maybe", false, 0xFFFF0000},
        {"green", "-1", true, OpaqueWhite},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Color);
        TDataTable DT, FileDT, SelectionDT;
        // The minimal file information, with a version, that the written document file carries.
        FileDT.Init(ka::FileInfoRows, ka::FileInfoCells);
        FileDT.Items(0)->Items(ka::FileVersionCell).SetValue(ka::DocumentVersion);
        DT.SetPropCount(ka::DocumentPropCount);
        DT.Props(TImageDraw::CanvasColorCell).SetText(QString::fromLatin1(C.Color));
        DT.Props(TImageDraw::CanvasTransparentCell).SetText(QString::fromLatin1(C.Transparent));
        // Writes a document file beside the picture, holding only the canvas cells under test.
        ka::WriteFileAtomically(FFile + u".qlda"_s,
                                ka::WriteDocument({DT, FileDT, SelectionDT}, FPicture, {}, FPicture, {},
                                                  ka::TDocumentLayout::File),
                                ka::TWriteTarget::wtUserFile);
        TImageDraw Doc(Source());
        Doc.InitBitmap();
        Doc.Draw();
        EXPECT_EQ(Doc.CanvasTransparent(), C.IsTransparent);
        EXPECT_EQ(Doc.CanvasColor(), C.Canvas);
        // The view has no objects, so it must equal the picture itself.
        EXPECT_TRUE(test::SamePixels(Doc.Bitmap(), FPicture));
    }
}

TEST_F(PictureFileTest, RestoreBringsBackTheOriginalFixedBySrcBmpToOriBmp)
{
    TImageDraw Doc(Source());
    int OriChanges = 0;
    Doc.OnOriBmpChanged = [&](TImageDraw*) { ++OriChanges; };

    Doc.SrcBmp().SetPixel(1, 1, 0xFF00FF00);
    const TBitmap32 Moment = Doc.SrcBmp();
    // Makes the current working picture the original, raising OnOriBmpChanged once and dropping
    // the original file's name and bytes.
    Doc.SrcBmpToOriBmp();
    EXPECT_EQ(OriChanges, 1);
    EXPECT_TRUE(Doc.DT().Props(TImageDraw::OriginalFileNameCell).Text().isEmpty());
    EXPECT_TRUE(Doc.OriBmpFileBytes().isEmpty());
    EXPECT_TRUE(Doc.Changed());
    EXPECT_FALSE(Doc.Modified()); // no undo step of its own

    // Replaced with a different 9 x 9 picture, so the restore below visibly changes both size and
    // pixels.
    Doc.SrcBmp() = test::Gradient(9, 9);
    Doc.ImageRestore();
    EXPECT_TRUE(test::SamePixels(Doc.SrcBmp(), Moment));
    EXPECT_TRUE(Doc.SrcBmpChanged());
    EXPECT_TRUE(Doc.Modified());
    // Restoring also resizes the view bitmap back to the 6-pixel width.
    EXPECT_EQ(Doc.Width(), 6); // the view bitmap follows
}

TEST(ImageDraw, ThumbnailIsACopyThatLaterChangesDoNotTouch)
{
    TImageDraw Doc(test::NewPicture(40, 20));
    const TBitmap32 Thumb = Doc.MakeThumbOfOriBmp(10, 10);
    EXPECT_EQ(Thumb.Width(), 10);
    // A 40 x 20 picture fitted into a 10 x 10 box keeps its aspect ratio, giving 10 x 5.
    EXPECT_EQ(Thumb.Height(), 5);
    EXPECT_TRUE(test::AllPixelsAre(Thumb, OpaqueWhite));

    Doc.SrcBmp().Clear(0xFF000000);
    Doc.SrcBmpToOriBmp();
    // The earlier thumbnail is a separate bitmap and stays white after the original turns black.
    EXPECT_TRUE(test::AllPixelsAre(Thumb, OpaqueWhite));
    EXPECT_TRUE(test::AllPixelsAre(Doc.MakeThumbOfOriBmp(10, 10), 0xFF000000));
    // Another box gives another thumbnail, even with the original unchanged.
    EXPECT_EQ(Doc.MakeThumbOfOriBmp(20, 20).Width(), 20);
}

TEST(ImageDraw, ControlModeChangeRepaintsTheOverlayOnce)
{
    TImageDraw Doc(test::NewPicture(1, 1));
    int ViewChanges = 0;
    Doc.OnViewChanged = [&](TImageDraw*) { ++ViewChanges; };
    Doc.SetControlMode(TControlMode::cmObject);
    // The test relies on cmObject causing no view notice on a fresh document.
    EXPECT_EQ(ViewChanges, 0);
    // The switch to cmProcess must cause exactly one repaint notice.
    Doc.SetControlMode(TControlMode::cmProcess);
    EXPECT_EQ(ViewChanges, 1);
}

TEST(ImageDraw, ScaledSizesRoundHalvesToEven)
{
    TImageDraw Doc(test::NewPicture(5, 3));
    Doc.InitBitmap();
    Doc.SetScale(0.5f);
    EXPECT_EQ(Doc.ScaleWidth(), 2);  // 2.5
    EXPECT_EQ(Doc.ScaleHeight(), 2); // 1.5
    // The offsets are added after scaling, as the expected point below shows.
    Doc.SetOffsetHorz(10);
    Doc.SetOffsetVert(-4);
    EXPECT_EQ(Doc.ViewPoint(3, 5), QPoint(12, -2)); // 1.5 -> 2, 2.5 -> 2
}

} // namespace
