#include "objects/ArrowHeads.h"

#include "common/KaMath.h"

#include <QtCore/QLineF>

#include <algorithm>
#include <cmath>

namespace {

// The foot of the perpendicular from P onto the line through A and B; A
// when the line has no direction.
QPointF Foot(QPointF A, QPointF B, QPointF P)
{
    const QPointF d = B - A;
    const double LengthSquared = QPointF::dotProduct(d, d);
    if (LengthSquared == 0)
        return A;
    return A + d * (QPointF::dotProduct(P - A, d) / LengthSquared);
}

QPointF Rounded(QPointF P)
{
    return {double(ka::RoundToInt(P.x())), double(ka::RoundToInt(P.y()))};
}

} // namespace

namespace ka {

double ArrowHeadLength(int ArrowType, int OutWidth)
{
    switch (TArrowType(ArrowType)) {
    case TArrowType::atSweptBack:
    case TArrowType::atChevron:
        return std::max(6 * OutWidth, 10);
    default:
        return std::max(5 * OutWidth, 9);
    }
}

QPolygonF ArrowHead(int ArrowType, QPointF Tip, QPointF Back, int OutWidth)
{
    const double Length = QLineF(Tip, Back).length();
    if (!(Length > 0) || !std::isfinite(Length))
        return {};
    // u runs from the tip back along the line, p across it.
    const QPointF u = (Back - Tip) / Length;
    const QPointF p(-u.y(), u.x());
    const double L = ArrowHeadLength(ArrowType, OutWidth);
    const QPointF A = Tip + L * u + L / 2 * p;
    const QPointF B = Tip + L * u - L / 2 * p;
    switch (TArrowType(ArrowType)) {
    case TArrowType::atSweptBack:
        return {{A, Tip, B, Tip + RoundToInt(L / 2) * u}};
    case TArrowType::atChevron: {
        // Two nested triangles: the wings lie between the outer one and
        // the half-size one whose tip sits 2w behind.
        const QPointF Q = Rounded(Tip + 2.0 * OutWidth * u);
        const QPointF A2 = Q + L / 2 * u + L / 4 * p;
        const QPointF B2 = Q + L / 2 * u - L / 4 * p;
        return {{A, Tip, B, Foot(Q, B2, B), Q, Foot(Q, A2, A)}};
    }
    default:
        return {{A, Tip, B}};
    }
}

int EndDotDiameter(int OutWidth)
{
    if (OutWidth % 2 == 0)
        return std::max(3 * OutWidth, 7);
    return 3 * OutWidth >= 5 ? 3 * OutWidth + 1 : 6;
}

QRectF EndDotBox(QPointF P, int OutWidth)
{
    const double d = EndDotDiameter(OutWidth);
    return {P.x() - d / 2, P.y() - d / 2, d, d};
}

} // namespace ka
