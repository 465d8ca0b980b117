/*
 * Draws text boxes and callouts as one styled box shape. Callout styles have style points kept in
 * two forms: absolute FPoints, and FPointsRX/FPointsRY as fractions of the box, which may lie
 * outside 0 to 1 for a tail tip. InitialFraction gives the starting fractions, CalcPoints turns
 * the fractions back into points after the box changes, and DragStyleHandle updates the fractions
 * within limits that depend on the style. Balloon and oval tails also track FPointsZone, the side
 * the tip lies beyond, so that their base points can move to that side. The starburst ignores
 * fractions and computes its points around the box's centre.
 */
#include "objects/ImageText.h"

#include "objects/CalloutShapes.h"
#include "objects/ShapeGeometry.h"

#include "common/KaMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Clamping as the handles do it: raised to Low first, then lowered to High.
float ClampUp(float V, float Low, float High)
{
    // When Low exceeds High the result is High: ClampUp(0.5, 0.9, 0.8) gives 0.8.
    return std::min(std::max(V, Low), High);
}

// Style points of the starburst: 80, or 40 in the small style previews.
constexpr int StarburstPoints = 80;
constexpr int StarburstPreviewPoints = 40;
constexpr float StarburstStartAngle = 330;
constexpr double StarburstInnerRadius = 0.82;
constexpr double StarburstForcedInnerRadius = 0.72;
// The starburst's own handle (P1) as CurrentCtrIndex.
constexpr int StarburstHandle = TImgStyledBox::FirstStyleHandle + 1;

bool IsUpperZone(int Zone)
{
    return Zone == 1 || Zone == 2 || Zone == 3 || Zone == 8;
}

bool IsTopOrBottomZone(int Zone)
{
    return Zone == 1 || Zone == 2 || Zone == 5 || Zone == 6;
}

} // namespace

TImgText::TImgText(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap)
    : TImgStyledBox(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shText);
    SetControlMode(ka::cmBoxHandles | ka::cmPointEditing);
    // The box is never made smaller than 10 pixels.
    SetMinSize(10);
}

TImgText::~TImgText() = default;

bool TImgText::IsCloud() const
{
    return IsCallout() && (StyleId() == csCloud || StyleId() == csCloudPointer);
}

bool TImgText::HasTail() const
{
    return IsCallout() && (StyleId() == csBalloon || StyleId() == csOval);
}

int TImgText::StyleCount() const
{
    return IsCallout() ? CalloutStyleTotal : BoxStyleTotal;
}

int TImgText::StylePointCount(int Style) const
{
    // Plain text boxes have no style points.
    if (!IsCallout())
        return 0;
    switch (Style) {
    case csBalloon:
    case csBlockArrow:
    case csOval:
        return 3;
    case csCloud:
        return 11;
    case csBurst:
        return 24;
    case csCloudPointer:
        return 12;
    case csCurvedArrowRight:
    case csCurvedArrowLeft:
        return 2;
    case csStarburst:
        return StarburstPoints;
    default:
        return 1;
    }
}

int TImgText::PreviewPointCount(int Style) const
{
    // Only the starburst's count differs between the preview and the full shape.
    return IsCallout() && Style == csStarburst ? StarburstPreviewPoints : StylePointCount(Style);
}

bool TImgText::HasStyleHandle(int i) const
{
    if (!IsCallout())
        return false;
    // Clouds, the burst and the cloud pointer have no draggable points, the starburst only its
    // inner point 1, and every other callout all of its points.
    switch (StyleId()) {
    case csCloud:
    case csBurst:
    case csCloudPointer:
        return false;
    case csStarburst:
        return i == 1;
    default:
        return true;
    }
}

QPointF TImgText::InitialFraction(int Style, int Handle, bool IsDrawStyle) const
{
    // Handle must lie within the style's point count: the fixed arrays have three entries, and the
    // cloud and burst tables use at(). Fractions past 1 place a tail tip outside the box, as the
    // balloon's 1.3 below it.
    switch (Style) {
    case csNote:
        return {0.22, 0.2};
    case csBalloon: {
        const QPointF Balloon[] = {{IsDrawStyle ? 0.8 : 0.85, 1}, {0.55, 1.3}, {IsDrawStyle ? 0.6 : 0.65, 1}};
        return Balloon[Handle];
    }
    case csCloud:
    case csCloudPointer:
        return ka::CloudPointFractions(Style).at(size_t(Handle));
    case csBurst:
        return ka::BurstPointFractions().at(size_t(Handle));
    case csBlockArrow: {
        const QPointF Arrow[] = {{0.75, 0.25}, {0, 0.13}, {0.1, 0.5}};
        return Arrow[Handle];
    }
    case csCurvedArrowRight:
        return Handle == 0 ? QPointF(0.75, 0) : QPointF(0.7, 0.58);
    case csCurvedArrowLeft:
        return Handle == 0 ? QPointF(0.25, 0) : QPointF(0.3, 0.58);
    case csThought:
        return {0.2, 1.6};
    case csOval: {
        // The base points' y follow the ellipse.
        const QPointF Oval[] = {{IsDrawStyle ? 0.4 : 0.33, 0}, {0, 1.4}, {0.23, 0}};
        return Oval[Handle];
    }
    case csDoubleArrow:
        return {0.75, 0.25};
    default:
        return {}; // the starburst computes its points
    }
}

