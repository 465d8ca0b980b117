/*
 * Builds each rectangle style's outline and hit test from FRect and the style handles. The handles
 * are kept as fractions of the box, placed by StylePoint and clamped by LimitFractions.
 * CornerDiameters and CheckPoints turn the placed handles (Points()) into arc diameters or polygon
 * corners. Both yield nothing when the handle count does not match the style, and Outline then
 * falls back to a sharp rectangle. Draw paints Outline(). PtInShape undoes the rotation before
 * testing the point against the same geometry.
 */
#include "objects/ImageRectangle.h"

#include "common/KaMath.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsRounded(int Style)
{
    return Style == 1 || Style == 6 || Style == 7;
}

bool IsQuadrilateral(int Style)
{
    return Style >= 8 && Style <= 11;
}

bool IsOctagonal(int Style)
{
    return Style >= 3 && Style <= 5;
}

// Quarter arcs of the corners in painting order, as screen directions where
// each starts (each sweeps 90 degrees clockwise on screen).
constexpr double CornerArcStart[] = {180, 270, 0, 90};

// Four corners with their diameters, each an arc or (0) a sharp corner.
QPainterPath RoundedPath(const QRectF& B, const std::array<int, 4>& D)
{
    const QPointF Corner[] = {B.topLeft(), B.topRight(), B.bottomRight(), B.bottomLeft()};
    // The arc's square grows from the corner into the box.
    const auto ArcBox = [&](int k) {
        const qreal d = D[k];
        // The right-hand corners shift the square left by d, and the bottom corners shift it up by
        // d. For a box from x 0 to 100 with d 20, the top-right square is (80,0,20,20).
        const qreal X = (k == 1 || k == 2) ? Corner[k].x() - d : Corner[k].x();
        const qreal Y = (k == 2 || k == 3) ? Corner[k].y() - d : Corner[k].y();
        return QRectF(X, Y, d, d);
    };
    QPainterPath Path;
    // The path starts on the left side just below the top-left arc, so that arc begins where the
    // path already is.
    Path.moveTo(D[0] > 0 ? QPointF(B.left(), B.top() + D[0] / 2.0) : Corner[0]);
    for (int k = 0; k < 4; ++k) {
        if (D[k] > 0)
            // Qt counts angles counter-clockwise on screen.
            Path.arcTo(ArcBox(k), -CornerArcStart[k], -90);
        else
            Path.lineTo(Corner[k]);
    }
    // This closes from the last corner back to the starting point on the left side.
    Path.closeSubpath();
    return Path;
}

} // namespace

TImgRectangle::TImgRectangle(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap)
    : TImgStyledBox(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shRectangle);
    SetControlMode(ka::cmBoxHandles | ka::cmPointEditing);
}

int TImgRectangle::StylePointCount(int Style) const
{
    // Rectangle, ellipse and unknown styles have no handles.
    if (Style == 1 || IsQuadrilateral(Style))
        return 1;
    if (Style >= 3 && Style <= 7)
        return 2;
    return 0;
}

QPointF TImgRectangle::InitialFraction(int Style, int Handle, bool IsDrawStyle) const
{
    switch (Style) {
    case 1:
        // The fractions are of width and height from the top-left corner. For styles 4 to 7, the
        // second handle sits on the bottom-left or top-right edge.
        return {IsDrawStyle ? 0.16 : 0.10, 0};
    case 3:
        return Handle == 0 ? QPointF(0, 0.12) : QPointF(0.12, 0);
    case 4:
        return Handle == 0 ? QPointF(0.12, 0) : QPointF(0, 1);
    case 5:
        return Handle == 0 ? QPointF(0.12, 0) : QPointF(1, 0);
    case 6:
        return Handle == 0 ? QPointF(0.18, 0) : QPointF(0, 1);
    case 7:
        return Handle == 0 ? QPointF(0.18, 0) : QPointF(1, 0);
    case 8:
    case 10:
        return {0.15, 0};
    case 9:
    case 11:
        return {0.15, 1};
    default:
        return {};
    }
}

void TImgRectangle::DragStyleHandle(int Handle, TPoint Q)
{
    const int Style = StyleId();
    // The octagon's cuts are capped at half the side they run along.
    if (Style == 3) {
        // The octagon's cuts: the first handle slides down the left side,
        // the second along the top.
        if (Handle == 0)
            FPointsRY[0] = std::clamp(FractionY(Q.y()).value_or(FPointsRY[0]), 0.0f, 0.5f);
        else
            FPointsRX[1] = std::clamp(FractionX(Q.x()).value_or(FPointsRX[1]), 0.0f, 0.5f);
        return;
    }
    // Only the X fraction moves, so the handle slides along the edge it started on. For styles
    // other than 8 to 11, the range is left to LimitFractions.
    FPointsRX[Handle] = FractionX(Q.x()).value_or(FPointsRX[Handle]);
    if (IsQuadrilateral(Style))
        FPointsRX[Handle] = std::clamp(FPointsRX[Handle], 0.0f, 1.0f);
}

