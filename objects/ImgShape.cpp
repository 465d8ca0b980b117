/*
 * Base behaviour of a picture object: where it paints, selection, and dragging its handles, moving
 * and rotating it, with empty virtual hooks for the kinds to fill in. PtInShape records the handle
 * under the mouse in FCurrentCtrIndex (-1 for the body). Click then stores the drag's anchors from
 * that handle, which AdjustShape and MoveShape read on later mouse events. The selected flag is
 * mirrored into the parent's list of selected ids, and control mode changes are reported to the
 * parent outside creation and loading.
 */
#include "objects/ImgShape.h"

#include "objects/ShapeGeometry.h"

#include "common/Color32.h"
#include "common/KaMath.h"
#include "raster/BitmapDraw.h"
#include "storage/KaDataTable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// An owner's bitmap takes precedence over ABitmap; with neither, construction throws, so FBitmap
// is never null afterwards.
TImgShape::TImgShape(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap)
    : FParent(AOwner), FId(ShapeId), FBitmap(AOwner ? &AOwner->Bitmap() : ABitmap)
{
    if (!FBitmap)
        throw std::invalid_argument("an object needs a document or a bitmap to paint into");
}

TImgShape::~TImgShape() = default;

TBitmap32& TImgShape::TargetOf(TBitmap32* ToBitmap) const
{
    return ToBitmap ? *ToBitmap : *FBitmap;
}

void TImgShape::SetControlMode(int Value)
{
    // Setting the same mode again sends no notification.
    if (Value == FControlMode)
        return;
    FControlMode = Value;
    if (!FCreating && !FLoading && FParent)
        FParent->ShapeStateChanged();
}

TRect TImgShape::RotateRect() const
{
    return ka::RotatedBounds(FRect, FCenterPoint, FAngle);
}

TPoint TImgShape::ImageToView(TPoint P) const
{
    return FParent ? FParent->ViewPoint(P.x(), P.y()) : P;
}

TRect TImgShape::GetViewRect(bool Clip) const
{
    TRect R = FRect;
    // Clipping limits the rectangle to the bitmap's pixels before both corners are mapped to view
    // coordinates. Without a parent, the view coordinates equal picture coordinates.
    if (Clip) {
        R.Left = std::clamp(R.Left, 0, FBitmap->Width());
        R.Right = std::clamp(R.Right, 0, FBitmap->Width());
        R.Top = std::clamp(R.Top, 0, FBitmap->Height());
        R.Bottom = std::clamp(R.Bottom, 0, FBitmap->Height());
    }
    const TPoint TopLeft = ImageToView({R.Left, R.Top});
    const TPoint BottomRight = ImageToView({R.Right, R.Bottom});
    return {TopLeft.x(), TopLeft.y(), BottomRight.x(), BottomRight.y()};
}

void TImgShape::StartDraw(int BGColor)
{
    FBitmap->Clear(ka::TableColorToColor32(BGColor));
    constexpr int Red = 0x0000FF;
    constexpr int Navy = 0x800000;
    // Select mode bit 1 frames the bitmap in red and, failing that, bit 2 in navy (table colours
    // are 0x00BBGGRR). With neither bit, no frame is drawn.
    const int Frame = (FSelectMode & 1) ? Red : (FSelectMode & 2) ? Navy : -1;
    if (Frame >= 0) {
        const TColor32 C = ka::TableColorToColor32(Frame);
        const int W = FBitmap->Width(), H = FBitmap->Height();
        ka::FillRect(*FBitmap, QRect(0, 0, W, 1), C);
        ka::FillRect(*FBitmap, QRect(0, H - 1, W, 1), C);
        ka::FillRect(*FBitmap, QRect(0, 0, 1, H), C);
        ka::FillRect(*FBitmap, QRect(W - 1, 0, 1, H), C);
    }
    // The object then paints itself into its own bitmap.
    Draw(nullptr);
}

bool TImgShape::PtInShape(int X, int Y)
{
    // The rectangle is half-open: x equal to Right misses. A hit means the body, so a following
    // Click prepares a move.
    if (X < FRect.Left || X >= FRect.Right || Y < FRect.Top || Y >= FRect.Bottom)
        return false;
    FCurrentCtrIndex = -1;
    FCurrentCursor = TShapeCursor::crSizeAll;
    return true;
}

void TImgShape::PrepareMove()
{
    // NoAnchor makes the next MoveShape take its first mouse position as the anchor.
    FStartX = NoAnchor;
    FStartY = NoAnchor;
    FStartRect = FRect;
}

void TImgShape::Click()
{
    const int Handle = FCurrentCtrIndex;
    if (Handle == -1) {
        PrepareMove();
    } else if (Handle >= 0 && Handle < HandleCount) {
        if (FControlMode & ka::cmSkew) {
            FStartX = FPointsA[Handle].x();
            FStartY = FPointsA[Handle].y();
        } else if ((FControlMode & ka::cmBoxHandles) && Handle >= 1) {
            FStartX = FPointsA[Handle].x();
            FStartY = FPointsA[Handle].y();
            // The fixed corner opposite the handle: handles 1 and 4 hold Left, the others Right;
            // handles 1 and 2 hold Top, the others Bottom.
            FStartX0 = (Handle == 1 || Handle == 4) ? FRect.Left : FRect.Right;
            FStartY0 = (Handle == 1 || Handle == 2) ? FRect.Top : FRect.Bottom;
            // A flat object has no ratio to keep; a crop frame keeps the
            // document's ratio, or none when that is free.
            if (FShapeType == TShapeType::shCrop && FParent)
                FStartRate = FParent->CropFixedRate();
            else
                FStartRate = Height() != 0 ? float(Width()) / float(Height()) : -1.0f;
        }
    }
    Select();
}