void TImgText::InitPoints(bool IsDrawStyle)
{
    // The zone is set before the base class lays out the points, so the tail's base starts on the
    // side its tip points to.
    if (HasTail())
        FPointsZone = StyleId() == csBalloon ? 5 : 6;
    TImgStyledBox::InitPoints(IsDrawStyle);
}

TPoint TImgText::StylePoint(int Handle) const
{
    // For example, a 200 pixel wide box with a fraction of 0.55 puts the point 110 pixels from the
    // left.
    return {FRect.Left + ka::RoundToInt(Width() * double(FPointsRX[Handle])),
            FRect.Top + ka::RoundToInt(Height() * double(FPointsRY[Handle]))};
}

void TImgText::UpdateTailZone()
{
    const int Style = StyleId();
    const bool TipOutside = FPointsRX[1] < 0 || FPointsRX[1] > 1 || FPointsRY[1] < 0 || FPointsRY[1] > 1;
    int Zone = 0;
    // The oval's zone is always worked out; the balloon's only while its tip is outside the box,
    // and otherwise it becomes 0.
    if (Style == csOval || TipOutside)
        Zone = ka::TailZoneOf(FRect, StylePoint(1));
    // The base points move only when the tip enters a new non-zero zone; the balloon takes both
    // coordinates from its table, the oval only x.
    if (Zone != FPointsZone && Zone != 0) {
        if (Style == csBalloon) {
            const auto [P0, P2] = ka::BalloonTailBase(Zone);
            FPointsRX[0] = float(P0.x());
            FPointsRY[0] = float(P0.y());
            FPointsRX[2] = float(P2.x());
            FPointsRY[2] = float(P2.y());
        } else {
            std::tie(FPointsRX[0], FPointsRX[2]) = ka::OvalTailBase(Zone);
        }
    }
    FPointsZone = Zone;
}

void TImgText::CalcPoints(bool IsForceCalc)
{
    const int Count = PointsCount();
    // Nothing is done for plain boxes or clouds, or when the point count fits neither the full
    // style nor its preview.
    if (!IsCallout() || IsCloud() || (Count != StylePointCount(StyleId()) && Count != PreviewPointCount(StyleId())))
        return;
    if (StyleId() == csStarburst) {
        CalcAutoPoints(IsForceCalc);
        return;
    }
    if (HasTail())
        UpdateTailZone();
    const int W = Width(), H = Height();
    for (int i = 0; i < PointsCount(); ++i) {
        int x = ka::RoundToInt(W * double(FPointsRX[i]));
        int y = ka::RoundToInt(H * double(FPointsRY[i]));
        if (HasTail() && i != 1) {
            if (StyleId() == csOval) {
                // The base sits 2 pixels inside the ellipse.
                const double t = ka::EllipseHalfHeight(float(x - W / 2.0), float(W), float(H));
                // The oval's base y follows the ellipse at that x: upper zones sit 2 pixels below
                // the ellipse's top and others 2 pixels above its bottom. For a 100 x 60 box at x
                // = 50 the half-height is 30, so an upper base lies at y = 2.
                y = IsUpperZone(FPointsZone) ? int(std::trunc(H / 2 - t)) + 2 : int(std::trunc(t + H / 2)) - 2;
            } else {
                // The base never enters a rounded corner.
                const int b = ka::BalloonCornerDiameter(W, H) / 2 + 1;
                // b is half the corner diameter plus one; bases on the top or bottom side keep x
                // within b of either end, and those on the sides keep y.
                if (IsTopOrBottomZone(FPointsZone))
                    x = std::min(std::max(x, b), W - b);
                else
                    y = std::min(std::max(y, b), H - b);
            }
        }
        FPoints[i] = {FRect.Left + x, FRect.Top + y};
    }
}

