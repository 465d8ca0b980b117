/*
 * Keeps a polygon's corners in FPoints in image coordinates. The clicked styles (pkClicked,
 * pkOpen) grow through AddNewPoint, while MovePointTo keeps FPointMoved as a preview of the next
 * corner. The diamond, regular and star styles are rebuilt by CalcPoints from FRect and the
 * centre, or from the corner last dragged. A corner drag runs PtInControl, then Click, then
 * AdjustShape. PtInControl picks FCurrentCtrIndex from the view-space rectangles that
 * CalcControlPoints built. Click records the starting coordinates that AdjustShape then offsets.
 */
#include "objects/ImagePolygon.h"

#include "objects/PointListText.h"
#include "objects/PointPaths.h"
#include "objects/PolygonShapes.h"
#include "objects/RowCells.h"

#include "common/Color32.h"
#include "common/KaMath.h"
#include "raster/KaPainterGradients.h"
#include "storage/KaDataTable.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int colPoints = 42;

using ka::TPolygonKind;

// These styles are rebuilt about a centre that stays fixed once made. The diamond is rebuilt from
// its box instead.
bool IsRing(TPolygonKind Kind)
{
    return Kind == TPolygonKind::pkRegular || Kind == TPolygonKind::pkStar;
}

} // namespace

TImgPolygon::TImgPolygon(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap) : TImgShape(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shPolygon);
    SetControlMode(ka::cmPointEditing);
}

// --- corners

void TImgPolygon::AddNewPoint(int X, int Y)
{
    const TPoint P(X, Y);
    // Because CalcPoints refills the list through this method, neighbouring corners that round to
    // the same pixel collapse into one. A tiny star can therefore end up with fewer than
    // Style.Corners points.
    if ((!FPoints.empty() && FPoints.back() == P) || int(FPoints.size()) >= MaxPointCount)
        return;
    FPoints.push_back(P);
}

void TImgPolygon::MovePointTo(int X, int Y, bool Constrain)
{
    TPoint P(X, Y);
    if (Constrain && !FPoints.empty()) {
        // Like a line's end: onto the longer axis from the last corner.
        const TPoint& Last = FPoints.back();
        // Ties go vertical. For example, with the last corner at (10,10) and the mouse at (13,30),
        // |20| >= |3|, so the preview becomes (10,30).
        if (std::abs(Y - Last.y()) >= std::abs(X - Last.x()))
            P.setX(Last.x());
        else
            P.setY(Last.y());
    }
    FPointMoved = P;
}

QString TImgPolygon::GetPoints() const
{
    return ka::SplitPointListText(FPoints);
}

void TImgPolygon::SetPoints(const QString& S)
{
    FPoints = ka::ReadSplitPointList(S, MaxPointCount, MaxCoordinate);
    // The handle arrays are resized to match the list, so the loops over them stay in range. Their
    // zeroed rectangles hit nothing until CalcControlPoints fills them.
    FCtrPointsV.assign(FPoints.size(), {});
    FCtrRects.assign(FPoints.size(), {});
}

bool TImgPolygon::DraggingCorner() const
{
    // The index is also checked against FPoints, because a rebuild may leave fewer corners than a
    // handle index that was picked earlier.
    return FCurrentCtrIndex >= 0 && FCurrentCtrIndex < int(FPoints.size());
}

