#pragma once
// TimgEllipse (shEllipse): an ellipse (style 0), or the part of it between
// its two style handles running clockwise on screen from the first: an arc
// (1), a chord (2) or a pie slice (3). The style handles always sit on the
// ellipse.

#include "objects/ImgStyledBox.h"

class TimgEllipse : public TImgStyledBox {
public:
    static constexpr int StyleTotal = 4;

    TimgEllipse(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);

    void Draw(TBitmap32* ToBitmap) override;
    bool PtInShape(int X, int Y) override;

    // The outline painted, its box and smoothing.
    TClosedOutline Outline() const;

protected:
    int StyleCount() const override { return StyleTotal; }
    int StylePointCount(int Style) const override;
    QPointF InitialFraction(int Style, int Handle, bool IsDrawStyle) const override;
    void DragStyleHandle(int Handle, TPoint Q) override;
    TPoint StylePoint(int Handle) const override;
};

namespace ka {

// The parameter angle of the point that a Width x Height ellipse shows in
// the screen direction Direction (degrees, both): what QPainterPath's arcs
// take. The two agree on a circle and at multiples of 90 degrees.
double EllipseParametricAngle(double Direction, double Width, double Height);

} // namespace ka
