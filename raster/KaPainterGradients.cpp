/*
 * Builds the colour table of a gradient and the fill sources that lay it over target pixels:
 * linear across a rectangle, along rays out to the path's own outline, and elliptic. A
 * TGradientTable is computed once from the stops. Each source is a lambda holding copies of what
 * it needs. For each run of target pixels it maps the run into drawing coordinates with MapRow,
 * turns each point into a position and looks that position up in the table. The outline reach is
 * measured before the lambda exists, so filling only reads it.
 */
#include "raster/KaPainterGradients.h"

#include "common/KaMath.h"
#include "raster/PixelMath.h"

#include <QtGui/QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>

namespace {

float SrgbToLinear(float C)
{
    // The standard sRGB decode; below the threshold the curve is a straight line, so values near
    // black do not blow up.
    return C <= 0.04045f ? C / 12.92f : std::pow((C + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float C)
{
    return C <= 0.0031308f ? C * 12.92f : 1.055f * std::pow(C, 1 / 2.4f) - 0.055f;
}

// Interpolates the four 8-bit channels separately by F; shift 24 is alpha and is always mixed
// linearly. With GammaCorrected, 0 and 255 at F = 0.5 decode to 0 and 1, mix to 0.5 and encode to
// about 0.735, giving about 188 rather than about 128.
TColor32 Mix(TColor32 A, TColor32 B, float F, bool GammaCorrected)
{
    const auto channel = [&](int Shift) {
        const float a = float((A >> Shift) & 0xFF) / 255;
        const float b = float((B >> Shift) & 0xFF) / 255;
        const float mixed = GammaCorrected && Shift != 24
                                ? LinearToSrgb(SrgbToLinear(a) + (SrgbToLinear(b) - SrgbToLinear(a)) * F)
                                : a + (b - a) * F;
        return std::uint32_t(ka::RoundToInt(std::clamp(mixed, 0.0f, 1.0f) * 255)) << Shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// Where a run of target pixels lies in the drawing: the pixels of a row map
// to evenly spaced drawing points.
struct TRowMapping {
    QPointF First; // drawing point of the run's first pixel
    QPointF Step;  // drawing step from one pixel to the next
};

// Valid for the whole run only because pixel X0 + i lands at First + i * Step, which is exact when
// ToDrawing is affine.
TRowMapping MapRow(const QTransform& ToDrawing, int X0, int Y)
{
    const QPointF first = ToDrawing.map(QPointF(X0, Y));
    return {first, ToDrawing.map(QPointF(X0 + 1, Y)) - first};
}

// How far each ray from Centre reaches to the outline: the distance to its
// farthest crossing, kept per direction bin.
class TOutlineReach {
public:
    TOutlineReach(const QPainterPath& Path, QPointF Centre);

    QPointF Centre() const { return FCentre; }
    // Interpolated between the two nearest bins; 0 where no ray crosses.
    double At(double Direction) const;

private:
    void AddEdge(QPointF P0, QPointF P1);

    QPointF FCentre;
    double FBinsPerRadian = 0;
    std::vector<QPointF> FDirections; // unit vector of each bin
    std::vector<double> FReach;
};

// The bin count follows the farthest vertex: with farthest = 1000 there are ceil(3141.6) = 3142
// bins, about two pixels of circumference each. Every subpath gets its closing edge through the
// modulo on i + 1.
TOutlineReach::TOutlineReach(const QPainterPath& Path, QPointF Centre) : FCentre(Centre)
{
    const QList<QPolygonF> outlines = Path.toSubpathPolygons();
    double farthest = 0;
    for (const QPolygonF& outline : outlines)
        for (const QPointF& p : outline)
            farthest = std::max(farthest, std::hypot(p.x() - Centre.x(), p.y() - Centre.y()));
    // About two pixels of the farthest outline per bin, within sane bounds.
    const int bins = int(std::clamp(std::ceil(std::numbers::pi * farthest), 256.0, 16384.0));
    FBinsPerRadian = bins / (2 * std::numbers::pi);
    FReach.assign(size_t(bins), 0.0);
    FDirections.resize(size_t(bins));
    for (int b = 0; b < bins; ++b)
        FDirections[size_t(b)] = QPointF(std::cos(b / FBinsPerRadian), std::sin(b / FBinsPerRadian));
    for (const QPolygonF& outline : outlines)
        for (qsizetype i = 0; i < outline.size(); ++i)
            AddEdge(outline[i], outline[(i + 1) % outline.size()]);
}

void TOutlineReach::AddEdge(QPointF P0, QPointF P1)
{
    const QPointF w = P0 - FCentre;
    const QPointF e = P1 - P0;
    if (e.isNull())
        return;
    // The directions the edge spans as seen from the centre (never more than
    // half a turn), one bin wider on each side.
    const double a0 = std::atan2(w.y(), w.x());
    // std::remainder brings the angle difference into [-pi, pi], so span is signed and the loop
    // below walks the shorter way round.
    const double span = std::remainder(std::atan2(P1.y() - FCentre.y(), P1.x() - FCentre.x()) - a0,
                                       2 * std::numbers::pi);
    const auto first = qint64(std::floor((a0 + std::min(span, 0.0)) * FBinsPerRadian)) - 1;
    const auto last = qint64(std::ceil((a0 + std::max(span, 0.0)) * FBinsPerRadian)) + 1;
    const auto bins = qint64(FReach.size());
    const double crossWE = w.x() * e.y() - w.y() * e.x();
    for (qint64 b = first; b <= last; ++b) {
        // b can be negative when a0 is negative; with 256 bins, b = -1 wraps to 255.
        const auto bin = size_t(((b % bins) + bins) % bins);
        const QPointF u = FDirections[bin];
        // Centre + s u = P0 + t e.
        const double den = u.x() * e.y() - u.y() * e.x();
        // A ray parallel to the edge cannot cross it.
        if (std::abs(den) < 1e-12)
            continue;
        const double s = crossWE / den;
        const double t = (w.x() * u.y() - w.y() * u.x()) / den;
        // s is the distance along the unit ray and t the place on the edge; the small tolerance
        // lets a ray through a vertex count for both edges.
        if (s > 0 && t >= -1e-9 && t <= 1 + 1e-9)
            FReach[bin] = std::max(FReach[bin], s);
    }
}

// atan2 gives directions in [-pi, pi]; negative ones wrap to the upper bins. For example, -pi/2
// with 256 bins gives f = -64, which is bin 192.
double TOutlineReach::At(double Direction) const
{
    const double f = Direction * FBinsPerRadian;
    const double b0 = std::floor(f);
    const auto bins = qint64(FReach.size());
    const auto i0 = ((qint64(b0) % bins) + bins) % bins;
    const auto i1 = (i0 + 1) % bins;
    return FReach[size_t(i0)] + (FReach[size_t(i1)] - FReach[size_t(i0)]) * (f - b0);
}

} // namespace

// The table starts as all zeros, which is what stays when there are no stops. When Colors and
// Positions differ in length, only the shorter count of them is used.
TGradientTable::TGradientTable(const TGradientStops& Stops, bool GammaCorrected) : FColors(size_t(Size), 0)
{
    const size_t n = std::min(Stops.Colors.size(), Stops.Positions.size());
    if (n == 0)
        return;
    // Stops in order of position (a hand-edited list may be out of order).
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return Stops.Positions[a] < Stops.Positions[b]; });
    const auto position = [&](size_t k) { return std::clamp(Stops.Positions[order[k]], 0.0f, 1.0f); };
    const auto color = [&](size_t k) { return Stops.Colors[order[k]]; };
    size_t next = 0; // first stop at or after the position
    for (int i = 0; i < Size; ++i) {
        const float t = float(i) / (Size - 1);
        // t only grows, so one forward sweep over the sorted stops is enough.
        while (next < n && position(next) < t)
            ++next;
        TColor32& out = FColors[size_t(i)];
        if (next == 0)
            out = color(0);
        else if (next == n)
            out = color(n - 1);
        else {
            // After the while loop, position(next - 1) < t <= position(next), so p1 > p0 and the
            // division is never by zero. Two stops at the same position give a hard step. Example:
            // red at 0.25 and blue at 0.75; i = 512 gives t = 0.5005 and F of about 0.501.
            const float p0 = position(next - 1), p1 = position(next);
            out = Mix(color(next - 1), color(next), (t - p0) / (p1 - p0), GammaCorrected);
        }
    }
}

TColor32 TGradientTable::At(float Position) const
{
    // Picks the nearest of the Size entries.
    return FColors[size_t(ka::RoundToIntFast(std::clamp(Position, 0.0f, 1.0f) * (Size - 1)))];
}

namespace ka {

TFillSource LinearGradientSource(const TGradientTable& Table, const QRectF& Bounds, int Angle,
                                 const QTransform& ToDrawing)
{
    const double radians = Angle * std::numbers::pi / 180;
    const QPointF d(std::cos(radians), std::sin(radians));
    const std::array<QPointF, 4> corners{Bounds.topLeft(), Bounds.topRight(), Bounds.bottomRight(),
                                         Bounds.bottomLeft()};
    // lo and hi are the smallest and largest projections of the corners on d. For a 100 by 50
    // rectangle at the origin, Angle 0 gives lo = 0 and hi = 100, so x = 25 maps to 0.25. Angle 90
    // projects onto y, giving a span of 50.
    double lo = QPointF::dotProduct(corners[0], d), hi = lo;
    for (const QPointF& c : corners) {
        lo = std::min(lo, QPointF::dotProduct(c, d));
        hi = std::max(hi, QPointF::dotProduct(c, d));
    }
    const double span = hi - lo;
    return [=](int X0, int Y, int Count, TColor32* Out) {
        // A zero-size or NaN rectangle has no direction to spread over, so it paints the first
        // colour.
        if (!(span > 0)) {
            std::fill_n(Out, Count, Table.At(0));
            return;
        }
        const TRowMapping row = MapRow(ToDrawing, X0, Y);
        const double t0 = (QPointF::dotProduct(row.First, d) - lo) / span;
        const double step = QPointF::dotProduct(row.Step, d) / span;
        for (int i = 0; i < Count; ++i) {
            const double t = t0 + i * step;
            // Repeats beyond the rectangle; its far side keeps position 1 so
            // the last colour does not jump back to the first on the edge.
            double tile = t - std::floor(t);
            // Whole positions above 0 (1, 2, ...) map to 1 rather than 0. A negative t such as
            // -0.25 becomes 0.75.
            tile = tile == 0 && t > 0 ? 1 : tile;
            Out[i] = Table.At(float(tile));
        }
    };
}

// A subpath's last element is skipped when it equals that subpath's moveTo. A closed four-corner
// polygon of five elements therefore counts 4 points. An empty path gives the origin.
QPointF PathCentroid(const QPainterPath& Path)
{
    double sx = 0, sy = 0;
    int count = 0, start = 0;
    const int elements = Path.elementCount();
    for (int i = 0; i < elements; ++i) {
        const QPainterPath::Element e = Path.elementAt(i);
        if (e.isMoveTo())
            start = i;
        const bool endsSubpath = i + 1 == elements || Path.elementAt(i + 1).isMoveTo();
        if (i != start && endsSubpath && QPointF(e) == QPointF(Path.elementAt(start)))
            continue;
        sx += e.x;
        sy += e.y;
        ++count;
    }
    return count > 0 ? QPointF(sx / count, sy / count) : QPointF();
}

TFillSource PathGradientSource(const TGradientTable& Table, const QPainterPath& Path, const QTransform& ToDrawing)
{
    // The shared pointer lets every copy of the returned std::function use one reach table, built
    // once here.
    const auto reach = std::make_shared<const TOutlineReach>(Path, PathCentroid(Path));
    return [=](int X0, int Y, int Count, TColor32* Out) {
        const TRowMapping row = MapRow(ToDrawing, X0, Y);
        const QPointF centre = reach->Centre();
        for (int i = 0; i < Count; ++i) {
            const QPointF v = row.First + i * row.Step - centre;
            const double r = reach->At(std::atan2(v.y(), v.x()));
            // Points beyond the outline get negative positions, which the table clamps to 0; a
            // direction with no crossing also gives 0.
            const double position = r > 0 ? 1 - std::hypot(v.x(), v.y()) / r : 0;
            Out[i] = Table.At(float(position));
        }
    };
}

QRectF EllipticGradientRect(const QRectF& Bounds, QPointF Centre)
{
    const QPointF corner = Bounds.normalized().topLeft();
    return EllipticGradientRect(Bounds, Centre, std::span(&corner, 1));
}

// Each step grows every side by 10 (width and height by 20). lo is 0 or a step count that failed,
// and hi fits or has reached MostSteps. Example: a 100 by 100 box centred on Centre needs its
// corner at dx = dy = -50. Step 1 (w = 120) fails, step 2 (140) fails, step 4 fits, step 3 (160)
// fits, so the grow is 30.
QRectF EllipticGradientRect(const QRectF& Start, QPointF Centre, std::span<const QPointF> Inside)
{
    const QRectF b = Start.normalized();
    const auto cornerInside = [&](qint64 Steps) {
        const double w = b.width() + 20.0 * double(Steps), h = b.height() + 20.0 * double(Steps);
        return std::ranges::all_of(Inside, [&](QPointF P) {
            const double dx = P.x() - Centre.x(), dy = P.y() - Centre.y();
            return dx * dx / (w * w / 4) + dy * dy / (h * h / 4) <= 1;
        });
    };
    // Growing only ever helps, so the first fitting step count is found by
    // doubling and halving; a centre far away (a damaged row) stays cheap.
    constexpr qint64 MostSteps = qint64(1) << 30;
    qint64 lo = 0, hi = 1;
    while (!cornerInside(hi) && hi < MostSteps) {
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        (cornerInside(mid) ? hi : lo) = mid;
    }
    const double grow = 10.0 * double(hi);
    return b.adjusted(-grow, -grow, grow, grow);
}

// Position is 1 minus the normalised radius: a point rx / 2 along x gets 0.5. Axes that are not
// positive paint the first colour.
TFillSource EllipseGradientSource(const TGradientTable& Table, const QRectF& Rect, const QTransform& ToDrawing)
{
    const QPointF centre = Rect.center();
    const double rx = Rect.width() / 2, ry = Rect.height() / 2;
    return [=](int X0, int Y, int Count, TColor32* Out) {
        if (!(rx > 0 && ry > 0)) {
            std::fill_n(Out, Count, Table.At(0));
            return;
        }
        const TRowMapping row = MapRow(ToDrawing, X0, Y);
        for (int i = 0; i < Count; ++i) {
            const QPointF v = row.First + i * row.Step - centre;
            Out[i] = Table.At(float(1 - std::hypot(v.x() / rx, v.y() / ry)));
        }
    };
}

} // namespace ka