void TImgRectangle::LimitFractions()
{
    const int Style = StyleId();
    // A list sized for another style is left alone.
    if (PointsCount() != StylePointCount(Style))
        return;
    if (Style == 3) {
        FPointsRY[0] = std::clamp(FPointsRY[0], 0.0f, 0.5f);
        FPointsRX[1] = std::clamp(FPointsRX[1], 0.0f, 0.5f);
    }
    if (IsQuadrilateral(Style))
        FPointsRX[0] = std::clamp(FPointsRX[0], 0.0f, 1.0f);
    if (Style != 1 && !(Style >= 4 && Style <= 7))
        return;
    // Radii and chamfers never exceed half the shorter side.
    const int W = Width();
    // The half side is halved in integers first. For width 100 and height 45, 45/2 = 22 gives m =
    // 0.22, and a zero width gives 0.
    const float m = W > 0 ? std::max(0.0f, float(std::min(W, Height()) / 2) / float(W)) : 0.0f;
    FPointsRX[0] = std::clamp(FPointsRX[0], 0.0f, m);
    if (Style == 4 || Style == 6)
        FPointsRX[1] = std::clamp(FPointsRX[1], 0.0f, m);
    if (Style == 5 || Style == 7)
        FPointsRX[1] = std::clamp(FPointsRX[1], 1.0f - m, 1.0f);
}

TPoint TImgRectangle::StylePoint(int Handle) const
{
    return {FRect.Left + ka::RoundToInt(Width() * double(FPointsRX[Handle])),
            FRect.Top + ka::RoundToInt(Height() * double(FPointsRY[Handle]))};
}

QRectF TImgRectangle::PaintBox() const
{
    const bool Inset = IsOutline() && Width() > 1 && Height() > 1;
    // A box only one pixel thick keeps its full size.
    return QRectF(FRect.Left, FRect.Top, Width() - (Inset ? 1 : 0), Height() - (Inset ? 1 : 0));
}

std::array<int, 4> TImgRectangle::CornerDiameters() const
{
    const int Style = StyleId();
    if (!IsRounded(Style) || PointsCount() != StylePointCount(Style))
        return {};
    const QRectF B = PaintBox();
    const int Limit = std::max(0, int(std::min(B.width(), B.height())));
    const auto Fit = [Limit](int d) { return std::clamp(d, 0, Limit); };
    // The diameter is twice the handle's distance from the left. With Left 10 and the handle at x
    // 25, it is 30, clamped to 20 if the shorter side is 20.
    const int d1 = Fit(2 * (Points()[0].x() - FRect.Left));
    if (Style == 1)
        return {d1, d1, d1, d1};
    if (Style == 6) {
        const int d2 = Fit(2 * (Points()[1].x() - FRect.Left));
        // Style 6 sizes the top corners with the first handle and the bottom corners with the
        // second.
        return {d1, d1, d2, d2};
    }
    // Style 7 pairs diagonal corners, and its second handle is measured from the right.
    const int d2 = Fit(2 * (FRect.Right - Points()[1].x()));
    return {d1, d2, d1, d2};
}

std::vector<TPoint> TImgRectangle::CheckPoints() const
{
    const int Style = StyleId();
    if (PointsCount() != StylePointCount(Style) || !(IsOctagonal(Style) || IsQuadrilateral(Style)))
        return {};
    const int L = FRect.Left, T = FRect.Top, R = FRect.Right, B = FRect.Bottom;
    const TPoint P0 = Points()[0];
    if (IsQuadrilateral(Style)) {
        const int Lean = P0.x() - L;
        switch (Style) {
        case 8:
            // With L 0, R 100, T 0, B 50 and P0.x 15, style 8 gives (0,50), (15,0), (100,0),
            // (85,50): a parallelogram leaning right.
            return {{L, B}, {P0.x(), T}, {R, T}, {R - Lean, B}};
        case 9:
            return {{P0.x(), B}, {L, T}, {R - Lean, T}, {R, B}};
        case 10:
            return {{L, B}, {P0.x(), T}, {R - Lean, T}, {R, B}};
        default:
            return {{P0.x(), B}, {L, T}, {R, T}, {R - Lean, B}};
        }
    }
    const TPoint P1 = Points()[1];
    // Each corner's horizontal and vertical cut, clockwise from the top-left.
    int H[4], V[4];
    if (Style == 3) {
        // The octagon takes its horizontal cut from the second handle's x and its vertical cut
        // from the first handle's y, the same at every corner.
        std::fill(std::begin(H), std::end(H), P1.x() - L);
        std::fill(std::begin(V), std::end(V), P0.y() - T);
    } else {
        const int c1 = P0.x() - L;
        const int c2 = Style == 4 ? P1.x() - L : R - P1.x();
        // The chamfers cut equally in both directions. Style 4 uses c1 at the top and c2 at the
        // bottom; style 5 alternates them around the corners.
        const int Cut[4] = {c1, Style == 4 ? c1 : c2, Style == 4 ? c2 : c1, c2};
        std::copy(std::begin(Cut), std::end(Cut), H);
        std::copy(std::begin(Cut), std::end(Cut), V);
    }
    // There are eight corners, clockwise, starting where the top-left cut meets the top edge.
    return {{L + H[0], T}, {R - H[1], T}, {R, T + V[1]}, {R, B - V[2]},
            {R - H[2], B}, {L + H[3], B}, {L, B - V[3]}, {L, T + V[0]}};
}

