#pragma once
// The window shapes of the pad and band frames, in the framed picture's
// pixel coordinates (pixel centres on whole numbers).

#include <QtGui/QPainterPath>

namespace ka {

// Corners of a rectangle that are rounded.
enum TRoundCorners : unsigned { rcTopLeft = 1, rcTopRight = 2, rcBottomRight = 4, rcBottomLeft = 8, rcAll = 15 };

// The rectangle Left, Top .. Right, Bottom with quarter arcs of diameter
// Diameter in the chosen corners; closed along the left side.
QPainterPath RoundedRectPath(double Left, double Top, double Right, double Bottom, double Diameter, unsigned Corners);

// The pad frame's window of mode 1..10 for a W x H picture at (Pos, Pos)
// with V3 its third value and V2 its second; Outlined tells whether the mode
// strokes it.
QPainterPath PadWindow(int Mode, int W, int H, int Pos, int V2, int V3, bool& Outlined);

// The band frame's shape of mode 1..16 around a W x H picture with outline
// width V1 and shape value V2 (per cent), in a picture of W + 2 V1 by
// H + 2 V1. Filled even-odd.
QPainterPath BandShape(int Mode, int W, int H, int V1, int V2);

} // namespace ka