void TImgPolygon::CalcPoints(bool IsForceCalc)
{
    const ka::TPolygonStyle Style = ka::PolygonStyleOf(StyleId());
    const TPolygonKind Kind = Style.Kind;
    if (Kind == TPolygonKind::pkClicked || Kind == TPolygonKind::pkOpen)
        return;
    const TFloatPoint c = CenterPoint();
    const TRect& R = FRect;
    std::vector<TPoint> Corners;
    if (Kind == TPolygonKind::pkDiamond) {
        const int cx = ka::RoundToInt(c.X), cy = ka::RoundToInt(c.Y);
        // The corners go left, top, right, bottom. PtInControl, Click and AdjustShape rely on this
        // order: corners 0 and 2 move a vertical side, and corners 1 and 3 move a horizontal side.
        Corners = {{R.Left, cy}, {cx, R.Top}, {R.Right, cy}, {cx, R.Bottom}};
    } else {
        // The mean of half the width and half the height.
        double Outer = (std::int64_t(R.Right) + R.Bottom - R.Left - R.Top) / 4;
        // Outer was already truncated by the integer division. For a box 0..100 by 0..60, it is
        // (100+60)/4 = 40, the mean of 50 and 30. The star's inner radius is rounded to whole
        // pixels.
        double Inner = Kind == TPolygonKind::pkStar ? ka::RoundToInt(Outer * Style.InnerRatio) : Outer;
        double Start = Style.StartAngle;
        const double Step = 360.0 / Style.Corners;
        // Only a drag of an existing shape derives radius and turn from the held corner. Its
        // distance and direction from the centre replace the radius and the start angle, so the
        // shape scales and turns about the fixed centre.
        if (!Creating() && !IsForceCalc && DraggingCorner()) {
            const double Dragged = ka::Distance(FPointAdjusted, c);
            const double Direction = ka::Direction(FPointAdjusted, c);
            const bool Complete = int(FPoints.size()) == Style.Corners;
            const auto DistanceOf = [&](size_t i) { return double(ka::Distance(FPoints[i], c)); };
            if (Kind == TPolygonKind::pkRegular) {
                Outer = Inner = Dragged;
                Start = Direction;
            } else if (Complete && FCurrentCtrIndex % 2 == 1) {
                // An inner corner: only the inner radius (and the turn) change.
                Inner = Dragged;
                // Corner 0 is an outer corner, so its distance keeps the outer radius. The start
                // angle is set one Step back from the dragged inner corner.
                Outer = DistanceOf(0);
                Start = Direction - Step;
            } else {
                Outer = Dragged;
                // A star that lost corners to rounding has no reliable inner
                // corner to measure: the default ratio stands in.
                Inner = Complete ? DistanceOf(1) : ka::RoundToInt(Dragged * Style.InnerRatio);
                Start = Direction;
            }
        }
        Corners = ka::RingCorners(c, Style.Corners, Outer, Inner, Start);
    }
    // The handle arrays follow the new corner count, because AddNewPoint may drop repeated
    // corners.
    FPoints.clear();
    for (const TPoint& P : Corners)
        AddNewPoint(P.x(), P.y());
    FCtrPointsV.resize(FPoints.size());
    FCtrRects.resize(FPoints.size());
}

void TImgPolygon::CalcRect()
{
    if (ka::PolygonStyleOf(StyleId()).Kind == TPolygonKind::pkDiamond) {
        // The diamond's box is its master: only put its sides in order.
        FRect = ka::NormalizeRect(FRect);
        return;
    }
    // An empty corner list leaves FRect as it was.
    if (!FPoints.empty())
        FRect = ka::PointsBounds(FPoints);
}

void TImgPolygon::CalcCenterPoint()
{
    // Regular shapes and stars keep their centre once made.
    if (Creating() || !IsRing(ka::PolygonStyleOf(StyleId()).Kind))
        TImgShape::CalcCenterPoint();
}

void TImgPolygon::OffsetShape(int DX, int DY)
{
    TImgShape::OffsetShape(DX, DY);
    const TPoint D(DX, DY);
    for (TPoint& P : FPoints)
        P += D;
    FPointAdjusted += D;
    // NoAnchor marks "no preview yet" and must stay unshifted. Otherwise it would turn into a real
    // point.
    if (FPointMoved.x() != NoAnchor)
        FPointMoved += D;
}

// --- handles

void TImgPolygon::CalcControlPoints()
{
    if (!Selected())
        return;
    FCtrPointsV.resize(FPoints.size());
    FCtrRects.resize(FPoints.size());
    for (size_t i = 0; i < FPoints.size(); ++i) {
        const TPoint V = ImageToView(FPoints[i]);
        FCtrPointsV[i] = V;
        // This is a 6-pixel square in view coordinates. A corner at view (50,40) gets
        // (47,37)-(53,43), and PtInControl's half-open test accepts X from 47 to 52.
        FCtrRects[i] = {V.x() - 3, V.y() - 3, V.x() + 3, V.y() + 3};
    }
}

void TImgPolygon::DrawControlPoint(QPainter& Overlay)
{
    if (!Selected() || !Parent())
        return;
    const QImage Glyph = Parent()->CtrBmpY().ConstView();
    for (const TRect& R : FCtrRects)
        Overlay.drawImage(QPoint(R.Left, R.Top), Glyph);
}