void TImgText::CalcAutoPoints(bool IsForceCalc)
{
    const int n = PointsCount();
    if (n < 2)
        return;
    const TFloatPoint c = ka::RectCentre(FRect);
    const double a = std::min(Width() / 2.0, Height() / 2.0);
    double Start = StarburstStartAngle;
    // When the inner radius is not taken from point 1, it is rounded to whole pixels; for a 200 x
    // 200 box it is 82, or 72 when forced.
    double Inner = ka::RoundToInt(a * (IsForceCalc ? StarburstForcedInnerRadius : StarburstInnerRadius));
    if (!Creating() && !IsForceCalc && FCurrentCtrIndex == StarburstHandle) {
        // The inner handle stays under the mouse while it is dragged.
        Start = ka::Direction(FPoints[1], c) - 360.0 / n;
        Inner = ka::Distance(FPoints[1], c);
    }
    for (int i = 0; i < n; ++i) {
        const double Angle = (Start + 360.0 * i / n) * std::numbers::pi / 180;
        // Even points lie on the outer radius and odd points on the inner one, so the outline
        // zigzags.
        const double Radius = i % 2 == 0 ? a : Inner;
        FPoints[i] = {ka::RoundToInt(c.X + Radius * std::cos(Angle)), ka::RoundToInt(c.Y + Radius * std::sin(Angle))};
    }
}

void TImgText::DragStyleHandle(int i, TPoint Q)
{
    const int Style = StyleId();
    if (Style == csStarburst) {
        const TFloatPoint c = ka::RectCentre(FRect);
        // The inner point is only taken while the mouse stays inside the circle fitting the box;
        // CalcAutoPoints then rebuilds the star from it.
        if (ka::Distance(Q, c) < std::min(Width() / 2.0, Height() / 2.0))
            FPoints[1] = Q;
        return;
    }
    const float OldX = FPointsRX[i];
    const float OldY = FPointsRY[i];
    // A missing fraction, for example on a box of zero size, keeps the old value.
    const float fx = FractionX(Q.x()).value_or(OldX);
    const float fy = FractionY(Q.y()).value_or(OldY);
    const bool TailBase = HasTail() && i != 1;
    // Tail base points are not moved freely; each style's case below limits them.
    if (!TailBase) {
        FPointsRX[i] = fx;
        FPointsRY[i] = fy;
    }
    const int j = 2 - i; // the other base point of a tail
    switch (Style) {
    case csNote:
        FPointsRX[0] = ClampUp(fx, 0, 1);
        FPointsRY[0] = ClampUp(fy, 0, 1);
        break;
    case csBalloon:
        if (!TailBase)
            break;
        // A base point slides along its side only, away from the corners
        // and from the other base point.
        if (OldX > 0 && OldX < 1)
            FPointsRX[i] = OldX >= FPointsRX[j] ? ClampUp(fx, FPointsRX[j] + 0.05f, 0.87f)
                                                : ClampUp(fx, 0.13f, FPointsRX[j] - 0.05f);
        else
            FPointsRY[i] = OldY >= FPointsRY[j] ? ClampUp(fy, FPointsRY[j] + 0.05f, 0.87f)
                                                : ClampUp(fy, 0.13f, FPointsRY[j] - 0.05f);
        break;
    case csBlockArrow:
        if (i == 0) {
            // The arrow's point 0 never lies left of point 2, point 1 stays on the left edge, and
            // point 2 stays at mid-height.
            FPointsRX[0] = ClampUp(fx, FPointsRX[2], 0.95f);
            FPointsRY[0] = ClampUp(fy, 0, 0.5f);
        } else if (i == 1) {
            FPointsRX[1] = 0;
            FPointsRY[1] = ClampUp(fy, 0, 0.5f);
        } else {
            FPointsRX[2] = ClampUp(fx, 0, FPointsRX[0]);
            FPointsRY[2] = 0.5f;
        }
        break;
    case csCurvedArrowRight:
    case csCurvedArrowLeft: {
        const bool Right = Style == csCurvedArrowRight;
        if (i == 0) {
            // The right arrow's points stay in the right half of the box and the left arrow's in
            // the left half; point 0 stays on the top edge.
            FPointsRX[0] = Right ? ClampUp(fx, 0.5f, 1) : ClampUp(fx, 0, 0.5f);
            FPointsRY[0] = 0;
        } else {
            FPointsRX[1] = Right ? ClampUp(fx, 0.5f, 0.85f) : ClampUp(fx, 0.15f, 0.5f);
            FPointsRY[1] = ClampUp(fy, 0.5f, 0.7f);
        }
        break;
    }
    case csOval:
        if (TailBase)
            FPointsRX[i] = OldX < FPointsRX[j] ? ClampUp(fx, 0.05f, FPointsRX[j] - 0.05f)
                                               : ClampUp(fx, FPointsRX[j] + 0.05f, 0.95f);
        break;
    case csDoubleArrow:
        FPointsRX[0] = ClampUp(fx, 0.5f, 0.95f);
        FPointsRY[0] = ClampUp(fy, 0, 0.5f);
        break;
    default:
        break; // the thought bubbles may lead anywhere
    }
}

