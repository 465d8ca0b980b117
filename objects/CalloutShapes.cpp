/*
 * Builds the outline paths of callouts and text boxes from an integer box and the style's points.
 * Shape tables give positions as fractions of the box, and BoxPoint maps them to rounded pixels.
 * CalloutPath dispatches on the style number to builders for rounded boxes with a three-point
 * tail, closed curves from the cloud tables, three ellipses, shapes mixing lines and curves, and
 * polygons. TailZoneOf sorts a tip into one of eight zones around the box. BalloonPath and the
 * tail-base tables read that zone number.
 */
#include "objects/CalloutShapes.h"

#include "common/KaMath.h"

#include <QtGui/QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// A cloud segment: its start point and the two control points to the next.
struct TCloudSegment {
    QPointF Point, Control1, Control2;
};

// The last row repeats the first point: it closes the figure.
constexpr std::array<TCloudSegment, 11> CloudTen{{
    {{0.22, 0.22}, {0.18, 0.05}, {0.45, 0}},
    {{0.45, 0.15}, {0.5, -0.05}, {0.7, 0}},
    {{0.72, 0.18}, {0.8, 0.15}, {0.96, 0.2}},
    {{0.85, 0.35}, {0.96, 0.4}, {1.05, 0.5}},
    {{0.92, 0.6}, {0.98, 0.75}, {0.95, 0.9}},
    {{0.76, 0.85}, {0.75, 0.95}, {0.65, 1.02}},
    {{0.53, 0.88}, {0.5, 0.95}, {0.4, 1.06}},
    {{0.3, 0.85}, {0.23, 0.89}, {0.13, 0.9}},
    {{0.15, 0.72}, {0.05, 0.75}, {-0.05, 0.5}},
    {{0.08, 0.45}, {0, 0.33}, {0.15, 0.12}},
    {{0.22, 0.22}, {}, {}},
}};

// This table has the same layout as CloudTen: twelve rows give eleven curves, and the last row
// repeats the first point.
constexpr std::array<TCloudSegment, 12> CloudEleven{{
    {{0.13, 0.2}, {0.13, 0.1}, {0.255, 0.05}},
    {{0.35, 0.1}, {0.42, 0}, {0.56, -0.03}},
    {{0.625, 0.12}, {0.72, 0.03}, {0.89, 0.1}},
    {{0.865, 0.24}, {0.97, 0.24}, {1.03, 0.35}},
    {{0.95, 0.42}, {1.03, 0.52}, {0.97, 0.65}},
    {{0.85, 0.64}, {0.86, 0.76}, {0.78, 0.865}},
    {{0.62, 0.78}, {0.55, 0.9}, {0.42, 0.97}},
    {{0.28, 1}, {0.33, 0.97}, {0.5, 0.88}},
    {{0.37, 0.77}, {0.27, 0.8}, {0.12, 0.77}},
    {{0.13, 0.65}, {0.03, 0.63}, {-0.03, 0.53}},
    {{0.04, 0.42}, {0.02, 0.38}, {-0.03, 0.25}},
    {{0.13, 0.2}, {}, {}},
}};

// These 24 corners are box fractions, and only BurstPointFractions reads them in this file.
constexpr std::array<QPointF, 24> Burst{{
    {0.05, 0.07}, {0.4, 0.3},   {0.42, 0.12}, {0.5, 0.25},  {0.7, 0},     {0.75, 0.25},
    {0.95, 0.28}, {0.78, 0.42}, {1, 0.48},    {0.8, 0.53},  {0.9, 0.7},   {0.77, 0.72},
    {0.85, 0.85}, {0.65, 0.75}, {0.6, 0.85},  {0.49, 0.76}, {0.28, 1},    {0.35, 0.68},
    {0.17, 0.69}, {0.21, 0.56}, {0, 0.51},    {0.12, 0.45}, {0.06, 0.35}, {0.2, 0.33},
}};

// Style 2 selects the ten-curve table; every other style, including 4 as passed by CalloutPath,
// gets the eleven-curve one.
std::span<const TCloudSegment> CloudOf(int Style)
{
    if (Style == 2)
        return CloudTen;
    return CloudEleven;
}

