// The crop frame of TImageDraw: the ratio it keeps, the darkened picture
// around it, and cropping the picture to it.

#include "document/ImageDraw.h"

#include "objects/CropRatio.h"
#include "objects/ImageCrop.h"
#include "objects/ImageSelection.h"
#include "objects/ShapeGeometry.h"

#include "raster/BitmapDraw.h"

namespace {

// Below half the pixels of an original this large, the view is fitted anew.
constexpr qint64 RefitOriginalPixels = 2'560'000;

qint64 PixelCount(const TBitmap32& B)
{
    return qint64(B.Width()) * B.Height();
}

} // namespace

void TImageDraw::SetCropRateIndex(int Value)
{
    if (Value == FCropRateIndex)
        return;
    FCropRateIndex = Value;
    if (const std::optional<float> Rate = ka::CropRatioRate(Value, FSrcBmp.Width(), FSrcBmp.Height()))
        FCropFixedRate = *Rate;
}

void TImageDraw::PrepareCropFrame(TImgShape& Frame) const
{
    if (auto* Crop = dynamic_cast<TImgCrop*>(&Frame))
        Crop->SetAdjustSrcBmp(TImgCrop::Darkened(FSrcBmp));
}

const TImgCrop* TImageDraw::DarkeningCropFrame() const
{
    if (!CropExists())
        return nullptr;
    const auto* Frame = dynamic_cast<const TImgCrop*>(ShapeAt(FDT.ItemCount() - 1));
    if (!Frame || Frame->Id() != FShapeId || Frame->StyleId() != 0)
        return nullptr;
    // A picture changed since the frame was made shows plain.
    if (Frame->AdjustSrcBmp().BoundsRect() != FSrcBmp.BoundsRect())
        return nullptr;
    return Frame;
}

QRect TImageDraw::CropRect() const
{
    QRect Area;
    if (CropExists()) {
        if (const TImgShape* Frame = ShapeAt(FDT.ItemCount() - 1))
            Area = ka::ToQRect(Frame->SRect());
    } else if (const TImgSelection* Selection = RegionSelection()) {
        Area = Selection->RegionRect();
    }
    return Area.intersected(FSrcBmp.BoundsRect());
}

void TImageDraw::Crop()
{
    const QRect Area = CropRect();
    if (Area.isEmpty())
        return;
    TBitmap32 Kept(Area.width(), Area.height());
    ka::CopyRect(FSrcBmp, Area, Kept, QPoint(0, 0));
    FSrcBmp = std::move(Kept);
    FSrcBmpChanged = true;
    FComposeAll = true;
    ResetShapeLocation(-Area.left(), -Area.top());
    InitBitmap();
    SetChanged(true);
    const bool Refit = PixelCount(FOriBmp) > RefitOriginalPixels && PixelCount(FSrcBmp) * 2 < PixelCount(FOriBmp);
    if (OnProcessingDone)
        OnProcessingDone(this, TProcessingMode::pmCrop, Refit);
}
