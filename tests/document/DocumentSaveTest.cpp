// Saving a document into its picture and document files, parking it in a
// stream, and opening both again.

#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"

#include "common/KaErrors.h"
#include "storage/KaPresets.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QByteArray FileBytes(const QString& FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

class DocumentSaveTest : public testing::Test {
protected:
    QTemporaryDir FDir;
    TPresetTables FPresets = CreatePresetTables(FDir.path() + u'/', {u"Noto Sans"_s, u"Text"_s});

    QString Path(const QString& Name) const { return FDir.filePath(Name); }

    // The document as the editor builds it.
    std::unique_ptr<TImageDraw> Open(TDocumentSource Source)
    {
        auto Doc = std::make_unique<TImageDraw>(std::move(Source));
        Doc->SetPropDT(FPresets.PropDT.get());
        Doc->SetShadowDT(FPresets.ShadowDT.get());
        Doc->SetReflectDT(FPresets.ReflectDT.get());
        Doc->SetObjGradientDT(FPresets.ObjGradientDT.get());
        Doc->InitBitmap();
        Doc->Draw();
        return Doc;
    }

    // A picture file opened as the editor opens it: decoded first.
    std::unique_ptr<TImageDraw> OpenFile(const QString& FileName)
    {
        TLoadedImage Loaded = ka::ReadImageFile(FileName);
        TDocumentSource Source;
        Source.ImageFile = FileName;
        Source.Picture = std::move(Loaded.Bitmap);
        Source.CanvasTransparent = Loaded.HasAlpha;
        Source.BitsPerPixel = Loaded.BitsPerPixel;
        return Open(std::move(Source));
    }

    static void Add(TImageDraw& Doc, TShapeType Type, int X1, int Y1, int X2, int Y2)
    {
        Doc.CreateShape(Type);
        Doc.DrawShape(X1, Y1, X2, Y2);
        Doc.CreateShapeOver(false);
        Doc.SelectShape(TSelectMode::selNone, -1);
    }

    static QString Rows(TImageDraw& Doc)
    {
        Doc.ShapesToRows();
        QString S;
        for (int i = 0; i < Doc.DT().ItemCount(); ++i)
            S += Doc.DT().Items(i)->ToString(true) + u'\n';
        return S;
    }
};

// Where the file-information text of a document file starts.
qsizetype InfoStart(const QByteArray& Bytes)
{
    return Bytes.size() - 8 - qFromLittleEndian<std::int32_t>(Bytes.constData() + Bytes.size() - 8);
}

} // namespace

