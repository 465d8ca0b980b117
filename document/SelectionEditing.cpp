// The region selection seen from the document: finishing its creation,
// select all and invert, lifting, putting down, copying, cutting and
// deleting its pixels, and the ants' tick.

#include "document/ImageDraw.h"

#include "objects/ImageSelection.h"
#include "objects/ShapeRows.h"

#include "platform/Clipboard.h"
#include "raster/BitmapDraw.h"
#include "raster/FloodFill.h"

// Only the last row is looked at; null when that object is not a TImgSelection.
TImgSelection* TImageDraw::RegionSelection() const
{
    if (!SelectionExists())
        return nullptr;
    return dynamic_cast<TImgSelection*>(ShapeAt(FDT.ItemCount() - 1));
}

bool TImageDraw::SelectionBitmapExists() const
{
    const TImgSelection* Selection = RegionSelection();
    return Selection && Selection->SelBitmap();
}

// This measures the current object of any kind, not only a selection; 0 when there is none.
int TImageDraw::SelectionSize() const
{
    const TImgShape* Current = Shape();
    return Current ? Current->Width() * Current->Height() : 0;
}

// A finished selection merges into an existing one when there is one, else becomes the region
// itself. When CreateRegion fails, creation ends with CreateShapeOver(true) and no region rects
// are computed.
void TImageDraw::CreateSelectionOver()
{
    auto* New = dynamic_cast<TImgSelection*>(Shape());
    if (!New || !FShapeCreating)
        return;
    TImgSelection* Existing = nullptr;
    for (int i = 0; i < FDT.ItemCount() && !Existing; ++i)
        if (auto* S = dynamic_cast<TImgSelection*>(ShapeAt(i)); S && S != New)
            Existing = S;
    if (!Existing) {
        if (!New->CreateRegion(FAntialiasing)) {
            CreateShapeOver(true);
            return;
        }
        New->CalcRegionRects(FScale);
        CreateShapeOver(false);
        return;
    }
    // Lifted pixels are drawn onto the picture and freed before the existing region changes.
    FlattenSelectionBitmap(true);
    // While expanding, the new area is added to the existing region; otherwise it is cut out of
    // it.
    Existing->CombineRegion(FAntialiasing, FSelectionExpanding ? TRegionMode::rmUnion : TRegionMode::rmDifference,
                            *New);
    Existing->CalcRegionRects(FScale);
    // The just-drawn object is deleted, and the merged selection becomes current.
    DeleteShapeById(New->Id());
    FShapeCreating = false;
    SetCurrentShapeId(Existing->Id());
    SetChanged(true);
    ShapeSelectStateChanged(true);
}

void TImageDraw::SelectImage(bool bAll)
{
    TImgSelection* Selection = RegionSelection();
    if (!Selection) {
        // One frame at a time: a crop frame gives way.
        DeleteCropShape();
        // With no selection yet, a new one covers the whole picture's bounds.
        CreateShape(TShapeType::shSelection);
        Selection = dynamic_cast<TImgSelection*>(Shape());
        if (!Selection)
            return;
        const QRect Image = FSrcBmp.BoundsRect();
        if (!Selection->CreateRegionFromRects(false, std::span(&Image, 1))) {
            CreateShapeOver(true);
            return;
        }
        Selection->CalcRegionRects(FScale);
        CreateShapeOver(false);
        ShapeSelectStateChanged(true);
    } else {
        FlattenSelectionBitmap(true);
        // When combining fails, the selection itself is removed.
        if (!Selection->CombineRegionAuto(FAntialiasing, bAll)) {
            DeleteSelectionCropShape(false);
        } else {
            Selection->CalcRegionRects(FScale);
            if (OnShapeModified)
                OnShapeModified(this);
        }
    }
    SetModified(true);
}

QRect TImageDraw::MakeBitmapOfSelection()
{
    TImgSelection* Selection = RegionSelection();
    return Selection ? Selection->MakeBitmapOfSelection(FSrcBmp) : QRect();
}

QRect TImageDraw::CopySelection(bool bMerged)
{
    TImgSelection* Selection = RegionSelection();
    if (!Selection)
        return {};
    QRect DestRect;
    // There are two sources: a floating bitmap is copied as is and leaves DestRect empty;
    // otherwise the region's pixels are taken from the picture, and DestRect tells where they
    // were.
    std::unique_ptr<TBitmap32> Copied;
    if (Selection->SelBitmap()) {
        Copied = std::make_unique<TBitmap32>(*Selection->SelBitmap());
    } else {
        Copied = Selection->GetSelectionBitmap(FSrcBmp, DestRect);
        if (!Copied)
            return {};
        Selection->CalcRegionRects(FScale);
        if (bMerged) {
            // The objects over the selected pixels, cut by the region as well.
            TBitmap32 Composed(FSrcBmp.Width(), FSrcBmp.Height(), 0x00FFFFFF);
            ka::CopyRect(FSrcBmp, FSrcBmp.BoundsRect(), Composed, {0, 0});
            // The objects are drawn over a full-size copy of the picture, so the merged copy holds
            // what the user sees inside the region.
            DrawTo(Composed);
            QPoint Origin;
            TBitmap32 Part = Selection->RegionToBitmap(Composed, false, true, Origin);
            Part.SetDrawMode(TDrawMode::dmBlend);
            Part.SetCombineMode(TCombineMode::cmMerge);
            ka::DrawBitmap(Part, *Copied, {Selection->SelBitmapOX(), Selection->SelBitmapOY()});
        }
    }
    // The clipboard gets the copy flattened onto white, while the unflattened copy is kept.
    ka::CopyImageToClipboard(MergedOnto(*Copied, ka::Color32(255, 255, 255)).ToImage());
    KeepCopiedImage(std::move(Copied));
    return DestRect;
}

