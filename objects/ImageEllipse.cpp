/*
 * Gives the ellipse its styles: a whole ellipse for style 0, and with two style points an arc (1),
 * a chord (2) or a pie (3). The style points are kept as fractions of the box. DragStyleHandle
 * updates those fractions, and StylePoint puts them back on the ellipse. Outline turns the points'
 * directions from the centre into parametric angles for Qt's arc calls. Drawing and hit testing
 * both build on Outline, so both follow the same geometry.
 */
#include "objects/ImageEllipse.h"

#include "common/KaMath.h"

#include <QtGui/QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ka {

double EllipseParametricAngle(double Direction, double Width, double Height)
{
    const double Rad = Direction * std::numbers::pi / 180;
    // The point (a cos t, b sin t) lies in direction atan2(b sin t, a cos t);
    // a flat ellipse gives atan2(0, 0) = 0 rather than a NaN.
    const double t = std::atan2(Width / 2 * std::sin(Rad), Height / 2 * std::cos(Rad));
    // Example: direction 45 on a 200 x 100 box gives atan2(100 sin 45, 50 cos 45) = atan2(2, 1),
    // about 63.4 degrees.
    return t * 180 / std::numbers::pi;
}

} // namespace ka

namespace {

double Normalized(double Angle)
{
    // fmod keeps the sign of its input, so -30 becomes 330.
    const double A = std::fmod(Angle, 360);
    return A < 0 ? A + 360 : A;
}

} // namespace

TimgEllipse::TimgEllipse(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap)
    : TImgStyledBox(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shEllipse);
    SetControlMode(ka::cmBoxHandles | ka::cmPointEditing);
}

int TimgEllipse::StylePointCount(int Style) const
{
    // Styles 1 to 3 carry two points; every other style carries none.
    return Style >= 1 && Style <= 3 ? 2 : 0;
}

QPointF TimgEllipse::InitialFraction(int /*Style*/, int Handle, bool /*IsDrawStyle*/) const
{
    return Handle == 0 ? QPointF(0.85, 0.85) : QPointF(0.35, 0.03);
}

void TimgEllipse::DragStyleHandle(int Handle, TPoint Q)
{
    // Each fraction is clamped into the box; when no fraction comes back, the previous one is
    // kept.
    FPointsRX[Handle] = std::clamp(FractionX(Q.x()).value_or(FPointsRX[Handle]), 0.0f, 1.0f);
    FPointsRY[Handle] = std::clamp(FractionY(Q.y()).value_or(FPointsRY[Handle]), 0.0f, 1.0f);
}

TPoint TimgEllipse::StylePoint(int Handle) const
{
    const int W = Width(), H = Height();
    // Only x follows the stored fraction; y is recomputed from x's offset from the centre, so the
    // point lands on the outline.
    const int x = ka::RoundToInt(W * double(FPointsRX[Handle]));
    const double dy = ka::EllipseHalfHeight(float(x - W / 2.0), float(W), float(H));
    // On the half that the vertical fraction names.
    const double y = FPointsRY[Handle] >= 0.5f ? H / 2 + dy : H / 2 - dy;
    return {FRect.Left + x, FRect.Top + int(std::trunc(y))};
}

TClosedOutline TimgEllipse::Outline() const
{
    TClosedOutline O;
    O.Bounds = QRectF(FRect.Left, FRect.Top, Width(), Height());
    O.Antialias = true;
    O.Path.setFillRule(Qt::OddEvenFill);
    const int Style = StyleId();
    // With too few points the shape falls back to the whole ellipse.
    if (Style == 0 || PointsCount() != StylePointCount(Style)) {
        O.Path.addEllipse(O.Bounds);
        return O;
    }
    const double a0 = ka::Direction(Points()[0], FCenterPoint);
    const double a1 = ka::Direction(Points()[1], FCenterPoint);
    // The clockwise sweep from a0 to a1: a0 = 350 and a1 = 10 give 20.
    const double Sweep = a0 <= a1 ? a1 - a0 : 360 - (a0 - a1);
    const double t0 = ka::EllipseParametricAngle(a0, Width(), Height());
    const double t1 = ka::EllipseParametricAngle(a1, Width(), Height());
    const double ParametricSweep = Sweep == 0 ? 0 : Normalized(t1 - t0);
    // Screen angles run clockwise, Qt's counter-clockwise.
    O.Path.arcMoveTo(O.Bounds, -t0);
    O.Path.arcTo(O.Bounds, -t0, -ParametricSweep);
    // A chord runs from the arc's end straight back to the first point; a pie goes through the
    // centre first. A zero sweep is left as a bare arc move, without closing.
    if (Style >= 2 && Sweep != 0) {
        if (Style == 3)
            O.Path.lineTo(QPointF(FCenterPoint.X, FCenterPoint.Y));
        O.Path.lineTo(QPointF(Points()[0]));
        O.Path.closeSubpath();
    }
    return O;
}

void TimgEllipse::Draw(TBitmap32* ToBitmap)
{
    ka::PaintClosedOutline(TargetOf(ToBitmap), Outline(), PaintStyle(), EffectCache(), RotateRect());
}

bool TimgEllipse::PtInShape(int X, int Y)
{
    const TPoint P = Unrotated({X, Y});
    if (!InHitBox(P))
        return false;
    // Built from the current geometry at each test, so the outline hit
    // never lags behind a change.
    const QPainterPath Path = Outline().Path;
    bool Hit;
    // A filled hit uses the area; otherwise the hit uses a stroke of the outline width, at least 1
    // pixel.
    if (HitFilled()) {
        Hit = Path.contains(QPointF(P));
    } else {
        QPainterPathStroker Stroker;
        Stroker.setWidth(std::max(1, OutWidth()));
        Stroker.setCapStyle(Qt::FlatCap);
        Stroker.setJoinStyle(Qt::MiterJoin);
        Hit = Stroker.createStroke(Path).contains(QPointF(P));
    }
    if (Hit) {
        // A hit on the body, not on a handle, offers the move cursor and clears the handle index.
        FCurrentCursor = TShapeCursor::crSizeAll;
        FCurrentCtrIndex = -1;
    }
    return Hit;
}