int Width(const TRect& R)
{
    return R.Right - R.Left;
}

int Height(const TRect& R)
{
    return R.Bottom - R.Top;
}

// (round(W x fx + L), round(H x fy + T)).
QPointF BoxPoint(const TRect& R, QPointF F)
{
    // For example, with Left 10, a width of 200 and fx 0.22, x is round(44 + 10) = 54.
    return QPointF(ka::RoundToInt(Width(R) * F.x() + R.Left), ka::RoundToInt(Height(R) * F.y() + R.Top));
}

QPainterPath PolygonPath(std::initializer_list<QPointF> Corners)
{
    QPainterPath Path;
    Path.addPolygon(QPolygonF(Corners));
    Path.closeSubpath();
    return Path;
}

QPainterPath PolygonPath(std::span<const TPoint> Corners)
{
    QPolygonF Polygon;
    for (const TPoint& P : Corners)
        Polygon << QPointF(P);
    QPainterPath Path;
    Path.addPolygon(Polygon);
    Path.closeSubpath();
    return Path;
}

QRectF BoxF(const TRect& R)
{
    return QRectF(R.Left, R.Top, Width(R), Height(R));
}

// The path moves to the first row's point and then draws one cubic curve per row. The loop stops
// before the last row, which supplies only the end point of the final curve.
QPainterPath CloudPath(int Style, const TRect& R)
{
    const std::span<const TCloudSegment> Cloud = CloudOf(Style);
    QPainterPath Path;
    Path.moveTo(BoxPoint(R, Cloud[0].Point));
    for (size_t i = 0; i + 1 < Cloud.size(); ++i)
        Path.cubicTo(BoxPoint(R, Cloud[i].Control1), BoxPoint(R, Cloud[i].Control2), BoxPoint(R, Cloud[i + 1].Point));
    Path.closeSubpath();
    return Path;
}

// Quarter arcs of the balloon's corners as screen directions where each
// starts; each sweeps 90 degrees clockwise on screen.
constexpr double CornerArcStart[] = {180, 270, 0, 90};

// Four quarter arcs of diameter d trace the rounded box clockwise. The three tail points are
// inserted after the arc that TailAfterArc names. For example, zone 5 gives (5 - 1) / 2 = 2, so
// the tail follows the bottom-right arc. A zone of 0 or less draws no tail.
QPainterPath BalloonPath(const TRect& R, std::span<const TPoint> P, int Zone)
{
    const int d = ka::BalloonCornerDiameter(Width(R), Height(R));
    const QRectF Arcs[] = {{double(R.Left), double(R.Top), double(d), double(d)},
                           {double(R.Right - d), double(R.Top), double(d), double(d)},
                           {double(R.Right - d), double(R.Bottom - d), double(d), double(d)},
                           {double(R.Left), double(R.Bottom - d), double(d), double(d)}};
    // Zones 1 and 2 follow the top-left arc, 3 and 4 the top-right one...
    const int TailAfterArc = Zone > 0 ? (Zone - 1) / 2 : -1;
    QPainterPath Path;
    // The start point is on the left side where the top-left arc begins, so the first arcTo joins
    // it with no extra line.
    Path.moveTo(R.Left, R.Top + d / 2.0);
    for (int k = 0; k < 4; ++k) {
        // Qt counts angles counter-clockwise on screen.
        Path.arcTo(Arcs[k], -CornerArcStart[k], -90);
        if (k == TailAfterArc) {
            Path.lineTo(P[0]);
            Path.lineTo(P[1]);
            Path.lineTo(P[2]);
        }
    }
    Path.closeSubpath();
    return Path;
}

