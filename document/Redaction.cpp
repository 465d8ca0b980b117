// Redaction: the covered pixels leave the working picture, the original
// image and the kept file bytes together, so that no file written later and
// no Restore can bring them back. Undo still holds them in memory; undo
// steps are never written out.

#include "document/ImageDraw.h"

#include "objects/ImageSelection.h"
#include "objects/ImageSmall.h"
#include "objects/ImgShape.h"
#include "objects/ShapeGeometry.h"
#include "raster/BitmapDraw.h"

// A region selection gives its region, or an empty one while it carries a floating bitmap or is
// still being drawn. Without a region selection, exactly one selected object gives its normalized
// box. Anything else gives an empty area.
TPixelRegion TImageDraw::RedactArea() const
{
    if (const TImgSelection* Selection = RegionSelection())
        return Selection->SelBitmap() || Selection->Creating() ? TPixelRegion() : Selection->RegionHandle();
    if (ShapeSelectedCount() != 1)
        return {};
    const TImgShape* Current = Shape();
    return Current ? TPixelRegion::FromRect(ka::ToQRect(Current->SRect()).normalized()) : TPixelRegion();
}

bool TImageDraw::Redact(const TPixelRegion& Area, const ka::TRedactParams& Params)
{
    // The area is clipped to the picture. If nothing is left, false is returned and nothing
    // changes.
    const TPixelRegion Covered = Area.Intersected(TPixelRegion::FromRect(FSrcBmp.BoundsRect()));
    if (Covered.Empty())
        return false;
    ka::RedactPixels(FSrcBmp, Covered, Params);
    // When the original has the same bounds, only the covered rows are copied into it. Otherwise
    // the whole working picture replaces the original.
    if (FOriBmp.BoundsRect() == FSrcBmp.BoundsRect()) {
        ForEachRowRun(Covered, FSrcBmp.BoundsRect(), [this](int Y, int L, int R) {
            ka::CopyRect(FSrcBmp, QRect(L, Y, R - L, 1), FOriBmp, QPoint(L, Y));
        });
    } else {
        FOriBmp = FSrcBmp;
    }
    // The kept file bytes and the original file name are cleared along with the pixels.
    FOriBmpFileMS.clear();
    FDT.Props(OriginalFileNameCell).SetText(QString());
    FOriBmpThumbChanged = true;
    FSrcBmpChanged = true;
    FComposeAll = true;
    SetModified(true);
    SetChanged(true);
    if (OnOriBmpChanged)
        OnOriBmpChanged(this);
    return true;
}

bool TImageDraw::RedactSticker(int Row, const TPixelRegion& Area, const ka::TRedactParams& Params)
{
    // A row out of range, or a row that is not a sticker, gives false.
    auto* Sticker = Row >= 0 && Row < FDT.ItemCount() ? dynamic_cast<TImgSmall*>(ShapeAt(Row)) : nullptr;
    if (!Sticker)
        return false;
    // The area is in the sticker's own pixel coordinates; the changed copy is set back into the
    // sticker afterwards.
    TBitmap32 Pixels = Sticker->SrcBmp();
    const TPixelRegion Covered = Area.Intersected(TPixelRegion::FromRect(Pixels.BoundsRect()));
    if (Covered.Empty())
        return false;
    ka::RedactPixels(Pixels, Covered, Params);
    Sticker->SetSrcBmp(Pixels);
    FComposeAll = true;
    SetModified(true);
    SetChanged(true);
    return true;
}

bool TImageDraw::RedactSelectedSticker(const ka::TRedactParams& Params)
{
    if (RegionSelection() || ShapeSelectedCount() != 1)
        return false;
    auto* Sticker = dynamic_cast<TImgSmall*>(Shape());
    if (!Sticker)
        return false;
    // The whole sticker bitmap is covered.
    return RedactSticker(IndexOfShapeId(Sticker->Id()), TPixelRegion::FromRect(Sticker->SrcBmp().BoundsRect()), Params);
}

void TImageDraw::DropCutAwayOriginal()
{
    // The original becomes a copy of the working picture.
    FOriBmp = FSrcBmp;
    FOriBmpFileMS.clear();
    FDT.Props(OriginalFileNameCell).SetText(QString());
    FOriBmpThumbChanged = true;
    SetChanged(true);
    if (OnOriBmpChanged)
        OnOriBmpChanged(this);
}
