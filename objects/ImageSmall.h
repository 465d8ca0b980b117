#pragma once
// TImgSmall (shSmall): an image sticker. Its picture SrcBmp keeps its own
// size; the sticker shows it stretched over SRect (bilinear, with edges
// that fade out), turned by Angle about the centre and faded by Opacity.
// The stretched copy TmpBmp is made again only when the picture or the
// size of SRect changed, so moving or recomposing does not resample it.
//
// The picture is not part of the property row: documents, undo steps and
// the object clipboard keep it beside the row.

#include "objects/ImgShape.h"

#include <QtGui/QTransform>

class TImgSmall : public TImgShape {
public:
    TImgSmall(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);

    void Draw(TBitmap32* ToBitmap) override;
    bool PtInShape(int X, int Y) override;
    void AdjustShape(int X1, int Y1, int X2, int Y2) override;

    // TmpBmp := SrcBmp stretched over SRect, under master alpha Opacity;
    // the stretching only when the picture or the box's size changed.
    void DrawPrepare();
    // Draws the sticker with its top-left corner at (X, Y), turned about the
    // centre of its box there; AlphaValue >= 0 replaces the master alpha.
    void DrawByRect(TBitmap32& DstBmp, int X, int Y, int AlphaValue);
    // The pixels the sticker covers: SRect, or its turned bounds.
    TRect GetMaxRect() const;

    // The picture; setting it marks the sticker for resampling and for
    // storing its picture again.
    const TBitmap32& SrcBmp() const { return FSrcBmp; }
    void SetSrcBmp(const TBitmap32& Value);
    const TBitmap32& TmpBmp() const { return FTmpBmp; }
    // The area the last drawing covered.
    const TRect& MaxRect() const { return FMaxRect; }

private:
    // Area coordinates of a Width x Height box to the picture, the box's
    // top-left corner at (X, Y), turned by Angle about its centre.
    QTransform BoxTransform(int X, int Y, double Width, double Height) const;
    // Whether SRect is small enough to hold a stretched copy of.
    bool FitsTmpBmp() const;
    void DrawAt(TBitmap32& Target, int X, int Y, std::uint8_t Alpha);

    TBitmap32 FSrcBmp;
    TBitmap32 FTmpBmp;
    TRect FMaxRect;
    // TmpBmp no longer shows SrcBmp.
    bool FTmpBmpStale = true;
};