TEST_F(DocumentSaveTest, TransparentPngWithEveryObjectKindReopensEditable)
{
    TBitmap32 Picture = test::Gradient(60, 40);
    Picture.SetPixel(0, 0, ka::Color32(10, 20, 30, 0));
    const QString File = Path(u"a.png"_s);
    ASSERT_TRUE(Picture.ToImage().save(File, "PNG"));

    auto Doc = OpenFile(File);
    ASSERT_TRUE(Doc->CanvasTransparent());
    const TShapeType Kinds[] = {TShapeType::shRectangle, TShapeType::shEllipse, TShapeType::shHLRect,
                                TShapeType::shArrow,     TShapeType::shLine,    TShapeType::shText,
                                TShapeType::shCallout};
    const int KindCount = int(std::size(Kinds));
    for (int i = 0; i < KindCount; ++i)
        Add(*Doc, Kinds[i], 2 + i * 8, 3, 12 + i * 8, 30);
    // Every character a text may hold comes back: separators of the table's
    // text form, line breaks and Chinese.
    const QString Text = u"中文, a|b\nc\r\nd,,|"_s;
    Doc->SelectShape(TSelectMode::selAll, -1);
    Doc->SetPropertyStr(u"Text"_s, Text, true);
    Doc->SelectShape(TSelectMode::selNone, -1);
    Doc->CreateGuides(0, 12, true);
    Doc->SelectionDT().AddItem(u"named,0.0.4.4,-1,0,,,,"_s);
    Doc->SetChanged(true);
    Doc->Save();
    EXPECT_FALSE(Doc->Changed());
    EXPECT_TRUE(QFile::exists(File + u".qlda"_s));

    const TLoadedImage Saved = ka::ReadImageFile(File);
    EXPECT_TRUE(Saved.HasAlpha);
    EXPECT_EQ(Doc->SrcBmpBitsPixelPer(), 32);

    auto Again = OpenFile(File);
    EXPECT_FALSE(Again->Changed());
    EXPECT_EQ(Again->ShapeCount(), KindCount);
    for (int i = 0; i < KindCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(ka::ShapeOf(*Again->DT().Items(i)), nullptr);
        EXPECT_EQ(ka::ShapeOf(*Again->DT().Items(i))->ShapeType(), Kinds[i]);
    }
    EXPECT_EQ(Rows(*Again), Rows(*Doc));
    for (int i = 5; i < KindCount; ++i)
        EXPECT_EQ(static_cast<TImgText*>(ka::ShapeOf(*Again->DT().Items(i)))->Attributes().Text, Text);
    EXPECT_TRUE(test::SamePixels(Again->SrcBmp(), Doc->SrcBmp()));
    EXPECT_TRUE(test::SamePixels(Again->OriBmp(), Picture));
    EXPECT_EQ(Again->OriBmpFileBytes(), Doc->OriBmpFileBytes());
    EXPECT_EQ(Again->HorzGuides(), std::vector<int>{12});
    EXPECT_EQ(Again->SelectionDT().ToString(true), Doc->SelectionDT().ToString(true));
    EXPECT_TRUE(test::SamePixels(Again->Bitmap(), Doc->Bitmap()));
}

TEST_F(DocumentSaveTest, TwoSavesDifferOnlyInTheEncipheredInformation)
{
    auto Doc = Open(test::NewPicture(8, 6));
    Add(*Doc, TShapeType::shRectangle, 1, 1, 5, 4);
    const QString File = Path(u"b.bmp"_s);
    Doc->SaveAs(File);
    const QByteArray First = FileBytes(File + u".qlda"_s);
    Doc->Save();
    const QByteArray Second = FileBytes(File + u".qlda"_s);

    ASSERT_EQ(InfoStart(First), InfoStart(Second));
    const qsizetype Start = InfoStart(First);
    EXPECT_EQ(First.left(Start), Second.left(Start));
    // The cipher drawn decides the text's length, so its length cell may differ too.
    EXPECT_EQ(First.right(4), Second.right(4));
    EXPECT_NE(First.mid(Start, First.size() - 8 - Start), Second.mid(Start, Second.size() - 8 - Start));

    auto Again = OpenFile(File);
    EXPECT_EQ(Again->FileDT().Items(0)->Items(0).Value(), 17);
    EXPECT_EQ(Again->FileDT().ToString(true), Doc->FileDT().ToString(true));
}

TEST_F(DocumentSaveTest, JpegBytesAreTheOriginalBlockUntilTheOriginalIsReplaced)
{
    const QString File = Path(u"c.jpg"_s);
    ka::SaveBitmap32(test::Gradient(16, 16), File, TImageFormat::ifJpg, 9, ka::TWriteTarget::wtUserFile);
    const QByteArray Jpeg = FileBytes(File);
    auto Doc = OpenFile(File);
    Doc->Save();

    auto Again = OpenFile(File);
    EXPECT_EQ(Again->DT().Props(TImageDraw::OriginalFileNameCell).Text(), u"c.jpg"_s);
    EXPECT_TRUE(FileBytes(File + u".qlda"_s).startsWith(Jpeg));
    EXPECT_EQ(Again->OriBmpFileBytes(), Jpeg);

    Again->SrcBmpToOriBmp();
    Again->Save();
    const QByteArray Replaced = FileBytes(File + u".qlda"_s);
    EXPECT_EQ(quint8(Replaced[0]), 0x78); // a zlib stream of the pixels
    auto Third = OpenFile(File);
    EXPECT_TRUE(Third->OriBmpFileBytes().isEmpty());
    EXPECT_TRUE(test::SamePixels(Third->OriBmp(), Again->OriBmp()));
}

