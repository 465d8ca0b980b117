// The effect cycle: begin (back the target up), any number of runs, each
// computed afresh from the backup, then apply or cancel.

#include "document/EffectJob.h"
#include "document/EffectKinds.h"
#include "document/ImageDraw.h"

#include "objects/ImageSelection.h"
#include "objects/ImageSmall.h"
#include "objects/ShapeRows.h"

#include <utility>

// Returns the sticker only when exactly one object is selected and its row holds a TImgSmall; any
// other case gives null, which EffectBegin treats as nothing to work on.
TImgSmall* TImageDraw::EffectSticker() const
{
    if (FSelectedIds.ItemCount() != 1)
        return nullptr;
    const int Index = IndexOfShapeId(FSelectedIds.Items(0).Value());
    return Index < 0 ? nullptr : dynamic_cast<TImgSmall*>(ka::ShapeOf(*FDT.Items(Index)));
}

// Clears what an earlier cycle left, then picks the target in a fixed order: the selected sticker
// in sticker mode, else a lifted selection bitmap, else the picture limited to a region selection,
// else the whole picture. A false return leaves FSrcBmp_T empty, and every later step checks
// FSrcBmp_T before acting.
bool TImageDraw::EffectBegin()
{
    FSrcBmp_T.reset();
    FEffectGeometryMap.reset();
    FEffectSelectionBitmap = false;
    FEffectSelection = false;
    // A package row without its picture would give the overlay nothing to
    // lay over the work: refused rather than run on an empty bitmap.
    if (ka::NeedsOverlayPicture(FEffectMode) && FEffectMaskBmp.Empty())
        return false;
    // The marks are saved before any run so that a cancel in EffectEnd can put back exactly what
    // was there.
    FEffectChangedBefore = FChanged;
    FEffectModifiedBefore = FModified;
    FEffectSrcBmpChangedBefore = FSrcBmpChanged;
    if (FEffectSmall) {
        const TImgSmall* Sticker = EffectSticker();
        if (!Sticker || Sticker->SrcBmp().Empty())
            return false;
        FSrcBmp_T = std::make_unique<TBitmap32>(Sticker->SrcBmp());
        return true;
    }
    const bool Geometry = ka::IsGeometryEffect(FEffectMode);
    // Geometry effects ignore a region selection and work on the whole picture, since they can
    // change its size.
    TImgSelection* Selection = Geometry ? nullptr : RegionSelection();
    // A selection still being drawn counts as none.
    if (Selection && Selection->Creating())
        Selection = nullptr;
    if (Selection && Selection->SelBitmap()) {
        FEffectBitmapChangedBefore = Selection->BitmapChanged();
        FSrcBmp_T = std::make_unique<TBitmap32>(*Selection->SelBitmap());
        FEffectSelectionBitmap = true;
        return true;
    }
    if (Selection) {
        // A region lying wholly outside the picture leaves nothing to process, so the cycle is
        // refused.
        if (!Selection->RegionHandle().Intersects(FSrcBmp.BoundsRect()))
            return false;
        FEffectSelection = true;
    }
    FSrcBmp_T = std::make_unique<TBitmap32>(FSrcBmp);
    return true;
}

// Each run starts from the backup, never from the current picture, so runs with different values
// do not pile up. With a region selection it is the backup's part under the region, with Origin
// set by RegionToBitmap; otherwise it is the whole backup at (0,0). The result is empty when no
// cycle is open.
TImageDraw::TEffectWork TImageDraw::EffectWork() const
{
    if (!FSrcBmp_T)
        return {};
    // If the region selection is gone since EffectBegin, the whole backup is used.
    if (FEffectSelection)
        if (const TImgSelection* Selection = RegionSelection()) {
            TEffectWork Work;
            Work.Bitmap = Selection->RegionToBitmap(*FSrcBmp_T, false, false, Work.Origin);
            return Work;
        }
    return {*FSrcBmp_T, QPoint(0, 0)};
}

