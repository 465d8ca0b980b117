#include "objects/ImageLine.h"

#include "objects/BezierSamples.h"
#include "objects/PointPaths.h"
#include "objects/RowCells.h"

#include "common/KaMath.h"
#include "storage/KaDataTable.h"

#include <QtCore/QLineF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

enum TColumn : int {
    colX1 = 40,
    colY1 = 41,
    colX4 = 42,
    colY4 = 43,
    colX2 = 46,
    colY2 = 47,
    colX3 = 48,
    colY3 = 49,
    colArrowType = 50,
};

// The path a style takes; each group of three styles shares one.
enum class TLineRoute { lrStraight, lrBezier, lrBent, lrElbow, lrMiddleHead };

TLineRoute RouteOf(int Style)
{
    switch (Style / 3) {
    case 1:
        return TLineRoute::lrBezier;
    case 2:
        return TLineRoute::lrBent;
    case 3:
        return TLineRoute::lrElbow;
    case 4:
        return TLineRoute::lrMiddleHead;
    default:
        return TLineRoute::lrStraight;
    }
}

bool IsStraight(TLineRoute Route)
{
    return Route == TLineRoute::lrStraight || Route == TLineRoute::lrMiddleHead;
}

struct TDecorations {
    bool HeadAtStart = false;
    bool HeadAtEnd = false;
    bool HeadInMiddle = false;
    bool DotAtStart = false;
    bool DotAtEnd = false;
};

TDecorations DecorationsOf(TShapeType Type, int Style)
{
    const int k = Style % 3;
    if (Type != TShapeType::shArrow)
        return {.DotAtStart = k >= 1, .DotAtEnd = k == 2};
    if (RouteOf(Style) == TLineRoute::lrMiddleHead)
        return {.HeadInMiddle = true, .DotAtStart = k >= 1, .DotAtEnd = k == 2};
    return {.HeadAtStart = k == 2, .HeadAtEnd = true, .DotAtStart = k == 1};
}

// The points the line passes through in order (for the Bezier: the ends
// with the control points between them).
std::vector<QPointF> RoutePoints(TLineRoute Route, const std::array<TPoint, 4>& P)
{
    switch (Route) {
    case TLineRoute::lrBezier:
    case TLineRoute::lrElbow:
        return {P[0], P[1], P[2], P[3]};
    case TLineRoute::lrBent:
        return {P[0], P[2], P[3]};
    default:
        return {P[0], P[3]};
    }
}

// The point the line comes from into its end *First: the nearest further
// point of the route that differs from it (a control point on its end
// leaves the tangent to the next one). None when all coincide.
template <class TIter>
std::optional<QPointF> ComingFrom(TIter First, TIter Last)
{
    const auto Other = std::find_if(std::next(First), Last, [&](const QPointF& P) { return P != *First; });
    return Other == Last ? std::nullopt : std::optional(*Other);
}

// The point at distance D from From towards To (beyond From when D is
// negative); From when the two coincide.
QPointF Towards(QPointF From, QPointF To, double D)
{
    const double Length = QLineF(From, To).length();
    return Length > 0 ? From + (To - From) * (D / Length) : From;
}

// The same rounded to whole pixels, and From where D is not shorter than
// the distance.
TPoint PointTowards(TPoint From, TPoint To, int D)
{
    if (D >= QLineF(From, To).length())
        return From;
    const QPointF P = Towards(From, To, D);
    return {ka::RoundToInt(P.x()), ka::RoundToInt(P.y())};
}

TRect Union(const TRect& A, const TRect& B)
{
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom)};
}

TRect Spanned(TPoint A, TPoint B)
{
    return ka::RectOfPoints(A.x(), A.y(), B.x(), B.y());
}

} // namespace

TImgLine::TImgLine(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap) : TImgShape(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shLine);
    SetControlMode(ka::cmPointEditing);
}

