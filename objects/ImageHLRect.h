#pragma once
// TImgHLRect (shHLRect): the highlighter box. It darkens the picture under
// SRect by its fill colour (a multiply) at its opacity; no outline, no
// rotation, no gradient, and the square handles of the base.

#include "objects/ImgShape.h"

class TImgHLRect : public TImgShape {
public:
    TImgHLRect(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);

    void Draw(TBitmap32* ToBitmap) override;
    // The scratch: the opaque fill colour under master alpha Opacity, the
    // size of the part of SRect that the target shows (a huge box from a
    // damaged row allocates no more than the target).
    void DrawPrepare(TBitmap32* ToBitmap);

protected:
    // The box never turns: an angle from a row is dropped.
    void ReadKindColumns(const TRow& Row) override;

private:
    QRect VisibleArea(TBitmap32* ToBitmap) const;

    TBitmap32 FTmpBmp;
};
