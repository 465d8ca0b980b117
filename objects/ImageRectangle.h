#pragma once
// TImgRectangle (shRectangle): a rectangle or one of its variants, chosen by
// StyleId: 0 rectangle, 1 rounded, 2 inscribed ellipse, 3 octagon, 4 and 5
// chamfered, 6 and 7 rounded by two radii, 8 and 9 parallelograms, 10 and 11
// trapezoids. Styles 1 and 3..11 carry style handles that set the radius,
// the cut or the lean.

#include "objects/ImgStyledBox.h"

#include <array>
#include <vector>

class TImgRectangle : public TImgStyledBox {
public:
    static constexpr int StyleTotal = 12;

    TImgRectangle(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);

    void Draw(TBitmap32* ToBitmap) override;
    bool PtInShape(int X, int Y) override;

    // The outline painted, its box and smoothing.
    TClosedOutline Outline() const;
    // Corner diameters of the rounded styles (top-left, top-right,
    // bottom-right, bottom-left), each within the painted box; 0 is sharp.
    std::array<int, 4> CornerDiameters() const;
    // Corners of the polygonal styles (3..5: 8 points, 8..11: 4) in SRect
    // coordinates; empty for the others.
    std::vector<TPoint> CheckPoints() const;

protected:
    int StyleCount() const override { return StyleTotal; }
    int StylePointCount(int Style) const override;
    QPointF InitialFraction(int Style, int Handle, bool IsDrawStyle) const override;
    void DragStyleHandle(int Handle, TPoint Q) override;
    void LimitFractions() override;
    TPoint StylePoint(int Handle) const override;

private:
    // The box the path, gradient and texture refer to: an outline keeps
    // within SRect's last pixel.
    QRectF PaintBox() const;
    bool HitRounded(TPoint P) const;
    bool HitPolygon(TPoint P) const;
    bool HitInscribedEllipse(TPoint P) const;
    // Distance from P (inside HitBox) to the nearest side of HitBox.
    int DistanceToHitBoxSide(TPoint P) const;
};
