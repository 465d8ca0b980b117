/*
 * Frames a picture or a sticker from a backup taken once. Begin records the target and the
 * document's marks. Pad, Band and Pattern each build a frame from FBackup, and an accepted result
 * reaches the document through Show and Put. End either keeps the current frame as an undo step or
 * restores the backup and the marks. FBackup being non-null is what "begun" means. End clears it,
 * so any later End, including the destructor's, does nothing.
 */
#include "document/FrameCycle.h"

#include "document/DocumentModes.h"
#include "document/ImageDraw.h"
#include "objects/ImageSmall.h"
#include "objects/ShapeRows.h"

TFrameCycle::TFrameCycle(TImageDraw& Doc, bool OnSticker)
    : FDoc(Doc), FOnSticker(OnSticker)
{
}

TFrameCycle::~TFrameCycle()
{
    // Cancels a cycle still begun; after End this does nothing.
    End(false);
}

TImgSmall* TFrameCycle::Sticker() const
{
    // Only a selection of exactly one object names a sticker. Otherwise the sticker branches find
    // none and skip.
    if (FDoc.SelectedIds().ItemCount() != 1)
        return nullptr;
    const int Index = FDoc.IndexOfShapeId(FDoc.SelectedIds().Items(0).Value());
    // Null when the id no longer has a row, or when its shape is not a TImgSmall.
    return Index < 0 ? nullptr : dynamic_cast<TImgSmall*>(ka::ShapeOf(*FDoc.DT().Items(Index)));
}

bool TFrameCycle::Begin()
{
    // Cleared first, so a Begin that finds no target leaves the cycle not begun.
    FBackup.reset();
    FLastMoveOffset = {};
    FChangedBefore = FDoc.Changed();
    FModifiedBefore = FDoc.Modified();
    FSrcBmpChangedBefore = FDoc.SrcBmpChanged();
    if (FOnSticker) {
        const TImgSmall* S = Sticker();
        if (!S || S->SrcBmp().Empty())
            return false;
        FBackup = std::make_unique<TBitmap32>(S->SrcBmp());
        FStickerRect = S->SRect();
        return true;
    }
    if (std::as_const(FDoc).SrcBmp().Empty())
        return false;
    FBackup = std::make_unique<TBitmap32>(std::as_const(FDoc).SrcBmp());
    return true;
}

void TFrameCycle::Put(ka::TFrameResult Result)
{
    if (FOnSticker) {
        if (TImgSmall* S = Sticker()) {
            TRect R = FStickerRect;
            // The sticker keeps its top-left corner and takes the framed picture's size.
            R.Right = R.Left + Result.Picture.Width();
            R.Bottom = R.Top + Result.Picture.Height();
            S->SetSrcBmp(Result.Picture);
            S->SetSRect(R);
            S->SetChanged2(true);
        }
        FDoc.Draw();
        return;
    }
    FDoc.SrcBmp() = std::move(Result.Picture);
    // Offsets are totals relative to the backup, so the objects move by the difference. For
    // example, a first preview at (10,5) moves them by (10,5), and a next one at (4,5) moves them
    // by (-6,0).
    FDoc.ResetShapeLocation(Result.Offset.x() - FLastMoveOffset.x(), Result.Offset.y() - FLastMoveOffset.y());
    FLastMoveOffset = Result.Offset;
    // The picture's size may have changed, so the view bitmap is set up again before drawing.
    FDoc.InitBitmap();
    FDoc.Draw();
    if (FDoc.OnProcessingDone)
        FDoc.OnProcessingDone(&FDoc, TProcessingMode::pmResize, false);
}

bool TFrameCycle::Show(ka::TFrameResult Result)
{
    // A refused frame leaves the previous preview on show.
    if (!Result.Ok)
        return false;
    Put(std::move(Result));
    return true;
}

bool TFrameCycle::Pad(int Mode, const ka::TPadValues& Values)
{
    // Each preview starts from the backup, never from the previous frame.
    return FBackup && Show(ka::PadFrame(*FBackup, Mode, Values));
}

bool TFrameCycle::Band(int Mode, ka::TBandValues Values)
{
    // Whatever the caller put here is replaced by the document's canvas.
    Values.CanvasTransparent = FDoc.CanvasTransparent();
    Values.CanvasColor = FDoc.CanvasColor();
    return FBackup && Show(ka::BandFrame(*FBackup, Mode, Values));
}

bool TFrameCycle::Pattern(const std::vector<ka::TPatternLayer>& Layers)
{
    return FBackup && Show(ka::PatternFrame(*FBackup, Layers, FDoc.CanvasColor()));
}

void TFrameCycle::Edge(const TBitmap32& EdgePicture, int Opacity, TColor32 Color)
{
    if (!FBackup)
        return;
    // Bypasses Show, so there is no Ok check, no change to the sticker's rectangle and no moving
    // of the objects.
    TBitmap32 Framed = ka::EdgeFrame(*FBackup, EdgePicture, Opacity, Color);
    if (!FOnSticker)
        FDoc.SrcBmp() = std::move(Framed);
    else if (TImgSmall* S = Sticker())
        S->SetSrcBmp(Framed);
    FDoc.Draw();
}

void TFrameCycle::End(bool IsApply)
{
    if (!FBackup)
        return;
    // Moved out first, so the cycle counts as ended on every path below.
    const std::unique_ptr<TBitmap32> Backup = std::move(FBackup);
    if (IsApply) {
        if (!FOnSticker)
            FDoc.SetSrcBmpChanged(true); // so the undo step stores the pixels
        FDoc.SetChanged(true);
        // The current pixels and object positions are kept; FLastMoveOffset is no longer needed.
        FDoc.SaveUndo();
        return;
    }
    if (FOnSticker) {
        if (TImgSmall* S = Sticker()) {
            S->SetSrcBmp(*Backup);
            S->SetSRect(FStickerRect);
            S->SetChanged2(true);
        }
    } else {
        FDoc.SrcBmp() = *Backup;
        // Moves the objects back by the whole distance the previews moved them.
        FDoc.ResetShapeLocation(-FLastMoveOffset.x(), -FLastMoveOffset.y());
        FLastMoveOffset = {};
        FDoc.InitBitmap();
    }
    // The document holds what it held before: so do its marks, so that no
    // empty undo step and no needless save question follow.
    FDoc.SetModified(FModifiedBefore);
    FDoc.SetSrcBmpChanged(FSrcBmpChangedBefore);
    // Cleared only if the document was unchanged at Begin; a changed document keeps its mark.
    if (!FChangedBefore)
        FDoc.SetUnchanged();
    FDoc.Draw();
    if (!FOnSticker && FDoc.OnProcessingDone)
        FDoc.OnProcessingDone(&FDoc, TProcessingMode::pmResize, false);
}
