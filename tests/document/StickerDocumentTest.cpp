// Stickers and the crop frame in a document: pasting pictures, keeping
// sticker pictures through saving, parking and undo, and cropping.

#include "ObjectsFixture.h"

#include "objects/ImageCrop.h"
#include "objects/ImageSmall.h"

#include "common/Color32.h"
#include "raster/Redaction.h"
#include "platform/Clipboard.h"

#include <QtCore/QtEndian>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Opaque white. The crop tests compare drawn pixels inside the frame against it.
constexpr TColor32 White = 0xFFFFFFFF;

// The object in row Row of the document's table as a sticker, or null when that row holds another
// kind of object.
TImgSmall* StickerAt(TImageDraw& Doc, int Row)
{
    return dynamic_cast<TImgSmall*>(ka::ShapeOf(*Doc.DT().Items(Row)));
}

// Counts only the sticker rows; boxes and other objects added with Add are skipped.
int StickerCount(const TImageDraw& Doc)
{
    int Count = 0;
    for (int i = 0; i < Doc.DT().ItemCount(); ++i)
        Count += dynamic_cast<const TImgSmall*>(ka::ShapeOf(*Doc.DT().Items(i))) != nullptr;
    return Count;
}

// Half-transparent at one corner, so that alpha and colours both show.
TBitmap32 Picture(int W, int H)
{
    TBitmap32 P = test::Gradient(W, H);
    // The corner pixel gets alpha 128.
    P.SetPixel(0, 0, ka::Color32(10, 20, 30, 128));
    return P;
}

struct TStickerFixture : test::TObjectsFixture {
    // Every test's steps go to Undo. Tests that undo still call SaveUndoFirst themselves.
    TStickerFixture() { Doc.SetUndoDT(&Undo); }
    TDataTable Undo;

    // Pastes Image with its top-left corner at (X, Y); the new sticker's row.
    int Paste(const TBitmap32& Image, int X, int Y)
    {
        // The new sticker is appended as the last row. If nothing is added, the returned row
        // belongs to an earlier object, or is -1 when there is none.
        Doc.Paste(X, Y, &Image);
        return Doc.DT().ItemCount() - 1;
    }
    // The editor's steps after an action.
    void Step()
    {
        // SaveUndo skips a step when the document is not modified (see the text tests), so the
        // flag is set first.
        Doc.SetModified(true);
        Doc.SaveUndo();
    }
};

// The stream with the object table's rows changed by Change; the stream
// ends with the table text, its length, the file information, its length.
QByteArray WithRowsChanged(const QByteArray& Stream, const std::function<void(TDataTable&)>& Change)
{
    // The trailer is read from the end of the stream. The last 4 bytes hold the info length L, so
    // info starts at size - 4 - L. The 4 bytes before it hold the table length T, so the table
    // starts T bytes earlier. For example, with size 1000, L 100 and T 300, info starts at 896 and
    // the table at 592.
    const auto Int32At = [&](qsizetype Pos) { return qFromLittleEndian<std::int32_t>(Stream.constData() + Pos); };
    const qsizetype InfoLength = Int32At(Stream.size() - 4);
    const qsizetype InfoStart = Stream.size() - 4 - InfoLength;
    const qsizetype TableLength = Int32At(InfoStart - 4);
    const qsizetype TableStart = InfoStart - 4 - TableLength;
    TDataTable DT;
    DT.Init(QString::fromUtf8(Stream.mid(TableStart, TableLength)));
    // The changed table is written back with its new little-endian length, and the info block and
    // its length are copied unchanged from InfoStart.
    Change(DT);
    const QByteArray Table = DT.ToString(true).toUtf8();
    QByteArray Out = Stream.left(TableStart) + Table;
    char Length[4];
    qToLittleEndian(std::int32_t(Table.size()), Length);
    Out.append(Length, 4);
    return Out + Stream.mid(InfoStart);
}

} // namespace

