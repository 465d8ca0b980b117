/*
 * Draws an image sticker: a source picture stretched over the shape's box, turned about the box's
 * centre by Angle and blended at a master alpha. SetSrcBmp stores the picture and marks the
 * stretched copy stale. DrawPrepare rebuilds FTmpBmp only when it is stale or the box's size
 * differs from the copy's. When the box is too large for a copy, FTmpBmp is left empty and DrawAt
 * samples the picture straight onto the target through one combined transform. GetMaxRect and
 * PtInShape use the same BoxTransform, so the drawn pixels, the reported bounds and the hit test
 * agree.
 */
#include "objects/ImageSmall.h"

#include "raster/BitmapDraw.h"
#include "raster/KaImageFiles.h"
#include "raster/Transform.h"

#include <algorithm>

TImgSmall::TImgSmall(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap) : TImgShape(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shSmall);
    SetControlMode(ka::cmBoxHandles | ka::cmPointEditing);
    // The stretched copy blends over the target rather than replacing its pixels.
    FTmpBmp.SetDrawMode(TDrawMode::dmBlend);
    FTmpBmp.SetCombineMode(TCombineMode::cmMerge);
}

void TImgSmall::SetSrcBmp(const TBitmap32& Value)
{
    FSrcBmp = Value;
    FSrcBmp.SetDrawMode(TDrawMode::dmOpaque);
    FSrcBmp.ResetClipRect();
    // A new picture must be resampled even if the box keeps its size.
    FTmpBmpStale = true;
    SetChanged2(true);
    SetDataChanged(true);
}

bool TImgSmall::FitsTmpBmp() const
{
    // A box from a damaged row, or stretched far past any picture, is drawn
    // straight from the picture instead of through a copy of its size.
    return qint64(Width()) * Height() <= ka::MaxImagePixels;
}

void TImgSmall::DrawPrepare()
{
    // The master alpha is set on every call, even when the cached copy is reused.
    FTmpBmp.SetMasterAlpha(std::uint8_t(std::clamp(Opacity(), 0, 255)));
    const bool SizeKept = FTmpBmp.Width() == Width() && FTmpBmp.Height() == Height();
    if (SizeKept && !FTmpBmpStale)
        return;
    FTmpBmpStale = false;
    if (Width() <= 0 || Height() <= 0 || FSrcBmp.Empty() || !FitsTmpBmp()) {
        FTmpBmp.SetSize(0, 0);
    } else {
        FTmpBmp.SetSize(Width(), Height());
        const QTransform Stretch =
            QTransform::fromScale(double(Width()) / FSrcBmp.Width(), double(Height()) / FSrcBmp.Height());
        ka::TransformBitmap(FSrcBmp, FTmpBmp, Stretch);
    }
}

QTransform TImgSmall::BoxTransform(int X, int Y, double Width, double Height) const
{
    if (Angle() == 0)
        return QTransform::fromTranslate(X, Y);
    // Moves the box's centre to the origin, turns by 360 - Angle and moves the centre to (X +
    // Width/2, Y + Height/2); at Angle 0 only the translation is needed.
    return QTransform::fromTranslate(-Width / 2, -Height / 2) * QTransform().rotate(360.0 - Angle()) *
           QTransform::fromTranslate(X + Width / 2, Y + Height / 2);
}

void TImgSmall::DrawAt(TBitmap32& Target, int X, int Y, std::uint8_t Alpha)
{
    if (Width() <= 0 || Height() <= 0 || FSrcBmp.Empty())
        return;
    DrawPrepare();
    if (FTmpBmp.Empty()) {
        // Too large for a stretched copy: sampled from the picture itself,
        // only where the target shows it.
        TBitmap32 Source = FSrcBmp;
        Source.SetDrawMode(TDrawMode::dmBlend);
        Source.SetCombineMode(TCombineMode::cmMerge);
        Source.SetMasterAlpha(Alpha);
        const QTransform Stretch =
            QTransform::fromScale(double(Width()) / FSrcBmp.Width(), double(Height()) / FSrcBmp.Height());
        // The stretch is applied first and then the box's placement and turn, so the picture is
        // sampled once without an intermediate copy.
        ka::TransformBitmap(Source, Target, Stretch * BoxTransform(X, Y, Width(), Height()));
        return;
    }
    FTmpBmp.SetMasterAlpha(Alpha);
    if (Angle() == 0)
        ka::DrawBitmap(FTmpBmp, Target, QPoint(X, Y));
    else
        ka::TransformBitmap(FTmpBmp, Target, BoxTransform(X, Y, Width(), Height()));
}

void TImgSmall::Draw(TBitmap32* ToBitmap)
{
    DrawAt(TargetOf(ToBitmap), FRect.Left, FRect.Top, std::uint8_t(std::clamp(Opacity(), 0, 255)));
    // Recorded after each draw, so MaxRect holds the area the last drawing covered.
    FMaxRect = GetMaxRect();
}

void TImgSmall::DrawByRect(TBitmap32& DstBmp, int X, int Y, int AlphaValue)
{
    // A negative AlphaValue means the shape's own opacity; either value is clamped to 0 to 255.
    const int Alpha = AlphaValue >= 0 ? AlphaValue : Opacity();
    DrawAt(DstBmp, X, Y, std::uint8_t(std::clamp(Alpha, 0, 255)));
}

TRect TImgSmall::GetMaxRect() const
{
    if (Angle() == 0)
        return FRect;
    const QRect R = BoxTransform(FRect.Left, FRect.Top, Width(), Height())
                        .mapRect(QRectF(0, 0, Width(), Height()))
                        .toAlignedRect();
    return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
}

bool TImgSmall::PtInShape(int X, int Y)
{
    if (Angle() == 0)
        return TImgShape::PtInShape(X, Y);
    const TRect Bounds = GetMaxRect();
    // Points outside the turned bounds are rejected before the inverse transform is worked out.
    if (X < Bounds.Left || X >= Bounds.Right || Y < Bounds.Top || Y >= Bounds.Bottom)
        return false;
    // The pixel's centre, back in the unturned box.
    const QPointF P = BoxTransform(FRect.Left, FRect.Top, Width(), Height()).inverted().map(QPointF(X + 0.5, Y + 0.5));
    if (P.x() < 0 || P.y() < 0 || P.x() >= Width() || P.y() >= Height())
        return false;
    // A hit inside the body selects no handle and shows the move cursor.
    FCurrentCtrIndex = -1;
    FCurrentCursor = TShapeCursor::crSizeAll;
    return true;
}

void TImgSmall::AdjustShape(int X1, int Y1, int X2, int Y2)
{
    TImgShape::AdjustShape(X1, Y1, X2, Y2);
    // Marks the data as changed so that the new size is stored.
    SetDataChanged(true);
}
