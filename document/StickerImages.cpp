// The image stickers of TImageDraw: their pictures beside the rows, and
// the operations on the current sticker's picture.

#include "document/ImageDraw.h"

#include "document/RowMigration.h"

#include "objects/ImageSmall.h"
#include "objects/ShapeFactory.h"
#include "objects/ShapeRows.h"

#include "platform/Clipboard.h"
#include "raster/KaImageFiles.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool IsStickerRow(const TRow& Row)
{
    // The decision is made by the row's stored kind, so a sticker row whose object is not a
    // TImgSmall still counts.
    return ka::StoredShapeType(Row) == TShapeType::shSmall;
}

TImgSmall* StickerOf(TImgShape* Shape)
{
    return dynamic_cast<TImgSmall*>(Shape);
}

// The row of a pasted picture's sticker over (X, Y, X + W, Y + H): opaque,
// unturned, with the default effect settings, all effects off.
QString StickerRowText(int X, int Y, int W, int H)
{
    TRow Row;
    for (int i = 0; i < TImgShape::ShortRowCellCount; ++i)
        Row.AddItem(QString());
    const auto Set = [&Row](int Cell, const QString& Text) { Row.Items(Cell).SetText(Text); };
    Set(0, u"0"_s);
    Set(1, QString::number(int(TShapeType::shSmall)));
    Set(10, QString::number(X));
    Set(11, QString::number(Y));
    Set(12, QString::number(X + W));
    Set(13, QString::number(Y + H));
    Set(16, u"255"_s);
    Set(19, u"0"_s);
    Set(24, u"0"_s);
    // Halving with 2.0 keeps odd widths exact: X 10 and W 5 give 12.5.
    Set(25, QString::number(X + W / 2.0));
    Set(26, QString::number(Y + H / 2.0));
    for (int Cell = 27; Cell <= 31; ++Cell)
        Set(Cell, u"-1"_s);
    return Row.ToString() + u',' + ka::DefaultEffectCells();
}

// Src mirrored left-right, or top-bottom.
TBitmap32 Mirrored(const TBitmap32& Src, bool TopBottom)
{
    // The first flag mirrors horizontally, so TopBottom false flips left-right.
    return TBitmap32::FromImage(Src.ConstView().mirrored(!TopBottom, TopBottom));
}

} // namespace

std::vector<TBitmap32> TImageDraw::StickerImages() const
{
    std::vector<TBitmap32> Images;
    // There is one entry per sticker row in row order, empty where no TImgSmall exists, so
    // positions line up with TakeStickerImages.
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (IsStickerRow(*FDT.Items(i))) {
            const TImgSmall* Sticker = StickerOf(ShapeAt(i));
            Images.push_back(Sticker ? Sticker->SrcBmp() : TBitmap32());
        }
    return Images;
}

void TImageDraw::TakeStickerImages(const std::vector<TBitmap32>& Images)
{
    FRefusedStickerCount = 0;
    size_t Next = 0;
    // After a removal i stays put, since the next row slides into it. Next counts removed rows
    // too. Example: pictures A, empty, C on three sticker rows give A to the first, remove the
    // second, give C to the third, and leave a refused count of 1.
    for (int i = 0; i < FDT.ItemCount();) {
        if (!IsStickerRow(*FDT.Items(i))) {
            ++i;
            continue;
        }
        const TBitmap32* Image = Next < Images.size() ? &Images[Next] : nullptr;
        ++Next;
        TImgSmall* Sticker = StickerOf(ShapeAt(i));
        if (Sticker && Image && !Image->Empty()) {
            Sticker->SetSrcBmp(*Image);
            ++i;
            continue;
        }
        // A sticker without its picture would be an invisible box.
        RemoveShapeRow(i);
        ++FRefusedStickerCount;
    }
}

bool TImageDraw::PasteSticker(int X, int Y, const TBitmap32& Image, bool IsCenterXY)
{
    // The product is taken in qint64 so a huge width times height cannot overflow int before the
    // limit check.
    if (Image.Empty() || qint64(Image.Width()) * Image.Height() > ka::MaxImagePixels)
        return false;
    if (IsCenterXY) {
        // Example: a 100x50 picture centred at (300, 200) gets its top-left at (250, 175).
        X -= Image.Width() / 2;
        Y -= Image.Height() / 2;
    }
    return CreateShapeAuto(StickerRowText(X, Y, Image.Width(), Image.Height()), 0, 0, &Image);
}

void TImageDraw::FlipShape(int Mode)
{
    TImgSmall* Sticker = StickerOf(Shape());
    if (!Sticker)
        return;
    // Mode 0 flips left-right; any other value flips top-bottom.
    Sticker->SetSrcBmp(Mirrored(Sticker->SrcBmp(), Mode != 0));
    SetChanged(true);
}

void TImageDraw::SmallReplaceBy(const TBitmap32& B32)
{
    TImgSmall* Sticker = StickerOf(Shape());
    if (!Sticker || B32.Empty())
        return;
    const TRect& R = Sticker->SRect();
    // The top-left stays and the box takes the new picture's size. Example: (10,10,50,30) with a
    // 20x40 picture becomes (10,10,30,50).
    Sticker->SetSRect({R.Left, R.Top, R.Left + B32.Width(), R.Top + B32.Height()});
    Sticker->CalcCenterPoint();
    Sticker->SetSrcBmp(B32);
    SetChanged(true);
}

void TImageDraw::CopySmallToClipboard() const
{
    if (const TImgSmall* Sticker = StickerOf(Shape()))
        ka::CopyImageToClipboard(MergedOnto(Sticker->SrcBmp(), ka::Color32(255, 255, 255)).ToImage());
}