QPainterPath TImgLine::Outline() const
{
    const int w = OutWidth();
    const TLineRoute Route = RouteOf(StyleId());
    const TDecorations Deco = DecorationsOf(ShapeType(), StyleId());
    std::vector<QPointF> Through = RoutePoints(Route, FPoints);
    std::vector<QPolygonF> Heads;

    // A head sits on its end and the stroke stops 2w short of the tip, so
    // the head alone makes the point.
    const auto HeadOn = [&](QPointF& End, std::optional<QPointF> From) {
        if (!From)
            return;
        Heads.push_back(ka::ArrowHead(FArrowType, End, *From, w));
        End = Towards(End, *From, 2.0 * w);
    };
    if (Deco.HeadAtEnd)
        HeadOn(Through.back(), ComingFrom(Through.rbegin(), Through.rend()));
    if (Deco.HeadAtStart)
        HeadOn(Through.front(), ComingFrom(Through.begin(), Through.end()));
    if (Deco.HeadInMiddle) {
        const QPointF P1 = FPoints[0], P4 = FPoints[3];
        const double a = std::max(4 * w, 9);
        const QPointF Tip = Towards(P4, P1, ka::RoundToInt(QLineF(P1, P4).length() / 2 - a / 2));
        Heads.push_back(ka::ArrowHead(FArrowType, Tip, P1, w));
    }

    QPainterPath Line;
    Line.moveTo(Through.front());
    if (Route == TLineRoute::lrBezier)
        Line.cubicTo(Through[1], Through[2], Through[3]);
    else
        for (size_t i = 1; i < Through.size(); ++i)
            Line.lineTo(Through[i]);
    QPainterPath Area = ka::StrokeOutline(Line, w, PenStyle());

    // Each piece joins by union: filled together by winding, a head drawn
    // against the stroke's orientation would cancel it and leave a hole.
    const auto Join = [&Area](const QPainterPath& Piece) { Area = Area.united(Piece); };
    for (const QPolygonF& Head : Heads) {
        QPainterPath Piece;
        Piece.addPolygon(Head);
        Piece.closeSubpath();
        Join(Piece);
    }
    const auto DotOn = [&](QPointF P) {
        QPainterPath Piece;
        Piece.addEllipse(ka::EndDotBox(P, w));
        Join(Piece);
    };
    if (Deco.DotAtStart)
        DotOn(FPoints[0]);
    if (Deco.DotAtEnd)
        DotOn(FPoints[3]);
    return Area;
}

bool TImgLine::Smoothed() const
{
    if (ShapeType() != TShapeType::shLine)
        return Antialias();
    // Plain lines that run along the pixel grid stay crisp.
    const bool Axial = FPoints[0].x() == FPoints[3].x() || FPoints[0].y() == FPoints[3].y();
    return Antialias() && !((StyleId() == 0 && Axial) || StyleId() == 9);
}

void TImgLine::Draw(TBitmap32* ToBitmap)
{
    // Lines have no edge glow, so they paint none of its masks.
    if (DrawMode2() != 0)
        return;
    TShapeStyle Style = PaintStyle();
    // The whole line is one area filled with the outline colour.
    Style.IsOutline = false;
    Style.IsFill = true;
    Style.FillColor = Style.Color;
    Style.Angle = 0;
    const TRect& R = FRect;
    TClosedOutline Shape;
    Shape.Path = Outline();
    Shape.Bounds = QRectF(R.Left - 0.5, R.Top - 0.5, Width(), Height());
    Shape.Antialias = Smoothed();
    if (Style.GradientMode >= 0) {
        switch (TGradientFillMode(Style.GradientFillMode)) {
        case TGradientFillMode::gfLinear:
            if (Adjusting()) {
                Style.GradientMode = -1;
            } else {
                const double Grow = 3.0 * OutWidth();
                Shape.Bounds.adjust(-Grow, -Grow, Grow, Grow);
            }
            break;
        case TGradientFillMode::gfHatch:
        case TGradientFillMode::gfTexture:
            break;
        default:
            return; // radial, elliptic and edging fills have no meaning for a line
        }
    }
    ka::PaintClosedOutline(TargetOf(ToBitmap), Shape, Style, EffectCache(), RotateRect());
}

QRect TImgLine::PaintedRect() const
{
    return TImgShape::PaintedRect() | ka::OutwardRect(Outline().boundingRect());
}

bool TImgLine::HasHandle(int Handle) const
{
    switch (RouteOf(StyleId())) {
    case TLineRoute::lrBezier:
        return Handle >= 1 && Handle <= 4;
    case TLineRoute::lrBent:
        return Handle == 1 || Handle == 3 || Handle == 4;
    case TLineRoute::lrElbow:
        return Handle == 1 || Handle == 2 || Handle == 4;
    default:
        return Handle == 1 || Handle == 4;
    }
}

TPoint TImgLine::HandlePoint(int Handle) const
{
    if (Handle == 2 && RouteOf(StyleId()) == TLineRoute::lrElbow) {
        const TPoint P2 = FPoints[1], P3 = FPoints[2];
        if (P2.x() == P3.x())
            return {P2.x(), P2.y() + (P3.y() - P2.y()) / 2};
        return {P2.x() + (P3.x() - P2.x()) / 2, P2.y()};
    }
    return FPoints[size_t(Handle - 1)];
}