void TImageDraw::CutSelection()
{
    // Copying floating pixels gives an empty rect, so cutting them leaves the picture unchanged.
    if (const QRect Hole = CopySelection(false); !Hole.isEmpty())
        TempBmpZ_To_SrcBmp(Hole);
}

void TImageDraw::DeleteSelection()
{
    TImgSelection* Selection = RegionSelection();
    if (!Selection)
        return;
    QRect Hole;
    if (Selection->GetSelectionBitmap(FSrcBmp, Hole))
        TempBmpZ_To_SrcBmp(Hole);
    Selection->CalcRegionRects(FScale);
}

void TImageDraw::TempBmpZ_To_SrcBmp(const QRect& ARect)
{
    const TImgSelection* Selection = RegionSelection();
    if (!Selection)
        return;
    // The selection's TempBmpZ is copied onto the picture at ARect's top-left.
    ka::CopyRect(Selection->TempBmpZ(), Selection->TempBmpZ().BoundsRect(), SrcBmp(), ARect.topLeft());
    // This mark makes the next SaveUndo store the picture.
    FSrcBmpChanged = true;
    SetChanged(true);
}

void TImageDraw::FlattenSelection()
{
    if (TImgSelection* Selection = RegionSelection()) {
        Selection->Draw(&SrcBmp());
        FSrcBmpChanged = true;
    }
}

bool TImageDraw::FlattenSelectionBitmap(bool bFree)
{
    TImgSelection* Selection = RegionSelection();
    if (!Selection || !Selection->SelBitmap())
        return false;
    FlattenSelection();
    if (bFree) {
        Selection->SetSelBitmap(nullptr);
        // The mark makes FloatingPixelsCopy take a fresh copy for the next undo step.
        Selection->SetBitmapChanged(true);
    }
    return true;
}

void TImageDraw::MoveSelection(int X1, int Y1, int X2, int Y2)
{
    if (!RegionSelection())
        return;
    LiftSelectionForMove();
    MoveShape(X1, Y1, X2, Y2);
}

void TImageDraw::LiftSelectionForMove()
{
    TImgSelection* Selection = RegionSelection();
    // Pixels are lifted at most once per move, guarded by CopiedOnMoving.
    if (Selection && Selection->UseMoveSelection() && !Selection->CopiedOnMoving()) {
        Selection->SetCopiedOnMoving(true);
        if (!Selection->SelBitmap()) {
            QRect Hole;
            if (auto Lifted = Selection->GetSelectionBitmap(FSrcBmp, Hole)) {
                Selection->SetSelBitmap(std::move(Lifted));
                Selection->CalcRegionRects(FScale);
                Selection->SetBitmapChanged(true);
                // Holding Alt skips filling the hole, so the original pixels stay behind as a
                // copy.
                if (!FPressAlt)
                    TempBmpZ_To_SrcBmp(Hole);
            }
        } else if (FPressAlt) {
            // The pixels stay floating and a copy stays behind.
            FlattenSelection();
        }
    }
}

bool TImageDraw::CropEnabled() const
{
    return !CropRect().isEmpty();
}

QRect TImageDraw::SelectionAntTick()
{
    TImgSelection* Selection = RegionSelection();
    // A tick never repaints in the middle of an operation.
    if (FBusing || !Selection || !Selection->AntsRunning())
        return {};
    // A changed zoom since the last outline rebuilds it before the tick; the returned rect is the
    // area to repaint, empty for none.
    if (Selection->OutlineScale() != FScale)
        Selection->CalcRegionRects(FScale);
    return Selection->AntTick();
}

void TImageDraw::SelectionScaleChanged()
{
    if (TImgSelection* Selection = RegionSelection())
        Selection->CalcRegionRects(FScale);
}

void TImageDraw::CalcSelectionWandPoints(int X, int Y, int Tolerance, bool Continuous)
{
    // The current object is used, not the last-row selection.
    auto* Selection = dynamic_cast<TImgSelection*>(Shape());
    // A click outside the picture is ignored; a tolerance of 300 is clamped to 255.
    if (!Selection || X < 0 || Y < 0 || X >= FSrcBmp.Width() || Y >= FSrcBmp.Height())
        return;
    // Row order: the selection makes its region from horizontal runs.
    for (const QPoint& P : ka::MatchingPixels(FSrcBmp, {X, Y}, std::clamp(Tolerance, 0, 255), Continuous))
        Selection->AddNewPoint(P.x(), P.y());
    SetChanged(true);
}
