#pragma once
// TImgCrop (shCrop): the crop frame, the part of the picture to keep. It is
// never composed with the objects: the document shows the picture outside
// it darkened (style 0, from AdjustSrcBmp) and the frame paints on the
// overlay, with its size and ratio in a label. Style 1 is a dotted frame
// with black handles. It never turns; a fixed crop ratio leaves it only
// its corner handles.

#include "objects/ImgShape.h"

#include <array>

class TImgCrop : public TImgShape {
public:
    TImgCrop(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);

    // A style preview: the frame over SRect.
    void Draw(TBitmap32* ToBitmap) override;
    // The label and the frame on the overlay; nothing for an empty frame.
    void DrawControlPoint(QPainter& Overlay) override;
    // Handles beside the frame, in the layout DrawDo paints.
    void CalcControlPoints() override;

    // Paints the frame's handles (and for style 1 its dotted outline)
    // around ARect, in the coordinates of Painter; IsDrawStyle paints a
    // style preview instead of the overlay.
    void DrawDo(QPainter& Painter, const TRect& ARect, bool IsDrawStyle) const;

    // The picture as shown outside the frame in style 0.
    const TBitmap32& AdjustSrcBmp() const { return FAdjustSrcBmp; }
    void SetAdjustSrcBmp(TBitmap32 Value) { FAdjustSrcBmp = std::move(Value); }

    // Picture with every channel of every pixel that is not fully
    // transparent at about half its value: c + (-128 c) / 255, the division
    // truncated; alpha kept.
    static TBitmap32 Darkened(const TBitmap32& Picture);
    // The hit rectangles of handles 1..8 around the view rectangle V (index
    // 0, the turning handle, stays empty): the corners always, the middles
    // only with a free ratio and a side longer than 20 view pixels.
    static std::array<TRect, HandleCount> HandleRects(const TRect& V, bool FreeRatio);
    // "W × H", then three blanks and the ratio's label when it has one.
    static QString SizeLabel(int Width, int Height, int RatioIndex);

protected:
    // The frame never turns: an angle from a row is dropped.
    void ReadKindColumns(const TRow& Row) override;

private:
    bool FreeRatio() const;

    TBitmap32 FAdjustSrcBmp;
};
