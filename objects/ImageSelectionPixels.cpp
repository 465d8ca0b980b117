// The selected pixels: the hole and content bitmaps, feathering, the
// floating bitmap, and copies limited to the region.

#include "objects/ImageSelection.h"

#include "common/KaMath.h"
#include "raster/BitmapDraw.h"
#include "raster/ExponentialBlur.h"
#include "raster/PixelMath.h"

#include <vector>

namespace {

constexpr TColor32 TransparentWhite = 0x00FFFFFF;

// Every rectangle of Region, moved by -Origin, becomes Color in Dst.
void FillRegion(TBitmap32& Dst, const TPixelRegion& Region, QPoint Origin, TColor32 Color)
{
    // Region is in image coordinates and Dst starts at Origin, so each rectangle is moved into
    // Dst's own coordinates.
    for (const QRect& R : Region.Rects())
        ka::FillRect(Dst, R.translated(-Origin), Color);
}

TColor32 WithAlpha(TColor32 C, std::uint32_t Alpha)
{
    // Keeps the colour bits of C and puts Alpha in the top byte; Alpha is expected in 0 to 255.
    return (C & 0x00FFFFFF) | (Alpha << 24);
}

} // namespace

void TImgSelection::Draw(TBitmap32* ToBitmap)
{
    if (!FSelBitmap)
        return;
    // The floating bitmap's offset is non-zero only when it was made feathered and so extends past
    // the region's box.
    ka::DrawBitmap(*FSelBitmap, TargetOf(ToBitmap), RegionRect().topLeft() - QPoint(FSelBitmapOX, FSelBitmapOY));
}

QRect TImgSelection::MakeBitmapOfSelection(const TBitmap32& Src)
{
    // Feathering spreads three times the feather amount past the region; for a feather of 4 the
    // box grows by 12 pixels each side, clipped to the picture.
    const int Grow = FFeatherAmount > 0 ? 3 * FFeatherAmount : 1;
    const QRect Dest = RegionRect().adjusted(-Grow, -Grow, Grow, Grow).intersected(Src.BoundsRect());
    // FTempBmpZ becomes the picture with the selection taken out and FTempBmpF the selected
    // content. Both are sized before the empty check, so an empty Dest leaves them empty.
    FTempBmpZ.SetSize(Dest.width(), Dest.height());
    FTempBmpF.SetSize(Dest.width(), Dest.height());
    if (Dest.isEmpty())
        return Dest;
    ka::CopyRect(Src, Dest, FTempBmpZ, {0, 0});
    ka::CopyRect(Src, Dest, FTempBmpF, {0, 0});
    if (FFeatherAmount > 0) {
        FeatherBitmaps(Dest);
        return Dest;
    }
    const TPixelRegion Inside = FRegion.Intersected(TPixelRegion::FromRect(Dest));
    // Without feathering the cut is hard: the region is cleared from Z and everything else in Dest
    // is cleared from F.
    FillRegion(FTempBmpZ, Inside, Dest.topLeft(), TransparentWhite);
    FillRegion(FTempBmpF, Inside.Inverted(Dest), Dest.topLeft(), TransparentWhite);
    AntiAliasing(Dest.left(), Dest.top());
    return Dest;
}

void TImgSelection::FeatherBitmaps(const QRect& DestRect)
{
    // The mask is 0 inside the region and 255 outside; blurred, it is how
    // much of each pixel stays in the hole, and its complement how much
    // goes into the content.
    const int W = DestRect.width(), H = DestRect.height();
    std::vector<std::uint8_t> Mask(size_t(W) * size_t(H), 255);
    for (const QRect& R : FRegion.Intersected(TPixelRegion::FromRect(DestRect)).Rects())
        for (int y = R.top(); y <= R.bottom(); ++y)
            std::fill_n(Mask.data() + size_t(y - DestRect.top()) * size_t(W) + size_t(R.left() - DestRect.left()),
                        R.width(), std::uint8_t(0));
    // The blur radius is 1.5 times the feather, rounded; a feather of 4 blurs by 6.
    ka::ExponentialBlur(Mask.data(), W, H, W, float(ka::RoundToInt(1.5 * FFeatherAmount)));
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* M = Mask.data() + size_t(y) * size_t(W);
        TColor32* Z = FTempBmpZ.ScanLine(y);
        TColor32* F = FTempBmpF.ScanLine(y);
        for (int x = 0; x < W; ++x) {
            // Each alpha is scaled by the mask, so Z keeps M/255 of a pixel and F the remaining
            // (255 - M)/255.
            Z[x] = WithAlpha(Z[x], ka::Div255(M[x] * ka::AlphaOf(Z[x])));
            F[x] = WithAlpha(F[x], ka::Div255((255u - M[x]) * ka::AlphaOf(F[x])));
        }
    }
}