bool TImgPolygon::PtInControl(int X, int Y)
{
    // The index is cleared first, so a miss forgets any earlier handle. When rectangles overlap,
    // the lowest corner index wins.
    FCurrentCtrIndex = -1;
    if (!Selected())
        return false;
    const bool Diamond = ka::PolygonStyleOf(StyleId()).Kind == TPolygonKind::pkDiamond;
    for (size_t i = 0; i < FCtrRects.size() && i < FPoints.size(); ++i) {
        const TRect& R = FCtrRects[i];
        if (X < R.Left || X >= R.Right || Y < R.Top || Y >= R.Bottom)
            continue;
        FCurrentCtrIndex = int(i);
        if (Diamond)
            FCurrentCursor = i % 2 == 0 ? TShapeCursor::crSizeWE : TShapeCursor::crSizeNS;
        else
            FCurrentCursor = TShapeCursor::crHand;
        return true;
    }
    return false;
}

void TImgPolygon::Click()
{
    TImgShape::Click();
    if (!DraggingCorner())
        return;
    const int i = FCurrentCtrIndex;
    if (ka::PolygonStyleOf(StyleId()).Kind == TPolygonKind::pkDiamond) {
        // The corner moves the side of the box it sits on.
        const TRect& R = FRect;
        // Only the coordinate that AdjustShape uses for this corner matters: X for corners 0 and
        // 2, Y for corners 1 and 3.
        FStartX = i == 0 ? R.Left : R.Right;
        FStartY = i == 1 ? R.Top : R.Bottom;
        return;
    }
    FStartX = FPoints[size_t(i)].x();
    FStartY = FPoints[size_t(i)].y();
}

void TImgPolygon::AdjustShape(int X1, int Y1, int X2, int Y2)
{
    if (!DraggingCorner())
        return;
    const int i = FCurrentCtrIndex;
    // The drag offset is added to the start recorded by Click. For example, corner 2 starting at
    // Right 100, dragged from x 300 to 320, gives Right 120. A side pushed past its opposite is
    // reordered by CalcRect.
    const int dx = X2 - X1, dy = Y2 - Y1;
    if (ka::PolygonStyleOf(StyleId()).Kind == TPolygonKind::pkDiamond) {
        TRect& R = FRect;
        switch (i) {
        case 0: R.Left = FStartX + dx; break;
        case 1: R.Top = FStartY + dy; break;
        case 2: R.Right = FStartX + dx; break;
        default: R.Bottom = FStartY + dy; break;
        }
        return;
    }
    FPoints[size_t(i)] = {FStartX + dx, FStartY + dy};
    // CalcPoints reads this to derive the ring styles' radius and turn.
    FPointAdjusted = FPoints[size_t(i)];
}

// --- hit testing and painting

bool TImgPolygon::PtInShape(int X, int Y)
{
    if (FPoints.empty())
        return false;
    // For example, OutWidth 5 gives h = 3, the reach used both by the box test and by the edge
    // distance.
    const int h = OutWidth() / 2 + 1;
    // The box holds its right and bottom corners, and the outline's reach:
    // a polygon of one row or column is still hit.
    const TRect& R = FRect;
    if (X < R.Left - h || X > R.Right + h || Y < R.Top - h || Y > R.Bottom + h)
        return false;
    bool Hit = false;
    const TPoint P(X, Y);
    if (IsFill() || GradientMode() >= 0) {
        Hit = ka::PointInPolygon(P, FPoints);
    } else {
        const bool Open = ka::PolygonStyleOf(StyleId()).Kind == TPolygonKind::pkOpen;
        // An open polyline has no closing edge. With a single corner it has no edges at all, so it
        // is never hit unless it is filled.
        const size_t Edges = Open ? FPoints.size() - 1 : FPoints.size();
        for (size_t i = 0; i < Edges && !Hit; ++i)
            Hit = ka::SegmentDistance(FPoints[i], FPoints[(i + 1) % FPoints.size()], P) <= float(h);
    }
    if (Hit) {
        FCurrentCtrIndex = -1;
        FCurrentCursor = TShapeCursor::crSizeAll;
    }
    return Hit;
}

QPainterPath TImgPolygon::CornerPath(bool Closed) const
{
    QPainterPath Path = ka::PolylinePath(FPoints);
    if (Closed)
        Path.closeSubpath();
    // With odd-even filling, the overlaps of a self-crossing clicked polygon are left unfilled.
    Path.setFillRule(Qt::OddEvenFill);
    return Path;
}