TEST(StickerDocument, PastedPictureBecomesASelectedStickerOfItsSize)
{
    TStickerFixture F;
    const TBitmap32 Image = Picture(6, 4);
    // A 6 by 4 picture centred on (50, 40) gives left 47, top 38, right 53 and bottom 42.
    F.Doc.Paste(50, 40, &Image, false, true);
    ASSERT_EQ(StickerCount(F.Doc), 1);
    const TImgSmall& S = *StickerAt(F.Doc, 0);
    EXPECT_EQ(S.SRect(), (TRect{47, 38, 53, 42})); // centred on (50, 40)
    EXPECT_TRUE(S.Selected());
    EXPECT_EQ(S.Opacity(), 255);
    EXPECT_TRUE(test::SamePixels(S.SrcBmp(), Image));
    EXPECT_TRUE(F.Doc.Changed());
    F.Doc.Draw();
    // The sticker's top-left is (47, 38), so view pixel (48, 39) shows picture pixel (1, 1).
    EXPECT_EQ(F.Doc.Bitmap().Pixel(48, 39), Image.Pixel(1, 1));

    // An empty picture adds nothing.
    TBitmap32 Empty;
    F.Doc.Paste(0, 0, &Empty);
    EXPECT_EQ(StickerCount(F.Doc), 1);
}

TEST(StickerDocument, ClipboardPictureAndCopiedStickerPasteAsStickers)
{
    TStickerFixture F;
    const TBitmap32 Image = test::Gradient(5, 3);
    ka::CopyImageToClipboard(Image.ToImage());
    EXPECT_TRUE(F.Doc.PasteEnabled());
    // With no image given and the flag true, the picture is taken from the clipboard.
    F.Doc.Paste(10, 10, nullptr, true);
    ASSERT_EQ(StickerCount(F.Doc), 1);
    EXPECT_TRUE(test::SamePixels(StickerAt(F.Doc, 0)->SrcBmp(), Image));

    // Copying the sticker object carries its picture to another document.
    F.Doc.CopyShape();
    // Because the system clipboard is cleared before To pastes, the sticker reaches To without the
    // clipboard's picture.
    QGuiApplication::clipboard()->clear();
    TStickerFixture To;
    ASSERT_TRUE(To.Doc.PasteEnabled());
    // Pasting a copied sticker places its top-left at (30, 20), giving {30, 20, 35, 23} for 5 by
    // 3, not centred like the call with true.
    To.Doc.Paste(30, 20);
    ASSERT_EQ(StickerCount(To.Doc), 1);
    EXPECT_EQ(StickerAt(To.Doc, 0)->SRect(), (TRect{30, 20, 35, 23}));
    EXPECT_TRUE(test::SamePixels(StickerAt(To.Doc, 0)->SrcBmp(), Image));

    // The sticker's own picture goes to the clipboard on white.
    To.Doc.SelectShape(TSelectMode::selNone, -1);
    To.Doc.ClickShape(TSelectMode::selOne, StickerAt(To.Doc, 0)->Id());
    To.Doc.SetCurrentShapeId(StickerAt(To.Doc, 0)->Id());
    To.Doc.CopySmallToClipboard();
    EXPECT_TRUE(test::SamePixels(TBitmap32::FromImage(ka::ClipboardImage()), Image));
}

TEST(StickerDocument, TwoStickersSavedAndReopenedShowTheSamePixels)
{
    TStickerFixture F;
    F.Paste(Picture(6, 4), 20, 30);
    F.Add({60, 60, 90, 80});
    const int Second = F.Paste(Picture(3, 9), 100, 10);
    // The 3 by 9 picture is stretched to 12 by 18 and turned by 30. Its centre is recalculated
    // after the rect and angle change.
    StickerAt(F.Doc, Second)->SetSRect({100, 10, 112, 28}); // stretched
    StickerAt(F.Doc, Second)->SetAngle(30);
    StickerAt(F.Doc, Second)->CalcCenterPoint();
    F.Doc.Draw();
    const TBitmap32 Shown = F.Doc.Bitmap();

    const QString File = F.DataDir.filePath(u"two.png"_s);
    // The document is saved as a file and reopened from that file and its picture. After PropDT
    // and InitBitmap it holds two stickers plus the box, none refused, and draws the same pixels.
    F.Doc.SaveAs(File);
    TDocumentSource Source;
    Source.ImageFile = File;
    Source.Picture = ka::ReadImageFile(File).Bitmap;
    TImageDraw Back(std::move(Source));
    Back.SetPropDT(F.Presets.PropDT.get());
    Back.InitBitmap();
    Back.Draw();
    EXPECT_EQ(StickerCount(Back), 2);
    EXPECT_EQ(Back.ShapeCount(), 3);
    EXPECT_EQ(Back.RefusedStickerCount(), 0);
    EXPECT_TRUE(test::SamePixels(Back.Bitmap(), Shown));
}