TEST_F(DocumentSaveTest, ParkedNeverSavedPictureComesBackAsItWas)
{
    TDocumentSource Source = test::NewPicture(30, 20);
    Source.CanvasColor = 0x0000FF;
    auto Doc = Open(Source);
    Doc->SrcBmp() = test::Gradient(30, 20);
    Add(*Doc, TShapeType::shArrow, 2, 2, 20, 15);
    // Neither an older layout's migration nor its point upgrade may touch it.
    Add(*Doc, TShapeType::shCallout, 3, 3, 25, 18);
    static_cast<TImgText*>(ka::ShapeOf(*Doc->DT().Items(1)))->EditAttributes().TextGradientColor = u"255/0"_s;
    Doc->CreateRuler(1, 2, 3, 4);
    const QByteArray Stream = Doc->SaveToStream();

    TDocumentSource Parked;
    Parked.DocumentStream = Stream;
    auto Back = Open(std::move(Parked));
    EXPECT_TRUE(Back->Changed()); // never saved
    EXPECT_EQ(Back->FileType(), TImageFormat::ifUnknown);
    EXPECT_TRUE(test::SamePixels(Back->SrcBmp(), Doc->SrcBmp()));
    EXPECT_TRUE(test::SamePixels(Back->OriBmp(), Doc->OriBmp()));
    EXPECT_EQ(Rows(*Back), Rows(*Doc));
    EXPECT_EQ(Back->ShapeCount(), 2);
    EXPECT_TRUE(Back->RulerEnabled());
    EXPECT_EQ(Back->CanvasColor(), Doc->CanvasColor());
}

TEST_F(DocumentSaveTest, ALiveSelectionRowSurvivesParkingButNotTheFile)
{
    auto Doc = Open(test::NewPicture(10, 10));
    Doc->DT().AddItem(u"99,"_s + QString::number(int(TShapeType::shSelection)));
    const QString File = Path(u"d.png"_s);
    Doc->SaveAs(File);
    EXPECT_EQ(OpenFile(File)->DT().ItemCount(), 0);
    TDocumentSource Parked;
    Parked.DocumentStream = Doc->SaveToStream();
    EXPECT_EQ(Open(std::move(Parked))->DT().ItemCount(), 1);
}

TEST_F(DocumentSaveTest, AFormatWithoutWriterIsNeverReportedSaved)
{
    auto Doc = Open(test::NewPicture(4, 4));
    const QString File = Path(u"e.tif"_s);
    EXPECT_THROW(Doc->SaveAs(File), EInOutError);
    EXPECT_TRUE(Doc->Changed());
    EXPECT_FALSE(QFile::exists(File));
    EXPECT_FALSE(QFile::exists(File + u".qlda"_s));
}

TEST_F(DocumentSaveTest, WithoutDocumentFilesAStaleOneCannotBringTheOldPictureBack)
{
    auto Doc = Open(test::NewPicture(6, 6));
    const QString File = Path(u"f.png"_s);
    Doc->SaveAs(File);
    ASSERT_TRUE(QFile::exists(File + u".qlda"_s));

    Doc->SrcBmp() = test::Gradient(6, 6);
    Doc->SetNotSaveDataFile(true);
    Doc->Save();
    EXPECT_FALSE(QFile::exists(File + u".qlda"_s));
    EXPECT_TRUE(test::SamePixels(OpenFile(File)->SrcBmp(), test::Gradient(6, 6)));
}

// The document is put in place before the picture: when it cannot be, the
// picture stays as it was too, and nothing half-written is left behind.
TEST_F(DocumentSaveTest, APictureIsNeverWrittenWithoutItsDocument)
{
    const QDir Folder(Path(u"save"_s));
    ASSERT_TRUE(Folder.mkpath(u"."_s));
    const QString File = Folder.filePath(u"f.png"_s);
    const QString Profile = File + u".qlda"_s;
    {
        QFile Old(File);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("old picture");
    }
    // A folder in the document's place cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(Profile + u"/inside"_s));
    auto Doc = Open(test::NewPicture(4, 4));
    EXPECT_THROW(Doc->SaveAs(File), EInOutError);
    EXPECT_EQ(FileBytes(File), "old picture");
    EXPECT_TRUE(QFileInfo(Profile).isDir());
    EXPECT_TRUE(Doc->Changed());
    EXPECT_EQ(Folder.entryList(QDir::Files | QDir::Hidden), QStringList{u"f.png"_s});
}

