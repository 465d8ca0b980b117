#pragma once
// TImgLine (shLine and shArrow): a line through four points. P1 is the
// start and P4 the end; the inner points P2 and P3 shape it by style:
//   0..2   straight P1 -> P4
//   3..5   cubic Bezier with P2, P3 as control points
//   6..8   bent at P3
//   9..11  elbow: P1 -> P2 -> P3 -> P4 with a movable middle segment
//   12..14 straight with an arrow head in the middle (arrows only)
// Within each group of three the end decorations grow: a plain line gets
// no dot, a dot at P1, dots at both ends; an arrow gets a head at P4, a head
// at P4 and a dot at P1, heads at both ends (the middle-head styles: the
// head, then a dot at P1, then dots at both ends).
//
// The line is painted as one filled area: the widened (and dashed) stroke,
// its heads and its dots joined. Lines never rotate; their handles are the
// points themselves.
//
// Property row: 40, 41 = P1; 42, 43 = P4; 46, 47 = P2; 48, 49 = P3;
// 50 = ArrowType.

#include "objects/ArrowHeads.h"
#include "objects/ImgShape.h"

#include <array>
#include <optional>
#include <vector>

class TImgLine : public TImgShape {
public:
    static constexpr int StyleTotal = 15;
    // The Bezier samples stop at one per pixel of a curve this long.
    static constexpr int MaxBezierSpan = 1 << 16;

    TImgLine(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);

    void Draw(TBitmap32* ToBitmap) override;
    void DrawControlPoint(QPainter& Overlay) override;
    // Handles 1..4 are the points (2 is the elbow's middle segment).
    bool PtInControl(int X, int Y) override;
    bool PtInShape(int X, int Y) override;
    void Click() override;
    // Drags the current handle's point; with Shift an end of a straight or
    // bent line snaps to the horizontal or vertical.
    void AdjustShape(int X1, int Y1, int X2, int Y2) override;
    void OffsetShape(int DX, int DY) override;
    // Places the inner points P2, P3 from the ends (only while creating or
    // when forced for the curved and bent styles).
    void CalcPoints(bool IsForceCalc) override;
    void CalcControlPoints() override;
    void CalcRect() override;

    // The Bezier samples of the styles 3..5, brought up to date with the points.
    const std::vector<TPoint>& CalcBezierPoints();

    // P1, P2, P3, P4.
    const std::array<TPoint, 4>& Points() const { return FPoints; }
    void SetPoints(const std::array<TPoint, 4>& Value) { FPoints = Value; }
    int ArrowType() const { return FArrowType; }
    void SetArrowType(int Value) { FArrowType = Value; }

    // The area painted: stroke, heads and dots united.
    QPainterPath Outline() const;

protected:
    void ReadKindColumns(const TRow& Row) override;
    void WriteKindColumns(TRow& Row) const override;
    // The outline's bounds: heads, dots and mitred bends reach past SRect.
    QRect PaintedRect() const override;

private:
    bool Smoothed() const;
    // Where handle i (1..4) sits in picture coordinates; for the elbow's
    // handle 2 the middle of the middle segment.
    TPoint HandlePoint(int Handle) const;
    bool HasHandle(int Handle) const;

    std::array<TPoint, 4> FPoints{};
    int FArrowType = 0;
    std::vector<TPoint> FPathPoints;
    // The points FPathPoints were sampled from; none before the first sampling.
    std::optional<std::array<TPoint, 4>> FPathPointsSource;
};
