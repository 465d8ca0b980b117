#pragma once
// TImgStyledBox: what rectangles, ellipses, texts and callouts share on
// top of the object base. They live in SRect with the box handles and may
// carry style points, most of them with a handle (the yellow diamonds that
// set a corner radius, a cut, an arc end or a callout's tail). A style point
// is kept as fractions of Width and Height from the top-left of SRect, so
// that it follows every resize; each kind says how many it has, where they
// start, how a drag moves them and where they sit.
//
// Property row: the point list (column 41 of boxes, 53 of texts) gives the
// style points' picture coordinates, all x values first, then all y values,
// joined by "." (empty: no style points).

#include "objects/ImgShape.h"

#include <QtCore/QPointF>

#include <vector>

class TImgStyledBox : public TImgShape {
public:
    // The first style handle's index as CurrentCtrIndex; the second is one more.
    static constexpr int FirstStyleHandle = HandleCount;

    using TImgShape::TImgShape;

    void DrawControlPoint(QPainter& Overlay) override;
    bool PtInControl(int X, int Y) override;
    void Click() override;
    void AdjustShape(int X1, int Y1, int X2, int Y2) override;
    void OffsetShape(int DX, int DY) override;
    // The style handles the current StyleId needs, at their starting places.
    void InitPoints(bool IsDrawStyle) override;
    // The style handles' picture points from their fractions.
    void CalcPoints(bool IsForceCalc) override;
    void CalcControlPoints() override;

    // The point list of the property row.
    virtual QString GetPoints() const;
    // Reads a point list against the current SRect, which must be set. A
    // list that does not fit the style (damaged, or a count the style does
    // not have) gives the style's starting points instead.
    virtual void SetPoints(const QString& S);

    int PointsCount() const { return int(FPointsRX.size()); }
    float PointsRX(int i) const { return FPointsRX.at(i); }
    float PointsRY(int i) const { return FPointsRY.at(i); }
    // Picture points of the style points, unrotated.
    const std::vector<TPoint>& Points() const { return FPoints; }
    // The same turned by Angle about the centre of SRect.
    const std::vector<TPoint>& StylePointsA() const { return FStylePointsA; }
    // Hit rectangles of the style handles in view coordinates.
    const std::vector<TRect>& StyleCtrRects() const { return FStyleCtrRects; }

protected:
    // Styles 0 .. StyleCount() - 1 exist; a row naming another gives style 0.
    virtual int StyleCount() const = 0;
    virtual int StylePointCount(int Style) const = 0;
    // Style previews may use fewer points.
    virtual int PreviewPointCount(int Style) const { return StylePointCount(Style); }
    // Whether point i of the current style can be dragged.
    virtual bool HasStyleHandle(int /*i*/) const { return true; }
    // Where handle i of Style starts, as fractions of Width and Height.
    virtual QPointF InitialFraction(int Style, int Handle, bool IsDrawStyle) const = 0;
    // Handle i dragged to Q (picture point, unrotated frame).
    virtual void DragStyleHandle(int Handle, TPoint Q) = 0;
    // Keeps the fractions within what the style can paint; runs after every
    // adjustment and after reading a row.
    virtual void LimitFractions() {}
    // Handle i's picture point from its fractions.
    virtual TPoint StylePoint(int Handle) const = 0;
    // The column of the point list.
    virtual int PointsColumn() const;

    void ReadKindColumns(const TRow& Row) override;
    void WriteKindColumns(TRow& Row) const override;
    // Strokes are mitred: a sharp corner may reach further than the base's margin.
    QRect PaintedRect() const override;

    // SRect grown by half the outline width: where a hit may lie at all. Its
    // right and bottom sides are inclusive, since outlines centred on them
    // (ellipses, the polygonal styles) cover that last pixel too.
    TRect HitBox() const;
    bool InHitBox(TPoint P) const;
    // Filled for hit testing: by the fill colour or by a gradient.
    bool HitFilled() const { return IsFill() || GradientMode() >= 0; }
    // The picture point P in the object's unrotated frame.
    TPoint Unrotated(TPoint P) const;

    // (X - Left) / Width, or nothing when the box has no width.
    std::optional<float> FractionX(int X) const;
    std::optional<float> FractionY(int Y) const;

    // The numbers of a point list, x values first; nothing when a cell is
    // not a number or the count is odd.
    static std::optional<std::vector<int>> ParsePointList(const QString& S);
    void SizeStyleHandles(int Count);

    std::vector<float> FPointsRX;
    std::vector<float> FPointsRY;
    std::vector<TPoint> FPoints;

private:
    std::vector<TPoint> FStylePointsA;
    std::vector<TPoint> FStyleCtrPoints;
    std::vector<TRect> FStyleCtrRects;
};
