#pragma once
// TImgPolygon (shPolygon): a polygon whose corners are its handles. Styles
// (objects/PolygonShapes.h) 0 and 5 are clicked corner by corner, closed
// or open, and every corner is dragged on its own afterwards; the others
// are dragged out as a box (diamond, regular polygons, stars) and rebuilt
// whole when a corner is dragged: the regular shapes turn and scale about
// their fixed centre, the diamond moves the side of its box.
//
// Property row: 42 corner list (objects/PointListText.h).

#include "objects/ImgShape.h"

#include <vector>

class TImgPolygon : public TImgShape {
public:
    static constexpr int MaxPointCount = 1 << 16;

    TImgPolygon(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);

    void Draw(TBitmap32* ToBitmap) override;
    void DrawControlPoint(QPainter& Overlay) override;
    bool PtInControl(int X, int Y) override;
    bool PtInShape(int X, int Y) override;
    void Click() override;
    void AdjustShape(int X1, int Y1, int X2, int Y2) override;
    void OffsetShape(int DX, int DY) override;
    void CalcControlPoints() override;
    // Rebuilds the corners of the ready-made styles; clicked ones keep theirs.
    void CalcPoints(bool IsForceCalc) override;
    void CalcRect() override;
    void CalcCenterPoint() override;

    // Appends a corner unless it equals the last one.
    void AddNewPoint(int X, int Y);
    QString GetPoints() const;
    void SetPoints(const QString& S);

    int PointsCount() const { return int(FPoints.size()); }
    const std::vector<TPoint>& Points() const { return FPoints; }
    // While a polygon is clicked: where the next corner would go; NoAnchor before the first move.
    TPoint PointMoved() const { return FPointMoved; }
    void SetPointMoved(TPoint Value) { FPointMoved = Value; }
    // The next corner of a clicked polygon at (X, Y), or with Constrain on
    // the horizontal or vertical through the last corner.
    void MovePointTo(int X, int Y, bool Constrain);

protected:
    void ReadKindColumns(const TRow& Row) override;
    void WriteKindColumns(TRow& Row) const override;
    // The outline reaches past the corners; a flat polygon has an empty SRect.
    QRect PaintedRect() const override;

private:
    // The corner being dragged, when one is.
    bool DraggingCorner() const;
    QPainterPath CornerPath(bool Closed) const;
    void PaintCreating(TBitmap32& Target) const;
    void RebuildRing();

    std::vector<TPoint> FPoints;
    std::vector<TPoint> FCtrPointsV;
    std::vector<TRect> FCtrRects;
    TPoint FPointMoved{NoAnchor, NoAnchor};
    TPoint FPointAdjusted;
};
