#pragma once
// A frame on the document: Begin backs the target up (the one selected
// sticker, or the picture); each preview builds the frame anew from that
// backup, the objects following the picture; End keeps the frame as one
// undo step or puts the pixels, the size and the objects back exactly.
// A cycle left without End is cancelled.

#include "common/KaGeometry.h"
#include "raster/Frames.h"
#include "raster/PatternFrame.h"

#include <memory>

class TImageDraw;
class TImgSmall;

class TFrameCycle {
public:
    TFrameCycle(TImageDraw& Doc, bool OnSticker);
    ~TFrameCycle();
    TFrameCycle(const TFrameCycle&) = delete;
    TFrameCycle& operator=(const TFrameCycle&) = delete;

    // False, with nothing begun, when there is no target.
    bool Begin();
    bool Begun() const { return FBackup != nullptr; }
    // False, changing nothing, when the framed size would pass the picture
    // limit or nothing was begun.
    bool Pad(int Mode, const ka::TPadValues& Values);
    // The canvas's colour and transparency come from the document.
    bool Band(int Mode, ka::TBandValues Values);
    // The layers' gaps take the document's canvas colour.
    bool Pattern(const std::vector<ka::TPatternLayer>& Layers);
    void Edge(const TBitmap32& EdgePicture, int Opacity, TColor32 Color);
    void End(bool IsApply);

private:
    TImgSmall* Sticker() const;
    void Put(ka::TFrameResult Result);
    // Puts a result that fits the picture limit.
    bool Show(ka::TFrameResult Result);

    TImageDraw& FDoc;
    bool FOnSticker;
    std::unique_ptr<TBitmap32> FBackup;
    TRect FStickerRect;    // the sticker's place when the frame began
    QPoint FLastMoveOffset; // how far the objects have moved with the previews
    // The document's marks when the frame began, which cancel gives back.
    bool FChangedBefore = false;
    bool FModifiedBefore = false;
    bool FSrcBmpChangedBefore = false;
};
