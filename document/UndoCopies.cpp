/*
 * Helpers for the copies each undo step keeps. InheritFrom fills a step's null copies from the
 * step before but never FloatingPixels, whose null means no lifted pixels rather than "as
 * earlier". UndoCopiesOf checks the index and reads the row's IData. SamePixels checks sizes
 * first, then shared storage, and only then compares pixel by pixel. SamePictures also requires
 * equal counts.
 */
#include "document/UndoCopies.h"

#include "storage/KaDataTable.h"

#include <algorithm>

void TUndoCopies::InheritFrom(const TUndoCopies& Older)
{
    if (!Objects)
        Objects = Older.Objects;
    if (!Picture)
        Picture = Older.Picture;
    if (!Original)
        Original = Older.Original;
    if (!Selection)
        Selection = Older.Selection;
    if (!StickerImages)
        StickerImages = Older.StickerImages;
}

TUndoCopies* UndoCopiesOf(const TDataTable& History, int Index)
{
    // Out-of-range indexes give null, which ends LatestUndoCopy's search and covers a history with
    // a single step.
    if (Index < 0 || Index >= History.ItemCount())
        return nullptr;
    return static_cast<TUndoCopies*>(History.Items(Index)->IData().get());
}

bool SamePixels(const TBitmap32& A, const TBitmap32& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return false;
    // Same-size empty pictures, or two sharing their storage, are equal without any pixel being
    // read.
    if (A.Empty() || A.SharesPixelsWith(B))
        return true;
    const qsizetype Count = qsizetype(A.Width()) * A.Height();
    return std::equal(A.Bits(), A.Bits() + Count, B.Bits());
}

bool SamePictures(const std::vector<TBitmap32>& A, const std::vector<TBitmap32>& B)
{
    // The four-iterator form returns false when the lists differ in length.
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), SamePixels);
}
