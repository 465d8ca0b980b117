/*
 * Builds the window and outline shapes of the pad and band frames as QPainterPaths in the framed
 * picture's pixel coordinates. PadWindow and BandShape pick a shape by mode and size it from the
 * picture's width and height and the frame's per-cent values. Rounded-rectangle modes share
 * RoundedRectPath, straight-edged shapes go through Polygon and curved outlines through Beziers.
 * Nothing is kept between calls: each call builds its path from its arguments alone.
 */
#include "raster/FrameShapes.h"

#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>

namespace ka {

namespace {

// x × f rounded to the nearest integer (halves to even).
double Part(int X, double F)
{
    return std::nearbyint(X * F);
}

// Closes the outline from the last vertex back to the first, so callers list each vertex once.
QPainterPath Polygon(std::initializer_list<QPointF> Points)
{
    QPainterPath Path;
    Path.setFillRule(Qt::OddEvenFill);
    Path.addPolygon(QPolygonF(Points));
    Path.closeSubpath();
    return Path;
}

// Cubic Bézier segments through Points: a start point, then three points
// per segment.
QPainterPath Beziers(const std::vector<QPointF>& Points)
{
    QPainterPath Path;
    Path.setFillRule(Qt::OddEvenFill);
    Path.moveTo(Points[0]);
    // Takes the points in threes after the start and drops any that do not fill a whole group, so
    // the list should hold 1 + 3n points: 13 points make four segments, 19 make six.
    for (std::size_t i = 1; i + 2 < Points.size(); i += 3)
        Path.cubicTo(Points[i], Points[i + 1], Points[i + 2]);
    Path.closeSubpath();
    return Path;
}

} // namespace

// Traces clockwise on the screen from the left side. A rounded corner stops both its edges D / 2
// short of the corner and joins them with a quarter arc of sweep -90; an unrounded corner is a
// sharp turn. Example: Top 0, D 20, top-left rounded starts at (Left, 10), and its arc ends at
// (Left + 10, 0).
QPainterPath RoundedRectPath(double Left, double Top, double Right, double Bottom, double Diameter, unsigned Corners)
{
    QPainterPath Path;
    Path.setFillRule(Qt::OddEvenFill);
    const double D = Diameter;
    const auto Round = [Corners](unsigned Corner) { return (Corners & Corner) != 0; };
    Path.moveTo(Left, Round(rcTopLeft) ? Top + D / 2 : Top);
    if (Round(rcTopLeft))
        Path.arcTo(QRectF(Left, Top, D, D), 180, -90);
    Path.lineTo(Round(rcTopRight) ? Right - D / 2 : Right, Top);
    if (Round(rcTopRight))
        Path.arcTo(QRectF(Right - D, Top, D, D), 90, -90);
    Path.lineTo(Right, Round(rcBottomRight) ? Bottom - D / 2 : Bottom);
    if (Round(rcBottomRight))
        Path.arcTo(QRectF(Right - D, Bottom - D, D, D), 0, -90);
    Path.lineTo(Round(rcBottomLeft) ? Left + D / 2 : Left, Bottom);
    if (Round(rcBottomLeft))
        Path.arcTo(QRectF(Left, Bottom - D, D, D), 270, -90);
    Path.closeSubpath();
    return Path;
}

// Returns the area that PadFrame clears from its border layer. Modes other than 3, 4, 7, 8, 9 and
// 10 get the plain rectangle over the picture's pixels. Outlined is set only for modes 7 and 8 and
// for rounded rectangles whose diameter is above 1.
QPainterPath PadWindow(int Mode, int W, int H, int Pos, int V2, int V3, bool& Outlined)
{
    Outlined = false;
    const double a = Pos;
    QPainterPath Rect;
    Rect.setFillRule(Qt::OddEvenFill);
    // Pixel centres sit on whole numbers: the picture's pixels a .. a + W - 1
    // cover a - 0.5 .. a + W - 0.5.
    Rect.addRect(QRectF(a - 0.5, a - 0.5, W, H));
    switch (Mode) {
    case 3:
    case 9:
    case 10: {
        // V3 per cent of the shorter side, used as the corner diameter: 200 x 100 with V3 20 gives
        // 20. A value of 1 or less falls back to the plain rectangle, with no outline.
        const double r = double(V3) * std::min(W, H) / 100;
        if (r <= 1)
            return Rect;
        Outlined = true;
        // Mode 3 rounds all four corners, 9 the top-left and bottom-right pair, 10 the other
        // diagonal pair.
        const unsigned Corners = Mode == 3 ? rcAll : Mode == 9 ? (rcTopLeft | rcBottomRight) : (rcTopRight | rcBottomLeft);
        // This box runs from a - 1 to a + W, half a pixel beyond Rect on every side.
        return RoundedRectPath(a - 1, a - 1, a + W, a + H, r, Corners);
    }
    case 4: {
        // The corner cut is V3 per cent of half the shorter side, truncated: 200 x 100 with V3 40
        // gives c = 20.
        const double c = std::trunc(std::min(W, H) / 2.0 * V3 / 100);
        return Polygon({{a, a + c}, {a + c, a}, {a + W - c, a}, {a + W, a + c}, {a + W, a + H - c},
                        {a + W - c, a + H}, {a + c, a + H}, {a, a + H - c}});
    }
    case 7: {
        Outlined = true;
        // The diameter shrinks from the longer side as V2 grows, centred on the picture. With 200
        // x 100 and V2 25 it is 150, which overhangs the picture above and below; PadFrame
        // repaints the outer border afterwards.
        const double d = (100.0 - V2) / 100 * std::max(W, H);
        QPainterPath Circle;
        Circle.addEllipse(QRectF(a + W / 2.0 - d / 2, a + H / 2.0 - d / 2, d, d));
        return Circle;
    }
    case 8: {
        Outlined = true;
        // Insets the ellipse on each side by V2 per cent of half the width and height. W 200 with
        // V2 20 gives mx 20, a box starting at a + 19 that is 161 wide.
        const double mx = W / 2.0 * V2 / 100, my = H / 2.0 * V2 / 100;
        QPainterPath Ellipse;
        Ellipse.addEllipse(QRectF(a + mx - 1, a + my - 1, W - 2 * mx + 1, H - 2 * my + 1));
        return Ellipse;
    }
    default:
        return Rect;
    }
}

// Lays shapes out in the w x h band picture, where the picture's pixels run from v to w - v - 1
// across. Most polygons sit t further in from those edges, and k pushes the curve controls outward
// as the outline widens.
QPainterPath BandShape(int Mode, int W, int H, int V1, int V2)
{
    const int w = W + 2 * V1, h = H + 2 * V1, m = std::min(W, H);
    // m / 4 is an integer division done before the per-cent: m 100 and V2 50 give trunc(12.5) =
    // 12.
    const double t = std::trunc(V2 * (m / 4) / 100.0);
    const int k = V1 / 3;
    const double v = V1;
    switch (Mode) {
    case 2: {
        // The octagon's corner cut is V2 per cent of half the shorter side, not of a quarter as t
        // is.
        const double c = std::trunc(V2 * (m / 2.0) / 100);
        return Polygon({{v, v + c}, {v + c, v}, {w - v - c - 1, v}, {w - v - 1, v + c}, {w - v - 1, h - v - c - 1},
                        {w - v - c - 1, h - v - 1}, {v + c, h - v - 1}, {v, h - v - c - 1}});
    }
    case 3: {
        // Unlike the pad frame's circle, this diameter shrinks from the shorter side, so at V2 0
        // it equals the shorter side.
        const double d = (100.0 - V2) / 100 * m;
        QPainterPath Circle;
        Circle.addEllipse(QRectF(v + W / 2.0 - d / 2, v + H / 2.0 - d / 2, d, d));
        return Circle;
    }
    case 4: {
        const double mx = W / 2.0 * V2 / 100, my = H / 2.0 * V2 / 100;
        QPainterPath Ellipse;
        Ellipse.addEllipse(QRectF(v + mx - 1, v + my - 1, W - 2 * mx + 1, H - 2 * my + 1));
        return Ellipse;
    }
    case 7:
        // Diamond with a corner at the middle of each side, pulled in by t.
        return Polygon({{double(w / 2), v + t}, {v + t, double(h / 2)}, {double(w / 2), h - v - t - 1},
                        {w - v - t - 1, double(h / 2)}});
    case 8:
        // Four-pointed star: the diamond's corners alternate with inner corners at 32 and 68 per
        // cent of w and h, each moved t towards the centre.
        return Polygon({{double(w / 2), v + t}, {t + Part(w, 0.32), t + Part(h, 0.32)}, {v + t, double(h / 2)},
                        {t + Part(w, 0.32), Part(h, 0.68) - t}, {double(w / 2), h - v - t - 1},
                        {Part(w, 0.68) - t, Part(h, 0.68) - t}, {w - v - t - 1, double(h / 2)},
                        {Part(w, 0.68) - t, t + Part(h, 0.32)}});
    case 9:
        // Six corners: left and right at mid-height, the others at a quarter and three quarters of
        // w on the top and bottom edges.
        return Polygon({{double(w / 4), v + t}, {v + t, double(h / 2)}, {double(w / 4), h - v - t - 1},
                        {double(w - w / 4), h - v - t - 1}, {w - v - t - 1, double(h / 2)}, {double(w - w / 4), v + t}});
    case 10:
        // Twelve corners: the top and bottom middles, the side edges bending at 30 and 70 per cent
        // of h with notches a tenth of w deep at mid-height, and corners at 30 and 70 per cent of
        // w lying at 20 and 80 per cent of h.
        return Polygon({{double(w / 2), v + t}, {t + Part(w, 0.3), t + Part(h, 0.2)}, {v + t, Part(h, 0.3)},
                        {v + t + Part(w, 0.1), double(h / 2)}, {v + t, Part(h, 0.7)}, {t + Part(w, 0.3), Part(h, 0.8) - t},
                        {double(w / 2), h - v - t - 1}, {Part(w, 0.7) - t, Part(h, 0.8) - t},
                        {w - v - t - 1, Part(h, 0.7)}, {w - v - t - Part(w, 0.1) - 1, double(h / 2)},
                        {w - v - t - 1, Part(h, 0.3)}, {Part(w, 0.7) - t, t + Part(h, 0.2)}});
    case 11: {
        const QPointF Bottom(w / 2, h - v - 1);
        // Four curves from the top middle: down the left side to 52 per cent of h, to a sharp
        // point at the bottom middle (Bottom repeated as its controls), then up the right side and
        // back. Controls at -4 and 104 per cent of w, plus k, bow the sides outward.
        return Beziers({{double(w / 2), v}, {Part(w, 0.06), v}, {Part(w, -0.04) - k, Part(h, 0.25)},
                        {v + Part(w, 0.03), Part(h, 0.52)}, {v + Part(w, 0.1), Part(h, 0.72)}, Bottom, Bottom, Bottom,
                        {Part(w, 0.9) - v, Part(h, 0.72)}, {Part(w, 0.97) - v, Part(h, 0.52)},
                        {k + Part(w, 1.04), Part(h, 0.25)}, {Part(w, 0.94), v}, {double(w / 2), v}});
    }
    case 12: {
        // As mode 11, but the outline starts and ends at (w / 2, h / 4), so the top middle dips
        // into a notch a quarter of the way down.
        const QPointF Top(w / 2, h / 4), Bottom(w / 2, h - v - 1);
        return Beziers({Top, Top, {double(w / 2), v}, {Part(w, 0.3), v}, {Part(w, 0.06), v},
                        {Part(w, -0.04) - k, Part(h, 0.25)}, {v + Part(w, 0.03), Part(h, 0.52)},
                        {v + Part(w, 0.1), Part(h, 0.72)}, Bottom, Bottom, Bottom, {Part(w, 0.9) - v, Part(h, 0.72)},
                        {Part(w, 0.97) - v, Part(h, 0.52)}, {k + Part(w, 1.04), Part(h, 0.25)}, {Part(w, 0.94), v},
                        {Part(w, 0.7), v}, {double(w / 2), v}, Top, Top});
    }
    case 13:
        // Five corners pointing up: the top middle, both side midpoints and both bottom corners.
        return Polygon({{double(w / 2), v + t}, {v + t, double(h / 2)}, {v + t, h - v - t - 1},
                        {w - v - t - 1, h - v - t - 1}, {w - v - t - 1, double(h / 2)}});
    case 14:
        // Five corners pointing down: both top corners, both side midpoints and the bottom middle.
        return Polygon({{v + t, v + t}, {v + t, double(h / 2)}, {double(w / 2), h - v - t - 1},
                        {w - v - t - 1, double(h / 2)}, {w - v - t - 1, v + t}});
    default: { // 1, 5, 6, 15, 16: rounded rectangles
        // Any mode value not listed above also lands here, with all corners rounded. r is the
        // corner diameter, V2 per cent of the shorter side.
        const double r = double(V2) * m / 100;
        if (r <= 1) {
            QPainterPath Rect;
            Rect.setFillRule(Qt::OddEvenFill);
            Rect.addRect(QRectF(v - 0.5, v - 0.5, W, H));
            return Rect;
        }
        const unsigned Corners = Mode == 5    ? (rcTopLeft | rcBottomRight)
                                 : Mode == 6  ? (rcTopRight | rcBottomLeft)
                                 : Mode == 15 ? (rcTopLeft | rcTopRight)
                                 : Mode == 16 ? (rcBottomLeft | rcBottomRight)
                                              : rcAll;
        // Runs from v - 1 to w - v, half a pixel beyond the picture's pixels on each side, as the
        // pad's rounded window does.
        return RoundedRectPath(v - 1, v - 1, w - v, h - v, r, Corners);
    }
    }
}

} // namespace ka
