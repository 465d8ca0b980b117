#pragma once
// The end decorations of lines and arrows: arrow heads of the three types
// and the round end dots, sized by the line's width. Drawing coordinates
// (pixel centres on whole numbers).

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QPolygonF>

// Ordinals are stored in property rows: append, never reorder.
enum class TArrowType { atTriangle, atSweptBack, atChevron };

namespace ka {

// How far a head reaches back from its tip along the line; its base is as
// wide. Unknown types are triangles.
double ArrowHeadLength(int ArrowType, int OutWidth);

// The head with its tip at Tip, lying along the line that comes from Back.
// Empty when Back is Tip: a line without length has no direction to point.
QPolygonF ArrowHead(int ArrowType, QPointF Tip, QPointF Back, int OutWidth);

// The diameter of a round end dot.
int EndDotDiameter(int OutWidth);
// The dot's box, centred on P.
QRectF EndDotBox(QPointF P, int OutWidth);

} // namespace ka