// Files are replaced by renaming new ones over them; the new ones keep who
// may read the old ones.
TEST_F(DocumentSaveTest, SavingKeepsWhoMayReadTheFiles)
{
    const QString File = Path(u"private.png"_s);
    auto Doc = Open(test::NewPicture(4, 4));
    Doc->SaveAs(File);
    const auto Private = QFile::ReadOwner | QFile::WriteOwner;
    for (const QString& Name : {File, File + u".qlda"_s})
        ASSERT_TRUE(QFile::setPermissions(Name, Private));
    Doc->SetChanged(true);
    Doc->Save();
    for (const QString& Name : {File, File + u".qlda"_s})
        EXPECT_EQ(QFile::permissions(Name) & ~(QFile::ReadUser | QFile::WriteUser), Private) << Name.toStdString();
}

TEST_F(DocumentSaveTest, CalloutPointsOfOlderDocumentsMoveIntoThePicture)
{
    auto Doc = Open(test::NewPicture(100, 80));
    Add(*Doc, TShapeType::shCallout, 20, 10, 69, 49); // a 50 x 40 box at (20, 10)
    auto& Made = static_cast<TImgText&>(*ka::ShapeOf(*Doc->DT().Items(0)));
    Made.SetStyleId(TImgText::csThought);
    // Older documents kept the points relative to the box, and the text
    // cells 15 places lower.
    Made.SetPoints(u"10.64"_s);
    Doc->ShapesToRows();
    TRow& Row = *Doc->DT().Items(0);
    for (int Cell = 40; Cell <= 57; ++Cell) {
        Row.Items(Cell - 15).SetText(Row.Items(Cell).Text());
        Row.Items(Cell).SetText(QString());
    }
    Doc->FileDT().Items(0)->Items(0).SetValue(12);
    TDocumentSource Older;
    Older.DocumentStream = ka::WriteDocument({Doc->DT(), Doc->FileDT(), Doc->SelectionDT()}, Doc->OriBmp(),
                                             Doc->OriBmpFileBytes(), Doc->SrcBmp(), {}, ka::TDocumentLayout::Stream);

    auto Back = Open(std::move(Older));
    const auto& Callout = static_cast<const TImgText&>(*ka::ShapeOf(*Back->DT().Items(0)));
    EXPECT_EQ(Callout.Points().at(0), TPoint(30, 74));
    // Parked again, the document has the current layout and is not moved twice.
    TDocumentSource Parked;
    Parked.DocumentStream = Back->SaveToStream();
    auto Twice = Open(std::move(Parked));
    EXPECT_EQ(static_cast<const TImgText&>(*ka::ShapeOf(*Twice->DT().Items(0))).Points().at(0), TPoint(30, 74));
}

TEST_F(DocumentSaveTest, AStoredWatermarkObjectIsDroppedOnOpening)
{
    auto Doc = Open(test::NewPicture(60, 40));
    Add(*Doc, TShapeType::shRectangle, 2, 2, 20, 20);
    Add(*Doc, TShapeType::shEllipse, 5, 5, 30, 30);
    Doc->ShapesToRows();
    Doc->DT().Items(0)->Items(2).SetText(u"Watermark"_s);
    TDocumentSource Parked;
    Parked.DocumentStream = ka::WriteDocument({Doc->DT(), Doc->FileDT(), Doc->SelectionDT()}, Doc->OriBmp(),
                                              Doc->OriBmpFileBytes(), Doc->SrcBmp(), {}, ka::TDocumentLayout::Stream);
    auto Back = Open(std::move(Parked));
    ASSERT_EQ(Back->ShapeCount(), 1);
    EXPECT_EQ(ka::ShapeOf(*Back->DT().Items(0))->ShapeType(), TShapeType::shEllipse);
}