// Writes a result back to the target EffectBegin chose, led by the same flags; it does nothing
// with no open cycle or an empty result.
void TImageDraw::EffectPutWork(const TBitmap32& Work)
{
    if (!FSrcBmp_T || Work.Empty())
        return;
    if (FEffectSmall) {
        if (TImgSmall* Sticker = EffectSticker())
            Sticker->SetSrcBmp(Work);
    } else if (TImgSelection* Selection = RegionSelection(); FEffectSelectionBitmap && Selection) {
        Selection->SetSelBitmap(std::make_unique<TBitmap32>(Work));
        Selection->SetBitmapChanged(true);
    } else if (FEffectSelection && Selection) {
        // Where RegionToBitmap cut the work from.
        const QPoint Origin = Selection->RegionRect().intersected(FSrcBmp_T->BoundsRect()).topLeft();
        // The view stops sharing pixels with FSrcBmp before FSrcBmp is written, so the writes do
        // not reach the view through the share.
        ReleaseViewShare();
        Selection->SrcInRegionAssignToDest(Work, FSrcBmp, Origin);
        SrcBmpPainted(QRect(Origin, Work.BoundsRect().size()));
    } else {
        // A geometry result can change the size: rotating 300x200 by 90 degrees gives 200x300, and
        // InitBitmap then rebuilds for the new size.
        const bool Resized = Work.Width() != FSrcBmp.Width() || Work.Height() != FSrcBmp.Height();
        SrcBmp() = Work;
        FSrcBmpChanged = true;
        const bool Geometry = ka::IsGeometryEffect(FEffectMode);
        if (Resized || Geometry)
            InitBitmap();
        if (Geometry && OnProcessingDone)
            OnProcessingDone(this, TProcessingMode::pmTransform, false);
    }
    SetChanged(false);
    Draw();
}

// A run whose work comes out empty returns without touching the target.
void TImageDraw::EffectRun(const TEffectJob& Job)
{
    if (!FSrcBmp_T)
        return;
    TBitmap32 Work = EffectWork().Bitmap;
    if (Work.Empty())
        return;
    RunEffectJob(Work, Job, &FEffectMaskBmp);
    EffectPutWork(Work);
}

void TImageDraw::EffectDo(int Value, bool OptionChecked)
{
    // Only the parameters given here are set; the rest keep TEffectJob's defaults, and the mode is
    // always the current FEffectMode.
    TEffectJob Job(FEffectMode);
    Job.Params.Value = Value;
    Job.Params.Option = OptionChecked;
    EffectRun(Job);
}

void TImageDraw::EffectDo2(int Value1, int Value2, int Value3, int Value4, TColor32 ValueColor, int ValueBlendMode,
                           bool OptionChecked)
{
    TEffectJob Job(FEffectMode);
    Job.Params.Value = Value1;
    Job.Params.Value2 = Value2;
    Job.Params.Value3 = Value3;
    Job.Params.Value4 = Value4;
    Job.Params.Color = ValueColor;
    Job.Params.BlendMode = ValueBlendMode;
    Job.Params.Option = OptionChecked;
    EffectRun(Job);
}

void TImageDraw::EffectDoDirection(int Value, int Direction, bool OptionChecked)
{
    TEffectJob Job(FEffectMode);
    Job.Params.Value = Value;
    Job.Params.Direction = Direction;
    Job.Params.Option = OptionChecked;
    EffectRun(Job);
}

// Works on the whole backup rather than EffectWork. On a refusal the target keeps the previous
// run's result, and the reason goes back to the caller.
ka::TGeometryRefusal TImageDraw::EffectRunGeometry(const TEffectJob& Job)
{
    if (!FSrcBmp_T)
        return ka::TGeometryRefusal::grEmpty;
    ka::TGeometryResult Result = GeometryJobResult(*FSrcBmp_T, Job);
    if (Result.Ok()) {
        EffectPutWork(Result.Bitmap);
        SetEffectGeometryJob(Job);
    }
    return Result.Refusal;
}

