#pragma once
// What one undo step keeps beside its row of the history (the row's IData).
// Each copy is stored only when it differs from the state of the step
// before; a null copy means "as in an earlier step", found by searching the
// history backwards. The first step always holds every copy, so every
// search ends there at the latest.

#include "raster/Bitmap32.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TDataTable;

// The original image: its pixels, and the picture file's bytes while the
// pixels are still those of the file.
struct TUndoOriginal {
    TBitmap32 Bmp;
    QByteArray FileBytes;
};

// The selected objects, with the tool they were selected under: a
// selection is given back only to the same tool.
struct TUndoSelection {
    int ToolType = 0;
    std::vector<int> Ids;

    bool operator==(const TUndoSelection&) const = default;
};

struct TUndoCopies {
    // The object table in its text form, property row included.
    std::shared_ptr<const QString> Objects;
    // The working picture.
    std::shared_ptr<const TBitmap32> Picture;
    std::shared_ptr<const TUndoOriginal> Original;
    std::shared_ptr<const TUndoSelection> Selection;
    // The pictures of the sticker rows of Objects, in row order.
    std::shared_ptr<const std::vector<TBitmap32>> StickerImages;
    // The pixels a region selection carries lifted off the picture at this
    // step; unlike the copies above, null means none (a step shares the
    // step before's copy while they did not change).
    std::shared_ptr<const TBitmap32> FloatingPixels;

    // Takes over every copy this step lacks from Older, the step right
    // before it, so that dropping Older loses nothing this step relies on.
    void InheritFrom(const TUndoCopies& Older);
};

// The copies of step Index of History; null for a row without them.
TUndoCopies* UndoCopiesOf(const TDataTable& History, int Index);

// The latest copy of one kind at step Index or before; null when none.
template <typename T>
std::shared_ptr<const T> LatestUndoCopy(const TDataTable& History, int Index,
                                        std::shared_ptr<const T> TUndoCopies::*Kind)
{
    for (int i = Index; i >= 0; --i)
        if (const TUndoCopies* Copies = UndoCopiesOf(History, i); Copies && Copies->*Kind)
            return Copies->*Kind;
    return nullptr;
}

// Same size and pixels.
bool SamePixels(const TBitmap32& A, const TBitmap32& B);
// As many pictures, each with the same size and pixels as its partner.
bool SamePictures(const std::vector<TBitmap32>& A, const std::vector<TBitmap32>& B);