std::unique_ptr<TBitmap32> TImgSelection::GetSelectionBitmap(const TBitmap32& Src, QRect& DestRect)
{
    // Cleared first, so a caller given nullptr also gets an empty rectangle.
    DestRect = QRect();
    const TPixelRegion Image = TPixelRegion::FromRect(Src.BoundsRect());
    TPixelRegion Inside = FRegion.Intersected(Image);
    if (Inside.Empty())
        return nullptr;
    // The region is cut to the picture; when that changes it, the smaller region is stored and
    // announced before the bitmaps are made.
    if (!(Inside == FRegion)) {
        FRegion = std::move(Inside);
        RegionChanged();
    }
    DestRect = MakeBitmapOfSelection(Src);
    const QRect Box = RegionRect();
    std::unique_ptr<TBitmap32> Result;
    if (FFeatherAmount > 0) {
        // A feathered bitmap keeps the whole grown area, and the offsets record where the region's
        // box lies inside it.
        Result = std::make_unique<TBitmap32>(FTempBmpF);
        FSelBitmapOX = Box.left() - DestRect.left();
        FSelBitmapOY = Box.top() - DestRect.top();
    } else {
        Result = std::make_unique<TBitmap32>(Box.width(), Box.height());
        // An unfeathered bitmap is just the region's box, cut out of F, so its offsets are zero.
        ka::CopyRect(FTempBmpF, Box.translated(-DestRect.topLeft()), *Result, {0, 0});
        FSelBitmapOX = FSelBitmapOY = 0;
    }
    Result->SetDrawMode(TDrawMode::dmBlend);
    Result->SetCombineMode(TCombineMode::cmMerge);
    return Result;
}

TBitmap32 TImgSelection::RegionToBitmap(const TBitmap32& Src, bool UseSrcSize, bool IsClearOutRegion,
                                        QPoint& OriginPoint) const
{
    const QRect R = RegionRect().intersected(Src.BoundsRect());
    const TPixelRegion Inside = FRegion.Intersected(TPixelRegion::FromRect(R));
    // Either a copy of the whole picture with every pixel outside the region set to zero, or just
    // the region's box; in the box form the pixels outside are zeroed only when asked.
    if (UseSrcSize) {
        OriginPoint = {0, 0};
        TBitmap32 Out(Src);
        FillRegion(Out, Inside.Inverted(Src.BoundsRect()), {0, 0}, 0);
        return Out;
    }
    OriginPoint = R.topLeft();
    TBitmap32 Out(R.width(), R.height());
    ka::CopyRect(Src, R, Out, {0, 0});
    if (IsClearOutRegion)
        FillRegion(Out, Inside.Inverted(R), R.topLeft(), 0);
    return Out;
}

void TImgSelection::SrcInRegionAssignToDest(const TBitmap32& Src, TBitmap32& Dest, QPoint SrcOrigin) const
{
    // Src is placed at SrcOrigin in Dest. Only region pixels inside both bitmaps are copied, each
    // rectangle moved back into Src's coordinates.
    const QRect Covered = Src.BoundsRect().translated(SrcOrigin).intersected(Dest.BoundsRect());
    for (const QRect& R : FRegion.Intersected(TPixelRegion::FromRect(Covered)).Rects())
        ka::CopyRect(Src, R.translated(-SrcOrigin), Dest, R.topLeft());
}