TEST(StickerDocument, ParkedStreamWithADamagedStickerKeepsTheRest)
{
    TStickerFixture F;
    F.Paste(Picture(6, 4), 20, 30);
    F.Add({60, 60, 90, 80});
    F.Paste(Picture(3, 9), 100, 10);
    const QByteArray Damaged = WithRowsChanged(F.Doc.SaveToStream(), [](TDataTable& DT) {
        // Row 2 is the second sticker (rows are sticker, box, sticker). With an impossible size it
        // is refused, while the first sticker, the box and the picture survive.
        DT.Items(2)->Items(ka::StickerSizeColumn).SetText(u"99999999"_s);
    });
    TDocumentSource Source;
    Source.DocumentStream = Damaged;
    TImageDraw Back(std::move(Source));
    EXPECT_EQ(Back.RefusedStickerCount(), 1);
    EXPECT_EQ(StickerCount(Back), 1);
    EXPECT_EQ(Back.ShapeCount(), 2);
    EXPECT_TRUE(test::SamePixels(StickerAt(Back, 0)->SrcBmp(), Picture(6, 4)));
    EXPECT_TRUE(test::SamePixels(Back.SrcBmp(), F.Doc.SrcBmp()));
}

TEST(StickerDocument, UndoGivesBackAStickersPicture)
{
    TStickerFixture F;
    // The first step is taken before the paste, then one step after the paste and one after the
    // flip. Two Undos therefore remove the sticker.
    F.Doc.SaveUndoFirst();
    const TBitmap32 Image = Picture(4, 2);
    F.Doc.Paste(5, 5, &Image);
    F.Doc.SetCurrentShapeId(StickerAt(F.Doc, 0)->Id());
    F.Step();
    F.Doc.FlipShape(0);
    F.Step();
    const TBitmap32 Flipped = StickerAt(F.Doc, 0)->SrcBmp();
    // Flipping mirrors across the width: on a 4-wide picture, (0, 0) lands at (3, 0).
    EXPECT_EQ(Flipped.Pixel(3, 0), Image.Pixel(0, 0));

    F.Doc.Undo();
    ASSERT_EQ(StickerCount(F.Doc), 1);
    EXPECT_TRUE(test::SamePixels(StickerAt(F.Doc, 0)->SrcBmp(), Image));
    F.Doc.Redo();
    EXPECT_TRUE(test::SamePixels(StickerAt(F.Doc, 0)->SrcBmp(), Flipped));
    F.Doc.Undo();
    F.Doc.Undo();
    EXPECT_EQ(StickerCount(F.Doc), 0);
}

// Redacting a selected sticker covers its own picture, in what is shown and
// in the stream the picture is parked or saved with; one step undoes it.
TEST(StickerDocument, RedactingASelectedStickerCoversItsOwnPicture)
{
    TStickerFixture F;
    F.Doc.SaveUndoFirst();
    const TBitmap32 Secret = test::Gradient(20, 10);
    F.Doc.Paste(50, 40, &Secret, false, true);
    F.Doc.SetCurrentShapeId(StickerAt(F.Doc, 0)->Id());
    F.Step();
    const TColor32 Cover = ka::Color32(1, 2, 3);
    // A solid cover in colour (1, 2, 3).
    const ka::TRedactParams Params{ka::TRedactStyle::Solid, Cover, 16};
    ASSERT_TRUE(F.Doc.RedactSelectedSticker(Params));
    F.Step();
    // Passes only when every pixel equals Cover and the bitmap is not empty, so an empty picture
    // fails.
    const auto AllCovered = [&](const TBitmap32& B) {
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = 0; X < B.Width(); ++X)
                if (B.Pixel(X, Y) != Cover)
                    return false;
        return !B.Empty();
    };
    EXPECT_TRUE(AllCovered(StickerAt(F.Doc, 0)->SrcBmp()));
    F.Doc.Draw();
    // The 20 by 10 sticker centred on (50, 40) spans x 40..59 and y 35..44, so (45, 38) lies on
    // it.
    EXPECT_EQ(F.Doc.Bitmap().Pixel(45, 38), Cover);

    TDocumentSource Source;
    Source.DocumentStream = F.Doc.SaveToStream();
    TImageDraw Back(std::move(Source));
    ASSERT_EQ(StickerCount(Back), 1);
    EXPECT_TRUE(AllCovered(StickerAt(Back, 0)->SrcBmp()));

    // A single Undo brings the original pixels back. After that, with nothing selected, redacting
    // returns false.
    F.Doc.Undo();
    EXPECT_TRUE(test::SamePixels(StickerAt(F.Doc, 0)->SrcBmp(), Secret));
    // Nothing selected, or a plain object: no sticker to cover.
    F.Doc.SelectShape(TSelectMode::selNone, -1);
    EXPECT_FALSE(F.Doc.RedactSelectedSticker(Params));
}

