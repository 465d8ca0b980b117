#pragma once
// The segment table of a free shape as plain data, its stored form, and
// the point arithmetic its editing is built from.
//
// Stored form: the table's text form ("#" property cells "#" rows, cells
// joined by ",", rows by "|") with every "," written as "<" and every "|"
// as ">", so that it fits into one cell of the object's property row. Row
// cells: 0..7 the four points (x, y), 9 common tangent, 12 and 13 the
// selection of the start and the end node, 16..23 cells 0..7 as fractions
// of the object's box; 25 cells in all. Property cells: 0 control mode,
// 1 selected point, 9 closed.

#include "common/KaGeometry.h"

#include <QtCore/QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// One cubic Bezier segment of a free shape.
struct TBezierSegment {
    // Start node, first control point (the start node's outgoing tangent),
    // second control point (the end node's incoming tangent), end node.
    std::array<TPoint, 4> P{};
    // The start node's two tangents stay on one line when one is dragged.
    bool CommonTangent = true;
    bool StartSelected = false;
    bool EndSelected = false;
    // P as fractions of the object's box: x0, y0, x1, y1, ...
    std::array<double, 8> Ratio{};

    friend bool operator==(const TBezierSegment&, const TBezierSegment&) = default;
};

struct TFreeShapePath {
    std::vector<TBezierSegment> Rows;
    int ControlMode = 2;
    int SelectPointIndex = -1;
    bool Closed = false;
};

namespace ka {

// A stored path with more segments than this is refused.
constexpr int MaxFreeShapeSegments = 4096;

QString FreeShapePathToText(const TFreeShapePath& Path);
// A damaged form gives an empty path: a row without its four points, a
// number that is not one, too many rows or cells. Coordinates are kept within
// +-MaxCoordinate, each segment starts where the previous one ends, the
// control mode is one of 1, 2, 4 and the selected point one of the path's.
TFreeShapePath FreeShapePathFromText(const QString& S, int MaxCoordinate);

// P mirrored through Centre.
TPoint MirrorThrough(TPoint Centre, TPoint P);
// The tangent Other of node N turned to the side opposite T, keeping its
// length, rounded; none when T lies on N or Other has no length.
std::optional<TPoint> OppositeTangent(TPoint N, TPoint T, TPoint Other);
// Segment P split at t by de Casteljau's construction, rounding each level
// to whole pixels; the halves meet at At (the sample where the split was
// asked for) rather than at a recomputed curve point.
std::pair<std::array<TPoint, 4>, std::array<TPoint, 4>> SplitBezier(const std::array<TPoint, 4>& P, double t,
                                                                    TPoint At);

} // namespace ka