TClosedOutline TImgRectangle::Outline() const
{
    TClosedOutline O;
    O.Bounds = PaintBox();
    // A plain unrotated rectangle is painted without smoothing. Any other style, or any turn, is
    // smoothed when Antialias is on.
    O.Antialias = Antialias() && (StyleId() > 0 || FAngle != 0);
    const int Style = StyleId();
    if (IsRounded(Style)) {
        O.Path = RoundedPath(O.Bounds, CornerDiameters());
    } else if (Style == 2) {
        O.Path.addEllipse(O.Bounds);
    } else if (const std::vector<TPoint> Corners = CheckPoints(); !Corners.empty()) {
        QPolygonF Polygon;
        for (const TPoint& P : Corners)
            Polygon << QPointF(P);
        O.Path.addPolygon(Polygon);
        O.Path.closeSubpath();
    } else {
        O.Path.addRect(O.Bounds);
    }
    O.Path.setFillRule(Qt::OddEvenFill);
    return O;
}

void TImgRectangle::Draw(TBitmap32* ToBitmap)
{
    ka::PaintClosedOutline(TargetOf(ToBitmap), Outline(), PaintStyle(), EffectCache(), RotateRect());
}

int TImgRectangle::DistanceToHitBoxSide(TPoint P) const
{
    const TRect E = HitBox();
    // The result is negative when P lies outside HitBox.
    return std::min({P.x() - E.Left, E.Right - P.x(), P.y() - E.Top, E.Bottom - P.y()});
}

bool TImgRectangle::HitRounded(TPoint P) const
{
    const std::array<int, 4> D = CornerDiameters();
    const TRect E = HitBox();
    const int w = OutWidth() / 2;
    const int L = FRect.Left, T = FRect.Top, R = FRect.Right, B = FRect.Bottom;
    for (int k = 0; k < 4; ++k) {
        const int r = D[k] / 2;
        const bool Right = k == 1 || k == 2;
        const bool Bottom = k == 2 || k == 3;
        // The first corner square of HitBox that holds P decides the hit against that corner's
        // arc.
        const bool InSquareX = Right ? P.x() > E.Right - r : P.x() < E.Left + r;
        const bool InSquareY = Bottom ? P.y() > E.Bottom - r : P.y() < E.Top + r;
        if (!InSquareX || !InSquareY)
            continue;
        const TFloatPoint Centre(float(Right ? R - r : L + r), float(Bottom ? B - r : T + r));
        const float d = ka::Distance(Centre, P);
        // An unfilled corner is hit in a band around the arc. For r 10 and w 2, that band runs
        // from 7 to 13 away from the centre.
        return d <= r + w + 1 && (HitFilled() || d >= r - w - 1);
    }
    // Away from the corners, an unfilled box is hit only within OutWidth+1 of a side.
    return HitFilled() || DistanceToHitBoxSide(P) <= OutWidth() + 1;
}

bool TImgRectangle::HitPolygon(TPoint P) const
{
    const std::vector<TPoint> Corners = CheckPoints();
    if (HitFilled())
        return ka::PointInPolygon(P, Corners);
    const float Reach = float(OutWidth() / 2 + 1);
    for (size_t i = 0; i < Corners.size(); ++i)
        if (ka::SegmentDistance(Corners[i], Corners[(i + 1) % Corners.size()], P) <= Reach)
            return true;
    return false;
}

bool TImgRectangle::HitInscribedEllipse(TPoint P) const
{
    const double W = Width(), H = Height();
    // A flat ellipse is a line: the hit box is all there is of it.
    if (W == 0 || H == 0)
        return true;
    const double dx = P.x() - (FRect.Left + W / 2), dy = P.y() - (FRect.Top + H / 2);
    // t is 1 on the ellipse. For W 100 and H 50, a point 50 right of the centre gives t =
    // 2500/2500 = 1. Unfilled hits need 0.8 < t < 1.2.
    const double t = dx * dx / (W * W / 4) + dy * dy / (H * H / 4);
    return t < 1.2 && (HitFilled() || t > 0.8);
}

bool TImgRectangle::PtInShape(int X, int Y)
{
    // The test runs on the unturned box, so every style can be checked along its axes.
    const TPoint P = Unrotated({X, Y});
    if (!InHitBox(P))
        return false;
    const int Style = StyleId();
    bool Hit;
    if (IsRounded(Style))
        Hit = HitRounded(P);
    else if (Style == 2)
        Hit = HitInscribedEllipse(P);
    else if (!CheckPoints().empty())
        Hit = HitPolygon(P);
    else
        Hit = HitFilled() || DistanceToHitBoxSide(P) <= OutWidth() + 1;
    if (Hit) {
        FCurrentCursor = TShapeCursor::crSizeAll;
        FCurrentCtrIndex = -1;
    }
    return Hit;
}