// An ellipse as a polygon whose chords stay within a quarter pixel of it.
QPolygonF FlatEllipse(const QRectF& Box)
{
    constexpr double Tolerance = 0.25;
    constexpr int MostSegments = 4096;
    const double r = std::max(Box.width(), Box.height()) / 2;
    int n = 8;
    if (r > Tolerance)
        n = std::clamp(int(std::ceil(std::numbers::pi / std::acos(1 - Tolerance / r))), 8, MostSegments);
    QPolygonF Polygon;
    const QPointF C = Box.center();
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        Polygon << QPointF(C.x() + Box.width() / 2 * std::cos(a), C.y() + Box.height() / 2 * std::sin(a));
    }
    // The first point is repeated to close the polygon.
    Polygon << Polygon.first();
    return Polygon;
}

QPainterPath OvalBalloonPath(const TRect& R, std::span<const TPoint> P)
{
    QPainterPath Oval;
    Oval.addPolygon(FlatEllipse(BoxF(R)));
    Oval.setFillRule(Qt::WindingFill);
    QPainterPath Tail = PolygonPath(P.first(3));
    Tail.setFillRule(Qt::WindingFill);
    // Both paths use the winding fill before the union, so the tail merges into the oval as one
    // outline.
    return Oval.united(Tail);
}

QPainterPath ThoughtPath(const TRect& R, TPoint Tip)
{
    const int W = Width(R), H = Height(R);
    const QPointF c(ka::RoundToInt(R.Left + W / 2.0), ka::RoundToInt(R.Top + H / 2.0));
    const QPointF t(Tip);
    const double Length = std::hypot(c.x() - t.x(), c.y() - t.y());
    QPointF M = t;
    if (Length > 0) {
        // The step is rounded to a whole number of pixels along the line. For example, a tip at
        // (0,0) and a centre at (90,0) give a length of 90 and a step of 30/90, so M = (30,0).
        // When the length is 0, M stays on the tip.
        const double Step = ka::RoundToInt(Length / 3) / Length;
        M = QPointF(ka::RoundToInt(t.x() + (c.x() - t.x()) * Step), ka::RoundToInt(t.y() + (c.y() - t.y()) * Step));
    }
    QPainterPath Path;
    Path.addEllipse(BoxF(R));
    // The middle ellipse is a third of the box, centred on M. The small one is a sixth of the box,
    // centred on the tip. W and H are divided as integers, so W = 100 gives 33 and 16.
    Path.addEllipse(QRectF(M.x() - W / 6, M.y() - H / 6, W / 3, H / 3));
    Path.addEllipse(QRectF(t.x() - W / 12, t.y() - H / 12, W / 6, H / 6));
    return Path;
}

QPainterPath CurvedArrowPath(const TRect& R, TPoint P0, TPoint P1, bool HeadRight)
{
    // X and Y map box fractions to whole pixels; fractions outside 0 to 1 place control points
    // beyond the box.
    const int W = Width(R), H = Height(R), L = R.Left, T = R.Top;
    const auto X = [&](double f) { return double(L + ka::RoundToInt(W * f)); };
    const auto Y = [&](double f) { return double(T + ka::RoundToInt(H * f)); };
    const QPointF A1(P1.x(), Y(0.45));
    const QPointF A2(HeadRight ? R.Right : L, Y(0.725));
    const QPointF A3(P1.x(), R.Bottom);
    // A4 lies as far above the bottom as P1 lies below A1.
    const QPointF A4(P1.x(), R.Bottom - (P1.y() - A1.y()));
    QPainterPath Path;
    Path.moveTo(P1);
    Path.lineTo(A1);
    Path.lineTo(A2);
    Path.lineTo(A3);
    Path.lineTo(A4);
    // The two branches mirror each other: each control point's x fraction f on one side becomes 1
    // - f on the other.
    if (HeadRight) {
        Path.cubicTo({X(-0.2), Y(0.85)}, {X(-0.25), Y(0.05)}, P0);
        Path.cubicTo({X(0.1), Y(0.25)}, {X(0.4), Y(0.55)}, P1);
    } else {
        Path.cubicTo({X(1.2), Y(0.85)}, {X(1.25), Y(0.05)}, P0);
        Path.cubicTo({X(0.9), Y(0.25)}, {X(0.6), Y(0.55)}, P1);
    }
    Path.closeSubpath();
    return Path;
}