void TImgPolygon::PaintCreating(TBitmap32& Target) const
{
    // The preview is drawn only for DrawMode2 0. It includes the rubber-band segment to
    // FPointMoved.
    if (DrawMode2() != 0)
        return;
    std::vector<TPoint> Line = FPoints;
    if (FPointMoved.x() != NoAnchor)
        Line.push_back(FPointMoved);
    TKaPainter Painter(Target);
    Painter.SetAntialias(Antialias());
    Painter.StrokePath(ka::PolylinePath(Line), ka::TableColorToColor32(Color(), std::uint8_t(std::clamp(Opacity(), 0, 255))),
                       OutWidth(), PenStyle());
}

void TImgPolygon::Draw(TBitmap32* ToBitmap)
{
    TBitmap32& Target = TargetOf(ToBitmap);
    const TPolygonKind Kind = ka::PolygonStyleOf(StyleId()).Kind;
    const bool Clicked = Kind == TPolygonKind::pkClicked || Kind == TPolygonKind::pkOpen;
    if (Creating() && Clicked) {
        PaintCreating(Target);
        return;
    }
    if (FPoints.size() < 2)
        return;
    TShapeStyle Style = PaintStyle();
    // The corners already carry the shape's placement, so no further turn is applied.
    Style.Angle = 0;
    const TRect B = ka::PointsBounds(FPoints);
    TClosedOutline Shape;
    // An open polyline is filled as if closed; its outline stays open.
    Shape.Path = CornerPath(true);
    // The bounds reach half a pixel past the outer corners. Corners spanning x 10..20 give
    // 9.5..20.5, a width of 11.
    Shape.Bounds = QRectF(B.Left - 0.5, B.Top - 0.5, B.Right - B.Left + 1, B.Bottom - B.Top + 1);
    Shape.Antialias = Antialias();
    if (Style.GradientMode >= 0 && TGradientFillMode(Style.GradientFillMode) == TGradientFillMode::gfElliptic) {
        // The gradient starts from a circle about the centre through the farthest corner.
        // EllipticGradientRect then fits it using the corners.
        const TFloatPoint c = CenterPoint();
        double d = 0;
        std::vector<QPointF> Inside;
        for (const TPoint& P : FPoints) {
            d = std::max(d, double(ka::Distance(P, c)));
            Inside.emplace_back(P);
        }
        const QRectF Start(QPointF(ka::RoundToInt(c.X - d), ka::RoundToInt(c.Y - d)),
                           QPointF(ka::RoundToInt(c.X + d), ka::RoundToInt(c.Y + d)));
        Shape.EllipticGradientBox = ka::EllipticGradientRect(Start, QPointF(c.X, c.Y), Inside);
    }
    // The outline is suppressed in the shared painter and stroked afterwards along the open path.
    // This applies only when DrawMode2 is 0.
    const bool OpenOutline = Kind == TPolygonKind::pkOpen && Style.IsOutline && Style.DrawMode2 == 0;
    if (OpenOutline)
        Style.IsOutline = false;
    ka::PaintClosedOutline(Target, Shape, Style, EffectCache(), RotateRect());
    if (OpenOutline) {
        TKaPainter Painter(Target);
        Painter.SetAntialias(Antialias());
        Painter.StrokePath(CornerPath(false), ka::TableColorToColor32(Color(), std::uint8_t(std::clamp(Opacity(), 0, 255))),
                           OutWidth(), PenStyle());
    }
}

QRect TImgPolygon::PaintedRect() const
{
    QRect Result = TImgShape::PaintedRect();
    std::vector<TPoint> All = FPoints;
    if (Creating() && FPointMoved.x() != NoAnchor)
        All.push_back(FPointMoved);
    if (All.empty())
        return Result;
    const TRect B = ka::PointsBounds(All);
    // Mitred corners reach up to ten widths out.
    const int Reach = 10 * std::max(OutWidth(), 1) + 1;
    return Result | QRect(QPoint(B.Left, B.Top), QPoint(B.Right, B.Bottom)).adjusted(-Reach, -Reach, Reach, Reach);
}

// --- the property row

void TImgPolygon::ReadKindColumns(const TRow& Row)
{
    // A style outside the table falls back to 0.
    if (StyleId() < 0 || StyleId() >= ka::PolygonStyleCount)
        SetStyleId(0);
    // Polygons never turn: their corners are their shape.
    SetAngle(0);
    // SetPoints also resizes the handle arrays to the loaded corners.
    SetPoints(ka::ReadTextCell(Row, colPoints));
}

void TImgPolygon::WriteKindColumns(TRow& Row) const
{
    Row.Items(colPoints).SetText(GetPoints());
}