TEST_F(DocumentSaveTest, AFailedSaveAsKeepsTheOldFile)
{
    const QString File = Path(u"kept.png"_s);
    ASSERT_TRUE(test::Gradient(20, 10).ToImage().save(File, "PNG"));
    auto Doc = OpenFile(File);
    Doc->SetChanged(true);
    EXPECT_THROW(Doc->SaveAs(Path(u"missing/folder/new.png"_s)), std::exception);
    EXPECT_EQ(Doc->FileName(), File);
    EXPECT_EQ(Doc->Profile(), File + u".qlda"_s);
    EXPECT_TRUE(Doc->Changed());
}

// What a redaction covered is gone from everything saved: the picture file,
// both picture blocks of the document file, the kept file bytes, and what a
// Restore after reopening shows.
TEST_F(DocumentSaveTest, RedactedPixelsLeaveThePictureTheOriginalAndTheKeptFileBytes)
{
    const TBitmap32 Picture = test::Gradient(40, 30);
    const QString File = Path(u"r.png"_s);
    ASSERT_TRUE(Picture.ToImage().save(File, "PNG"));
    auto Doc = OpenFile(File);
    ASSERT_FALSE(Doc->OriBmpFileBytes().isEmpty());
    const QRect Area(5, 4, 20, 10);
    const TColor32 Cover = ka::Color32(1, 2, 3);
    ASSERT_TRUE(Doc->Redact(TPixelRegion::FromRect(Area), {ka::TRedactStyle::Solid, Cover, 16}));
    Doc->Save();

    const auto Expected = [&](int X, int Y) { return Area.contains(X, Y) ? Cover : Picture.Pixel(X, Y); };
    const auto HoldsRedaction = [&](const TBitmap32& Bmp) {
        for (int Y = 0; Y < Picture.Height(); ++Y)
            for (int X = 0; X < Picture.Width(); ++X)
                if (Bmp.Pixel(X, Y) != Expected(X, Y))
                    return false;
        return true;
    };
    TDataTable DT, FileDT, SelectionDT;
    const ka::TDocumentPictures Stored =
        ka::ReadDocument(FileBytes(File + u".qlda"_s), {DT, FileDT, SelectionDT}, ka::TDocumentLayout::File);
    EXPECT_TRUE(Stored.OriFileBytes.isEmpty());
    EXPECT_TRUE(HoldsRedaction(Stored.OriBmp));
    EXPECT_TRUE(HoldsRedaction(Stored.SrcBmp));
    EXPECT_TRUE(HoldsRedaction(ka::ReadImageFile(File).Bitmap));

    auto Again = OpenFile(File);
    Again->ImageRestore();
    EXPECT_TRUE(HoldsRedaction(Again->SrcBmp()));
}

// Once cropped, the original is larger than the picture and cannot be
// matched pixel for pixel: it becomes the redacted picture, so neither the
// covered area nor the cut-away part stays in it.
TEST_F(DocumentSaveTest, RedactionAfterACropLeavesNothingOfTheOldOriginal)
{
    auto Doc = Open(test::NewPicture(30, 30));
    Doc->SrcBmp() = test::Gradient(30, 30);
    Doc->SrcBmpToOriBmp();
    Doc->InitBitmap();
    Doc->CreateShape(TShapeType::shCrop);
    Doc->DrawShape(10, 10, 19, 19);
    Doc->CreateShapeOver(false);
    Doc->Crop();
    Doc->DeleteCropShape();
    ASSERT_TRUE(Doc->OriginalHoldsCutAway());
    EXPECT_FALSE(Doc->Redact(TPixelRegion::FromRect(QRect(40, 40, 5, 5)), {}));
    EXPECT_TRUE(Doc->OriginalHoldsCutAway());

    ASSERT_TRUE(Doc->Redact(TPixelRegion::FromRect(QRect(0, 0, 4, 4)), {ka::TRedactStyle::Mosaic, 0, 2}));
    EXPECT_FALSE(Doc->OriginalHoldsCutAway());
    EXPECT_TRUE(test::SamePixels(Doc->OriBmp(), Doc->SrcBmp()));
}