void TImgLine::CalcControlPoints()
{
    if (!Selected())
        return;
    FCtrPoints.fill({});
    FCtrRect.fill({});
    for (int i = 1; i <= 4; ++i) {
        if (!HasHandle(i))
            continue;
        const TPoint V = ImageToView(HandlePoint(i));
        FCtrPoints[size_t(i)] = V;
        FCtrRect[size_t(i)] = {V.x() - 3, V.y() - 3, V.x() + 3, V.y() + 3};
    }
}

void TImgLine::DrawControlPoint(QPainter& Overlay)
{
    if (!Selected() || !Parent())
        return;
    const QImage Glyph = Parent()->CtrBmpY().ConstView();
    for (int i = 1; i <= 4; ++i)
        if (HasHandle(i))
            Overlay.drawImage(QPoint(FCtrRect[size_t(i)].Left, FCtrRect[size_t(i)].Top), Glyph);
}

bool TImgLine::PtInControl(int X, int Y)
{
    FCurrentCtrIndex = -1;
    if (!Selected())
        return false;
    for (int i = 1; i <= 4; ++i) {
        const TRect& R = FCtrRect[size_t(i)];
        if (!HasHandle(i) || X < R.Left || X >= R.Right || Y < R.Top || Y >= R.Bottom)
            continue;
        FCurrentCtrIndex = i;
        if (i == 2 && RouteOf(StyleId()) == TLineRoute::lrElbow)
            // The middle segment moves across itself only.
            FCurrentCursor = FPoints[1].x() == FPoints[2].x() ? TShapeCursor::crSizeWE : TShapeCursor::crSizeNS;
        else
            FCurrentCursor = TShapeCursor::crHand;
        return true;
    }
    return false;
}

bool TImgLine::PtInShape(int X, int Y)
{
    const TFloatPoint P(TPoint(X, Y));
    const float t = float(OutWidth() / 2 + 1);
    const TLineRoute Route = RouteOf(StyleId());
    const auto& [P1, P2, P3, P4] = FPoints;
    const auto Near = [&](TPoint A, TPoint B) { return ka::SegmentDistance(A, B, P) <= t; };
    bool Hit = false;
    if (IsStraight(Route) && (P1.x() == P4.x() || P1.y() == P4.y())) {
        // SRect of an axial line is one pixel thin: the tolerance reaches past it.
        Hit = Near(P1, P4);
    } else {
        // Right and bottom inclusive: a Bezier's SRect ends on its last
        // samples, and a flat one would be hit nowhere otherwise.
        if (X < FRect.Left || X > FRect.Right || Y < FRect.Top || Y > FRect.Bottom)
            return false;
        switch (Route) {
        case TLineRoute::lrBezier: {
            const auto& Samples = CalcBezierPoints();
            Hit = std::any_of(Samples.begin(), Samples.end(), [&](TPoint S) { return ka::Distance(S, P) <= t; });
            break;
        }
        case TLineRoute::lrBent:
            Hit = Near(P1, P3) || Near(P3, P4);
            break;
        case TLineRoute::lrElbow:
            Hit = Near(P1, P2) || Near(P2, P3) || Near(P3, P4);
            break;
        default:
            Hit = Near(P1, P4);
            break;
        }
    }
    if (Hit) {
        FCurrentCtrIndex = -1;
        FCurrentCursor = TShapeCursor::crSizeAll;
    }
    return Hit;
}

void TImgLine::Click()
{
    TImgShape::Click();
    const int Handle = FCurrentCtrIndex;
    if (Handle >= 1 && Handle <= 4) {
        const TPoint P = HandlePoint(Handle);
        FStartX = P.x();
        FStartY = P.y();
    }
}

void TImgLine::AdjustShape(int X1, int Y1, int X2, int Y2)
{
    const int Handle = FCurrentCtrIndex;
    if (Handle < 1 || Handle > 4)
        return;
    const TPoint Target(X2 + FStartX - X1, Y2 + FStartY - Y1);
    const TLineRoute Route = RouteOf(StyleId());
    auto& [P1, P2, P3, P4] = FPoints;
    if (Route == TLineRoute::lrElbow && Handle == 2) {
        if (P2.x() == P3.x()) {
            P2.setX(Target.x());
            P3.setX(Target.x());
        } else {
            P2.setY(Target.y());
            P3.setY(Target.y());
        }
        return;
    }
    TPoint& Dragged = FPoints[size_t(Handle - 1)];
    Dragged = Target;
    if (!Parent() || !Parent()->PressSht() || (Handle != 1 && Handle != 4))
        return;
    // Shift: the end snaps to the horizontal or vertical through the
    // point it turns about.
    const TPoint* Pivot = IsStraight(Route)           ? (Handle == 1 ? &P4 : &P1)
                          : Route == TLineRoute::lrBent ? &P3
                                                        : nullptr;
    if (!Pivot)
        return;
    if (std::abs(Dragged.y() - Pivot->y()) < std::abs(Dragged.x() - Pivot->x()))
        Dragged.setY(Pivot->y());
    else
        Dragged.setX(Pivot->x());
}