// How many style points the painted outline of a callout style reads.
size_t PointsNeeded(int Style)
{
    switch (Style) {
    case 0:
    case 8:
    case 10:
        return 1;
    case 6:
    case 7:
        return 2;
    case 1:
    case 5:
    case 9:
        return 3;
    case 3:
    case 11:
        return 3; // any polygon
    default:
        return 0;
    }
}

} // namespace

namespace ka {

// The list includes the closing repeat, so it holds 11 points for style 2 and 12 for every other
// style.
std::vector<QPointF> CloudPointFractions(int Style)
{
    std::vector<QPointF> Points;
    for (const TCloudSegment& S : CloudOf(Style))
        Points.push_back(S.Point);
    return Points;
}

std::vector<QPointF> BurstPointFractions()
{
    return {Burst.begin(), Burst.end()};
}

int TailZoneOf(const TRect& Box, TPoint Tip)
{
    const TFloatPoint Centre(float(Box.Left + Width(Box) / 2.0), float(Box.Top + Height(Box) / 2.0));
    const float Theta = ka::Direction(Tip, Centre);
    const float c = ka::Direction(TPoint(Box.Right, Box.Bottom), Centre);
    // The zone is chosen by where Theta falls among c, 90, 180 - c, 180, 180 + c, 270 and 360 - c,
    // where c is the direction of the bottom-right corner. For example, with c = 40, Theta 100
    // lies below 140 and gives zone 6.
    if (Theta < c)
        return 4;
    if (Theta < 90)
        return 5;
    if (Theta < 180 - c)
        return 6;
    if (Theta < 180)
        return 7;
    if (Theta < 180 + c)
        return 8;
    if (Theta < 270)
        return 1;
    if (Theta < 360 - c)
        return 2;
    return 3;
}

std::pair<QPointF, QPointF> BalloonTailBase(int Zone)
{
    // Zones 1 and 2 lie on the top edge, 3 and 4 on the right, 5 and 6 on the bottom, and 7 and 8
    // on the left, each as two box fractions. Entry 0 is two zero points.
    static constexpr std::array<std::pair<QPointF, QPointF>, 9> Bases{{
        {},
        {{0.15, 0}, {0.35, 0}},
        {{0.65, 0}, {0.85, 0}},
        {{1, 0.15}, {1, 0.35}},
        {{1, 0.65}, {1, 0.85}},
        {{0.85, 1}, {0.65, 1}},
        {{0.35, 1}, {0.15, 1}},
        {{0, 0.85}, {0, 0.65}},
        {{0, 0.35}, {0, 0.15}},
    }};
    // A zone outside 0 to 8 is clamped to the nearest end of the table.
    return Bases.at(size_t(std::clamp(Zone, 0, 8)));
}

std::pair<float, float> OvalTailBase(int Zone)
{
    // Entry 0 holds the same pair as zone 6.
    static constexpr std::array<std::pair<float, float>, 9> Bases{{
        {0.33f, 0.23f},
        {0.23f, 0.33f},
        {0.67f, 0.77f},
        {0.85f, 0.95f},
        {0.95f, 0.85f},
        {0.77f, 0.67f},
        {0.33f, 0.23f},
        {0.15f, 0.05f},
        {0.05f, 0.15f},
    }};
    return Bases.at(size_t(std::clamp(Zone, 0, 8)));
}

int BalloonCornerDiameter(int Width, int Height)
{
    // The diameter is 10% of width plus height, capped at the shorter side and never negative. For
    // example, 100 x 40 gives 14, and 30 x 10 gives round(4) = 4.
    return std::max(0, std::min({ka::RoundToInt((Width + Height) * 0.1), Width, Height}));
}

QPainterPath TextBoxPath(int Style, const TRect& R)
{
    const int L = R.Left, T = R.Top, Ri = R.Right, B = R.Bottom, W = Width(R), H = Height(R);
    QPainterPath Path;
    switch (Style) {
    case 1: {
        // Style 1 rounds its corners with a radius of d/2, where d is 15% of width plus height,
        // capped at the shorter side.
        const double d = std::clamp(ka::RoundToInt((W + H) * 0.15), 0, std::max(0, std::min(W, H)));
        Path.addRoundedRect(BoxF(R), d / 2, d / 2);
        return Path;
    }
    case 2:
        Path.addEllipse(BoxF(R));
        return Path;
    case 3:
        // Style 3 is a diamond through the middles of the sides. Styles 4 and 5 cut the corners by
        // W/5 and H/4 or H/2, using integer division.
        return PolygonPath({QPointF(L, T + H / 2), QPointF(L + W / 2, T), QPointF(Ri, T + H / 2), QPointF(L + W / 2, B)});
    case 4:
        return PolygonPath({QPointF(L, T + H / 4), QPointF(L + W / 5, T), QPointF(Ri - W / 5, T), QPointF(Ri, T + H / 4),
                            QPointF(Ri, B - H / 4), QPointF(Ri - W / 5, B), QPointF(L + W / 5, B), QPointF(L, B - H / 4)});
    case 5:
        return PolygonPath({QPointF(L, T + H / 2), QPointF(L + W / 5, T), QPointF(Ri - W / 5, T), QPointF(Ri, T + H / 2),
                            QPointF(Ri - W / 5, B), QPointF(L + W / 5, B)});
    default:
        Path.addRect(BoxF(R));
        return Path;
    }
}

QPainterPath CalloutPath(int Style, const TRect& R, std::span<const TPoint> P, int Zone)
{
    // A point list a damaged row left short paints the plain box.
    if (P.size() < PointsNeeded(Style)) {
        QPainterPath Path;
        Path.addRect(BoxF(R));
        return Path;
    }
    const int L = R.Left, T = R.Top, Ri = R.Right, B = R.Bottom, H = Height(R);
    switch (Style) {
    case 0:
        // The top-left corner is cut from (Left, P0.y) to (P0.x, Top).
        return PolygonPath({QPointF(L, P[0].y()), QPointF(P[0].x(), T), QPointF(Ri, T), QPointF(Ri, B), QPointF(L, B)});
    case 1:
        return BalloonPath(R, P, Zone);
    case 2:
    case 4:
        return CloudPath(Style, R);
    case 3:
    case 11:
        return PolygonPath(P);
    case 5:
        // P0 and P1 are mirrored across the box's horizontal middle by T + B - y, so the outline
        // is symmetric top to bottom.
        return PolygonPath({QPointF(P[0]), QPointF(P[0].x(), T), QPointF(Ri, T + H / 2), QPointF(P[0].x(), B),
                            QPointF(P[0].x(), T + B - P[0].y()), QPointF(L, T + B - P[1].y()), QPointF(P[2]),
                            QPointF(P[1])});
    case 6:
    case 7:
        // Style 6 puts the head on the right side and style 7 on the left.
        return CurvedArrowPath(R, P[0], P[1], Style == 6);
    case 8:
        return ThoughtPath(R, P[0]);
    case 9:
        return OvalBalloonPath(R, P);
    case 10: {
        // P0 is mirrored across both middles. For example, with Left 0, Right 100 and P0.x 30, Q
        // is 70.
        const int Q = L + Ri - P[0].x();
        const int Y2 = T + B - P[0].y();
        return PolygonPath({QPointF(P[0]), QPointF(P[0].x(), T), QPointF(Ri, T + H / 2), QPointF(P[0].x(), B),
                            QPointF(P[0].x(), Y2), QPointF(Q, Y2), QPointF(Q, B), QPointF(L, T + H / 2), QPointF(Q, T),
                            QPointF(Q, P[0].y())});
    }
    default: {
        QPainterPath Path;
        Path.addRect(BoxF(R));
        return Path;
    }
    }
}

// The fold is an open path from the left edge at the Corner's height, through the Corner, up to
// the top edge.
QPainterPath NoteFoldPath(const TRect& Box, TPoint Corner)
{
    QPainterPath Path;
    Path.moveTo(Box.Left, Corner.y());
    Path.lineTo(Corner);
    Path.lineTo(Corner.x(), Box.Top);
    return Path;
}

} // namespace ka