void TImageDraw::SetEffectGeometryJob(const TEffectJob& Job)
{
    if (!FSrcBmp_T || !ka::IsGeometryEffect(Job.Mode))
        return;
    // Keeps the map of the latest successful geometry run, sized from the backup, for EffectEnd to
    // carry the objects on apply; a map that is not Ok leaves the earlier one.
    if (const ka::TGeometryMap Map = GeometryJobMap(QSizeF(FSrcBmp_T->Width(), FSrcBmp_T->Height()), Job); Map.Ok())
        FEffectGeometryMap = Map.Map;
}

ka::TGeometryRefusal TImageDraw::EffectDoRotate(double Angle)
{
    TEffectJob Job(TEffectMode::emRotate);
    Job.Angle = Angle;
    return EffectRunGeometry(Job);
}

ka::TGeometryRefusal TImageDraw::EffectDoSkew(int SkewX, int SkewY)
{
    TEffectJob Job(TEffectMode::emSkew);
    Job.Params.Value = SkewX;
    Job.Params.Value2 = SkewY;
    return EffectRunGeometry(Job);
}

ka::TGeometryRefusal TImageDraw::EffectDoTransform(double X0, double Y0, double X1, double Y1, double X2, double Y2,
                                                   double X3, double Y3, int ScaleX, int ScaleY)
{
    TEffectJob Job(TEffectMode::emTransform);
    Job.Corners = {QPointF(X0, Y0), QPointF(X1, Y1), QPointF(X2, Y2), QPointF(X3, Y3)};
    Job.Params.Value = ScaleX;
    Job.Params.Value2 = ScaleY;
    return EffectRunGeometry(Job);
}

void TImageDraw::ImageAdjust(const ka::TAdjustParams& Params)
{
    // Adjustments run through the same cycle, so EffectBegin must come first for them too.
    EffectRun(TEffectJob(Params));
}

void TImageDraw::EffectEnd(bool IsApply)
{
    if (!FSrcBmp_T)
        return;
    // Backup and map are moved out first, so the cycle is closed whichever branch follows, and a
    // second call returns at once.
    const std::unique_ptr<TBitmap32> Backup = std::move(FSrcBmp_T);
    const std::optional<QTransform> GeometryMap = std::exchange(FEffectGeometryMap, std::nullopt);
    if (IsApply) {
        // The objects follow the picture once, as it is applied.
        if (GeometryMap && !FEffectSmall && !FEffectSelectionBitmap && !FEffectSelection) {
            CarryShapes(*GeometryMap);
            Draw();
        }
        // However many runs there were, an apply records one undo step.
        SetChanged(true);
        SaveUndo();
        return;
    }
    // A cancel puts back the target EffectBegin chose.
    TImgSelection* Selection = RegionSelection();
    if (FEffectSmall) {
        if (TImgSmall* Sticker = EffectSticker())
            Sticker->SetSrcBmp(*Backup);
    } else if (FEffectSelectionBitmap && Selection) {
        Selection->SetSelBitmap(std::make_unique<TBitmap32>(*Backup));
        Selection->SetBitmapChanged(FEffectBitmapChangedBefore);
    } else if (FEffectUndoOnCancel && FUndoIndex >= 0) {
        Undo();
        Draw();
        return;
    } else {
        // The same size test as in EffectPutWork: cancelling a rotation that changed the size
        // rebuilds through InitBitmap again.
        const bool Resized = Backup->Width() != FSrcBmp.Width() || Backup->Height() != FSrcBmp.Height();
        SrcBmp() = *Backup;
        if (Resized || ka::IsGeometryEffect(FEffectMode)) {
            InitBitmap();
            if (OnProcessingDone)
                OnProcessingDone(this, TProcessingMode::pmTransform, false);
        }
    }
    // The target holds what it held before: so do the marks, so that no
    // empty undo step and no needless save question follow.
    FSrcBmpChanged = FEffectSrcBmpChangedBefore;
    FModified = FEffectModifiedBefore;
    FChanged = FEffectChangedBefore;
    if (OnChanged)
        OnChanged(this);
    Draw();
}