void TImgLine::OffsetShape(int DX, int DY)
{
    TImgShape::OffsetShape(DX, DY);
    const TPoint D(DX, DY);
    for (TPoint& P : FPoints)
        P += D;
    // The samples move along rather than being taken again.
    for (TPoint& P : FPathPoints)
        P += D;
    if (FPathPointsSource)
        for (TPoint& P : *FPathPointsSource)
            P += D;
}

void TImgLine::CalcPoints(bool IsForceCalc)
{
    const TLineRoute Route = RouteOf(StyleId());
    // Control points and bends are the user's once the line is drawn; an
    // elbow is laid out again except while its middle segment is dragged.
    if (!Creating() && !IsForceCalc) {
        if (Route == TLineRoute::lrBezier || Route == TLineRoute::lrBent)
            return;
        if (Route == TLineRoute::lrElbow && (FCurrentCtrIndex == 2 || FCurrentCtrIndex == 3))
            return;
    }
    auto& [P1, P2, P3, P4] = FPoints;
    if (Route == TLineRoute::lrElbow) {
        const int m = (P4.x() - P1.x()) / 2;
        const int n = (P4.y() - P1.y()) / 2;
        if (std::abs(P1.y() - P4.y()) < std::abs(P1.x() - P4.x())) {
            P2 = {P1.x() + m, P1.y()};
            P3 = {P1.x() + m, P4.y()};
        } else {
            P2 = {P1.x(), P1.y() + n};
            P3 = {P4.x(), P1.y() + n};
        }
        return;
    }
    const int Length = ka::RoundToInt(QLineF(P1, P4).length());
    const int Quarter = Length / 4;
    P2 = PointTowards(P1, P4, Quarter);
    P3 = PointTowards(P4, P1, Route == TLineRoute::lrBent ? Length / 2 : Quarter);
}

void TImgLine::CalcRect()
{
    const auto& [P1, P2, P3, P4] = FPoints;
    switch (RouteOf(StyleId())) {
    case TLineRoute::lrBezier:
        FRect = ka::PointsBounds(CalcBezierPoints());
        break;
    case TLineRoute::lrBent:
        FRect = Union(Union(Spanned(P1, P4), Spanned(P1, P3)), Spanned(P3, P4));
        break;
    case TLineRoute::lrElbow:
        FRect = Union(Spanned(P1, P4), Spanned(P1, P3));
        break;
    default:
        FRect = Spanned(P1, P4);
        break;
    }
}

const std::vector<TPoint>& TImgLine::CalcBezierPoints()
{
    // Keyed on the points rather than on Changed2, which the composition
    // clears before a hit test may need the samples.
    if (FPathPointsSource != FPoints) {
        FPathPoints = ka::SampleCubicBezier(FPoints, MaxBezierSpan);
        FPathPointsSource = FPoints;
    }
    return FPathPoints;
}

void TImgLine::ReadKindColumns(const TRow& Row)
{
    const auto ReadPoint = [&Row](int ColX, TPoint Default) {
        return TPoint(ka::ReadClampedCell(Row, ColX, Default.x(), -MaxCoordinate, MaxCoordinate),
                      ka::ReadClampedCell(Row, ColX + 1, Default.y(), -MaxCoordinate, MaxCoordinate));
    };
    FPoints = {ReadPoint(colX1, FPoints[0]), ReadPoint(colX2, FPoints[1]), ReadPoint(colX3, FPoints[2]),
               ReadPoint(colX4, FPoints[3])};
    FArrowType = ka::ReadChoiceCell(Row, colArrowType, FArrowType, 0, int(TArrowType::atChevron));
    if (StyleId() < 0 || StyleId() >= StyleTotal)
        SetStyleId(0);
    // Lines never turn: an angle from a row is dropped.
    SetAngle(0);
}

void TImgLine::WriteKindColumns(TRow& Row) const
{
    const auto Set = [&Row](int Col, int Value) { Row.Items(Col).SetValue(Value); };
    Set(colX1, FPoints[0].x());
    Set(colY1, FPoints[0].y());
    Set(colX2, FPoints[1].x());
    Set(colY2, FPoints[1].y());
    Set(colX3, FPoints[2].x());
    Set(colY3, FPoints[2].y());
    Set(colX4, FPoints[3].x());
    Set(colY4, FPoints[3].y());
    Set(colArrowType, FArrowType);
}