bool TImgText::PtInShape(int X, int Y)
{
    // The point is turned back into the box's unturned frame first, so the box test ignores the
    // rotation.
    const TPoint P = Unrotated({X, Y});
    bool Hit = P.x() >= FRect.Left && P.x() < FRect.Right && P.y() >= FRect.Top && P.y() < FRect.Bottom;
    // A tail counts as a hit through the triangle of its first three points: base, tip, base.
    if (!Hit && HasTail() && PointsCount() >= 3)
        Hit = ka::PointInPolygon(P, std::span(Points()).first(3));
    if (Hit) {
        FCurrentCtrIndex = -1;
        FCurrentCursor = TShapeCursor::crSizeAll;
    }
    return Hit;
}

QString TImgText::GetPoints() const
{
    // Clouds are rebuilt from their tables, so they and plain boxes store no points.
    if (!IsCallout() || IsCloud())
        return {};
    return TImgStyledBox::GetPoints();
}

void TImgText::SetPoints(const QString& S)
{
    const int Count = StylePointCount(StyleId());
    const std::optional<std::vector<int>> Values = ParsePointList(S);
    // Clouds are rebuilt from their tables; a list that does not fit the
    // style (a damaged row) gives the style's starting points.
    if (!IsCallout() || IsCloud() || !Values || int(Values->size()) != 2 * Count) {
        InitPoints(false);
        return;
    }
    SizeStyleHandles(Count);
    for (int i = 0; i < Count; ++i) {
        // The list holds every x first and then every y: with three points it reads
        // x0.x1.x2.y0.y1.y2.
        FPoints[i] = {(*Values)[i], (*Values)[Count + i]};
        const QPointF Initial = InitialFraction(StyleId(), i, false);
        FPointsRX[i] = FractionX(FPoints[i].x()).value_or(float(Initial.x()));
        FPointsRY[i] = FractionY(FPoints[i].y()).value_or(float(Initial.y()));
    }
}

void TImgText::UpgradePoints()
{
    if (!IsCallout() || IsCloud())
        return;
    // Points stored relative to the box's top-left become absolute, and the fractions are then
    // worked out again from them. Each call shifts the points once more, so it applies only to
    // points still in the relative form.
    for (TPoint& P : FPoints)
        P += TPoint(FRect.Left, FRect.Top);
    for (int i = 0; i < PointsCount(); ++i) {
        FPointsRX[i] = FractionX(FPoints[i].x()).value_or(FPointsRX[i]);
        FPointsRY[i] = FractionY(FPoints[i].y()).value_or(FPointsRY[i]);
    }
}

int TImgText::GetMaxLengthOfOutPoint() const
{
    if (!IsCallout() || PointsCount() < 1)
        return 0;
    // For a tail, the longer of the two distances from the tip to its base points.
    if (HasTail() && PointsCount() >= 3)
        return std::max(ka::RoundToInt(ka::Distance(FPoints[1], FPoints[0])),
                        ka::RoundToInt(ka::Distance(FPoints[1], FPoints[2])));
    // For the thought bubble, the distance from its point to the box's centre.
    if (StyleId() == csThought)
        return ka::RoundToInt(ka::Distance(FPoints[0], ka::RectCentre(FRect)));
    return 0;
}

int TImgText::CalloutTailLength() const
{
    return GetMaxLengthOfOutPoint();
}

QPainterPath TImgText::FramePath() const
{
    QPainterPath Path = IsCallout() ? ka::CalloutPath(StyleId(), FRect, Points(), FPointsZone)
                                    : ka::TextBoxPath(StyleId(), FRect);
    // With the odd-even rule, areas where sub-paths of the frame overlap an even number of times
    // are left unfilled.
    Path.setFillRule(Qt::OddEvenFill);
    return Path;
}

QRectF TImgText::TextRect() const
{
    const double L = FRect.Left, T = FRect.Top, W = Width(), H = Height();
    if (!IsCallout())
        return {L, T, W, H};
    switch (StyleId()) {
    case csNote:
        // The note's text starts at the height of its style point and runs to the bottom of the
        // box.
        if (PointsCount() == 1)
            return {L, double(FPoints[0].y()), W, FRect.Bottom - double(FPoints[0].y())};
        break;
    case csCloudPointer:
        return {L, T, W, 0.92 * H};
    case csCurvedArrowRight:
        // The curved arrows keep their text in the lower 55% of the box, in the three quarters
        // away from the arrow's side.
        return {L + 0.25 * W, T + 0.45 * H, 0.75 * W, 0.55 * H};
    case csCurvedArrowLeft:
        return {L, T + 0.45 * H, 0.75 * W, 0.55 * H};
    default:
        break;
    }
    return {L, T, W, H};
}