TPoint TImgShape::KeepStartRate(TPoint P, int Handle) const
{
    const double Rate = FStartRate;
    // A rate of zero, a negative rate (-1 means free), NaN or infinity leaves the point as
    // dragged.
    if (!(Rate > 0) || !std::isfinite(Rate))
        return P;
    const TRect& R = FRect;
    switch (Handle) {
    case 1:
        // Only y is adjusted from x and the corner opposite the handle. With Rate 2, R.Right 300
        // and x 100, handle 1 gets y = R.Bottom - 100.
        return {P.x(), R.Bottom - ka::RoundToInt((double(R.Right) - P.x()) / Rate)};
    case 2:
        return {P.x(), R.Bottom - ka::RoundToInt((double(P.x()) - R.Left) / Rate)};
    case 3:
        return {P.x(), R.Top + ka::RoundToInt((double(P.x()) - R.Left) / Rate)};
    case 4:
        return {P.x(), R.Top + ka::RoundToInt((double(R.Right) - P.x()) / Rate)};
    default:
        return P;
    }
}

void TImgShape::AdjustShape(int X1, int Y1, int X2, int Y2)
{
    const int Handle = FCurrentCtrIndex;
    // Handles 1..4 are the corners (top-left, top-right, bottom-right, bottom-left); 5 to 8 are
    // the top, bottom, left and right sides.
    if (!(FControlMode & ka::cmBoxHandles) || Handle < 1 || Handle > 8)
        return;
    // Where the handle was at the start of the drag, moved by the mouse.
    TPoint P(X2 + FStartX - X1, Y2 + FStartY - Y1);
    if (FAngle != 0)
        P = ka::RotateAbout(ka::RectCentre(FRect), P, -FAngle);
    const bool StickerLocked = FShapeType == TShapeType::shSmall && FParent && FParent->PressSht();
    const bool CropLocked = FShapeType == TShapeType::shCrop && FAngle == 0 && FStartRate != -1;
    // Only corner handles keep a ratio, since a side handle moves one edge alone.
    if ((StickerLocked || CropLocked) && Handle <= 4)
        P = KeepStartRate(P, Handle);

    TRect& R = FRect;
    if (Handle == 1 || Handle == 4 || Handle == 7)
        R.Left = P.x();
    if (Handle == 2 || Handle == 3 || Handle == 8)
        R.Right = P.x();
    if (Handle == 1 || Handle == 2 || Handle == 5)
        R.Top = P.y();
    if (Handle == 3 || Handle == 4 || Handle == 6)
        R.Bottom = P.y();
    // The edges are set before the minimum size is applied, so the handle's own edges can be
    // pushed back.
    R = ka::KeepMinSize(R, Handle, FMinSize);
}

void TImgShape::MoveShape(int X1, int Y1, int X2, int Y2)
{
    // For example, with the anchor at 10 and the mouse at 15, the object moves 5 and the anchor
    // becomes 15; a next event at 18 moves it 3.
    if (FStartX == NoAnchor) {
        FStartX = X1;
        FStartY = Y1;
    }
    // Kinds move their own points in OffsetShape; the anchor follows the
    // mouse so that each event moves by the step since the previous one.
    OffsetShape(X2 - FStartX, Y2 - FStartY);
    FStartX = X2;
    FStartY = Y2;
}

void TImgShape::MoveShapeOver(int /*DX*/, int /*DY*/) {}

void TImgShape::OffsetShape(int DX, int DY)
{
    FRect = {FRect.Left + DX, FRect.Top + DY, FRect.Right + DX, FRect.Bottom + DY};
    FCenterPoint = ka::OffsetPoint(FCenterPoint, float(DX), float(DY));
    // Handle points move with the rectangle, so a drag needs no recalculation of them.
    for (TPoint& P : FPointsA)
        P += TPoint(DX, DY);
}

void TImgShape::InitPoints(bool /*IsDrawStyle*/) {}

void TImgShape::CalcPoints(bool /*IsForceCalc*/) {}

void TImgShape::CalcRect() {}

void TImgShape::CalcCenterPoint()
{
    FCenterPoint = ka::RectCentre(FRect);
}

void TImgShape::CalcPointsRatio() {}

void TImgShape::RotateTo(int X, int Y)
{
    FAngle = 270 - ka::Direction(TPoint(X, Y), ka::RectCentre(FRect));
    // This flag marks that the object was turned by dragging.
    FRotated2 = true;
}

void TImgShape::Select()
{
    // Selecting twice adds the id to the parent's list only once; UnSelect likewise removes it
    // only once.
    if (FSelected)
        return;
    FSelected = true;
    if (FParent)
        FParent->SelectedIds().AddItem(FId);
}

void TImgShape::UnSelect()
{
    if (!FSelected)
        return;
    FSelected = false;
    if (FParent)
        FParent->SelectedIds().RemoveItemByValue(FId);
}

void TImgShape::ReadKindColumns(const TRow& /*Row*/) {}

void TImgShape::WriteKindColumns(TRow& /*Row*/) const {}

int TImgShape::CalloutTailLength() const
{
    // Kinds without a tail report no length beyond their rectangle.
    return 0;
}