TEST(StickerDocument, StickerShiftDragKeepsItsRatio)
{
    struct TCase {
        const char* Name;
        bool Shift;
        TRect After;
    } const Cases[] = {
        {"free", false, {10, 10, 50, 25}},
        {"with Shift", true, {10, 10, 50, 30}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TStickerFixture F;
        const TBitmap32 Image = Picture(20, 10);
        F.Doc.Paste(10, 10, &Image);
        TImgShape& S = *StickerAt(F.Doc, 0);
        F.Doc.SetCurrentShapeId(S.Id());
        S.CalcControlPoints();
        // Drag the bottom-right corner from (30, 20) to (50, 25).
        const QPoint Corner = F.Doc.ViewPoint(30, 20);
        ASSERT_TRUE(S.PtInControl(Corner.x(), Corner.y()));
        S.Click();
        F.Doc.SetPressSht(C.Shift);
        F.Doc.DrawShape(30, 20, 50, 25);
        EXPECT_EQ(S.SRect(), C.After);
        EXPECT_TRUE(S.DataChanged());
    }
}

TEST(StickerDocument, CropFrameFollowsTheChosenRatio)
{
    struct TCase {
        const char* Name;
        int Index;
        QPoint DragTo;
        TRect Frame;
    } const Cases[] = {
        {"no choice yet", -2, {99, 30}, {10, 10, 100, 31}},
        {"free", -1, {99, 30}, {10, 10, 100, 31}},
        {"16:9", 8, {169, 30}, {10, 10, 170, 100}},
        {"1:1 upwards", 1, {29, 0}, {10, -9, 30, 11}},
        {"picture's own 200:150", 0, {49, 100}, {10, 10, 50, 40}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TStickerFixture F;
        F.Doc.SetCropRateIndex(C.Index);
        F.Doc.CreateShape(TShapeType::shCrop);
        F.Doc.DrawShape(10, 10, C.DragTo.x(), C.DragTo.y());
        F.Doc.CreateShapeOver(false);
        ASSERT_TRUE(F.Doc.CropExists());
        EXPECT_EQ(F.Doc.Shape()->SRect(), C.Frame);
    }
}

TEST(StickerDocument, NewDocumentsCropFrameResizesFreely)
{
    TStickerFixture F;
    // The frame is added directly with no ratio chosen. Its handle lies 2 view pixels past the
    // corner, and a drag of (20, 5) gives {10, 10, 130, 65}.
    TImgShape& Frame = F.ShapeOfId(F.Add({10, 10, 110, 60}, TShapeType::shCrop));
    Frame.CalcControlPoints();
    // The bottom-right handle lies just outside the corner.
    const QPoint Handle = F.Doc.ViewPoint(110, 60) + QPoint(2, 2);
    ASSERT_TRUE(Frame.PtInControl(Handle.x(), Handle.y()));
    Frame.Click();
    F.Doc.DrawShape(110, 60, 130, 65);
    EXPECT_EQ(Frame.SRect(), (TRect{10, 10, 130, 65}));
}

TEST(StickerDocument, CurrentCropFrameDarkensThePictureAroundIt)
{
    TStickerFixture F;
    F.Add({10, 10, 50, 30}, TShapeType::shCrop); // stays current
    F.Doc.Draw();
    // Outside the current frame the white picture is drawn at 127 grey. Right and bottom are
    // exclusive, so (49, 29) is bright and (50, 29) is dark.
    const TColor32 Half = ka::Color32(127, 127, 127);
    EXPECT_EQ(F.Doc.Bitmap().Pixel(5, 5), Half);
    EXPECT_EQ(F.Doc.Bitmap().Pixel(10, 10), White);
    EXPECT_EQ(F.Doc.Bitmap().Pixel(49, 29), White);
    EXPECT_EQ(F.Doc.Bitmap().Pixel(50, 29), Half);

    // Moved, it shows the picture where it is now.
    TImgShape& Frame = *F.Doc.Shape();
    Frame.OffsetShape(100, 0);
    F.Doc.Draw();
    EXPECT_EQ(F.Doc.Bitmap().Pixel(10, 10), Half);
    EXPECT_EQ(F.Doc.Bitmap().Pixel(110, 10), White);

    // Gone, it leaves the picture as it is.
    F.Doc.DeleteCropShape();
    F.Doc.Draw();
    EXPECT_EQ(F.Doc.Bitmap().Pixel(5, 5), White);
}

TEST(StickerDocument, CropKeepsTheFramedPartAndMovesTheObjects)
{
    TStickerFixture F;
    F.Doc.SrcBmp() = test::Gradient(200, 150);
    // The bitmap is set up again after the picture is replaced. The frame {50, 40, 150, 100} keeps
    // 100 by 60 pixels, and the box moves by (-50, -40) to {10, 20, 40, 40}.
    F.Doc.InitBitmap();
    const int Box = F.Add({60, 60, 90, 80});
    F.Add({50, 40, 150, 100}, TShapeType::shCrop);
    ASSERT_TRUE(F.Doc.CropEnabled());
    F.Doc.Crop();
    F.Doc.DeleteCropShape();
    EXPECT_EQ(F.Doc.SrcBmp().Width(), 100);
    EXPECT_EQ(F.Doc.SrcBmp().Height(), 60);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(0, 0), test::Gradient(200, 150).Pixel(50, 40));
    EXPECT_EQ(F.ShapeOfId(Box).SRect(), (TRect{10, 20, 40, 40}));
    EXPECT_EQ(F.Doc.Width(), 100);
}

TEST(StickerDocument, CropLabelSitsInsideTheFrameNearTheTopOfTheView)
{
    struct TCase {
        const char* Name;
        int Top;
        // The label's white box has its top row at LabelTop in column 46; the row above it stays
        // transparent.
        int LabelTop; // the label's white box
    } const Cases[] = {
        {"near the top", 20, 24},
        {"further down", 21, 4},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TStickerFixture F;
        TImgShape& Frame = F.ShapeOfId(F.Add({40, C.Top, 140, C.Top + 60}, TShapeType::shCrop));
        // The overlay starts transparent, so only what DrawControlPoint paints for the frame is
        // non-zero.
        QImage Overlay(200, 150, QImage::Format_ARGB32);
        Overlay.fill(Qt::transparent);
        QPainter Painter(&Overlay);
        Frame.DrawControlPoint(Painter);
        Painter.end();
        EXPECT_EQ(Overlay.pixel(46, C.LabelTop), 0xFFFFFFFFu);
        EXPECT_EQ(Overlay.pixel(46, C.LabelTop - 1), 0u);
    }
}

TEST(StickerDocument, CropOfALargePictureToASmallPartAsksForARefit)
{
    struct TCase {
        QSize Kept;
        bool Refit;
    } const Cases[] = {
        {{1000, 1000}, true},   // a quarter of 4,000,000 pixels
        {{2000, 1500}, false},  // three quarters
    };
    for (const TCase& C : Cases) {
        // 2000 by 2000 is 4,000,000 pixels. Keeping 1000 by 1000, a quarter, reports a refit; 2000
        // by 1500 does not. Refit stays empty unless a pmCrop callback arrives, which fails the
        // check.
        TImageDraw Doc(test::NewPicture(2000, 2000));
        std::optional<bool> Refit;
        Doc.OnProcessingDone = [&Refit](TImageDraw*, TProcessingMode Mode, bool Flag) {
            if (Mode == TProcessingMode::pmCrop)
                Refit = Flag;
        };
        Doc.CreateShape(TShapeType::shCrop);
        Doc.DrawShape(0, 0, C.Kept.width() - 1, C.Kept.height() - 1);
        Doc.CreateShapeOver(false);
        Doc.Crop();
        EXPECT_EQ(Refit, C.Refit) << C.Kept.width() << 'x' << C.Kept.height();
    }
}
