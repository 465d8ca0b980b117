#pragma once
// TImgLines (shLines): a freehand stroke of the pencil tool. The points are
// recorded one per mouse move; a finished stroke may be thinned
// (VerifyPoints) and is then drawn as a smooth curve through the kept
// points. The stroke is resized as a whole through its box handles: each
// point is kept as fractions of SRect measured from its top-left corner.
// Styles are the pens of objects/StrokePens.h.
//
// Property row: 41 point list, 42 Debounce, 43 fraction list
// (objects/PointListText.h).

#include "objects/ImgShape.h"

#include <vector>

class TImgLines : public TImgShape {
public:
    // Longer strokes stop taking points; stored lists are cut there.
    static constexpr int MaxPointCount = 1 << 16;

    TImgLines(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);

    void Draw(TBitmap32* ToBitmap) override;
    bool PtInShape(int X, int Y) override;
    void OffsetShape(int DX, int DY) override;
    // The points from their fractions of SRect (not while drawn).
    void CalcPoints(bool IsForceCalc) override;
    void CalcRect() override;
    void CalcPointsRatio() override;

    // Appends (X, Y), repeated points too.
    void AddNewPoint(int X, int Y);
    void ClearPoints();
    // Thins the points (objects/StrokeReduction.h) within the current SRect.
    void VerifyPoints();

    QString GetPoints() const;
    void SetPoints(const QString& S);
    QString GetPointsRatio() const;
    // An empty or damaged list computes the fractions from the points and SRect.
    void SetPointsRatio(const QString& S);

    int PointsCount() const { return int(FPoints.size()); }
    const std::vector<TPoint>& Points() const { return FPoints; }
    float PointsRX(int i) const { return FPointsRX.at(size_t(i)); }
    float PointsRY(int i) const { return FPointsRY.at(size_t(i)); }
    bool Debounce() const { return FDebounce; }
    void SetDebounce(bool Value) { FDebounce = Value; }

    // The centre line: a polyline while drawn or when not thinned, else the curve.
    QPainterPath CentreLine() const;

protected:
    void ReadKindColumns(const TRow& Row) override;
    void WriteKindColumns(TRow& Row) const override;
    // The pen reaches past SRect, and a flat stroke has an empty SRect.
    QRect PaintedRect() const override;

private:
    // Styles 0 and 1 draw a stroke of one point as a dot.
    bool DrawsDot() const;
    QPainterPath Area() const;

    std::vector<TPoint> FPoints;
    std::vector<float> FPointsRX;
    std::vector<float> FPointsRY;
    bool FDebounce = false;
};
