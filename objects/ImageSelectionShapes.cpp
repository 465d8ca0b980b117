// The pixel sets a selection is built from, node thinning, and the text
// forms of regions and point lists.

#include "objects/ImageSelection.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// Row offset of row j of an ellipse h rows high, from its centre.
float EllipseRowOffset(int j, int h)
{
    // Even heights give rows evenly spaced about the centre; for h = 4 they are 1.5, 0.5, -0.5 and
    // -1.5. For odd heights the first, middle and last rows are fixed and the rest are spaced by
    // Half / n; for h = 5 they are 2, 0.75, 0, -0.75 and -2.
    const float Half = float(h) / 2;
    if (h % 2 == 0)
        return Half - float(j) - 0.5f;
    const int n = h / 2;
    if (j == 0)
        return Half - 0.5f;
    if (j == n)
        return 0;
    if (j == h - 1)
        return 0.5f - Half;
    const float Step = Half / float(n);
    return j < n ? Half - float(j) * Step - 0.5f : Step * float(n - j) + 0.5f;
}

// Column offset of column k of an ellipse w columns wide, from its centre.
float EllipseColumnOffset(int k, int w)
{
    // Mirrors the row offsets with the sign reversed: columns run from left (negative) to right
    // (positive).
    const float Half = float(w) / 2;
    if (w % 2 == 0)
        return -Half + float(k) + 0.5f;
    const int d = w / 2;
    if (k == 0)
        return -Half + 0.5f;
    if (k == d)
        return 0;
    if (k == w - 1)
        return Half - 0.5f;
    const float Step = Half / float(d);
    return k < d ? -Half + float(k) * Step + 0.5f : Step * float(k - d) - 0.5f;
}

// The edge columns are trimmed a little so that the ends are not blunt.
float EllipseEdgeAllowance(int k, int w)
{
    // Odd widths lose 0.15 on their two outer columns. Even widths lose 0.1 there and 0.02 on the
    // next column in from each side.
    const bool Outer = k == 0 || k == w - 1;
    if (w % 2 == 1)
        return Outer ? 0.15f : 0;
    if (Outer)
        return 0.1f;
    return k == 1 || k == w - 2 ? 0.02f : 0;
}

float DirectionDifference(float A, float B)
{
    // Angles in degrees, wrapped, so 350 and 10 differ by 20, not 340.
    const float D = std::fabs(A - B);
    return std::min(D, 360 - D);
}

// Whether K[j] may go: too near the anchor, or near and in line with what
// follows.
bool Crowded(const TPoint& Anchor, const TPoint& P, const TPoint& Next)
{
    // P goes when it lies under 3 pixels from the last kept node, or under 10 pixels away and
    // within 10 degrees of the direction to the point after it.
    const float d = ka::Distance(Anchor, P);
    if (d < 3)
        return true;
    return d < 10 && DirectionDifference(ka::Direction(P, Anchor), ka::Direction(Next, Anchor)) < 10;
}

std::optional<int> ParseCoordinate(QStringView Text)
{
    bool Ok = false;
    // Parsed as a 64-bit value so that large numbers are rejected by the range test rather than
    // wrapping; text that is not a whole number gives nullopt.
    const qlonglong V = Text.toLongLong(&Ok);
    if (!Ok || V < -TPixelRegion::MaxCoordinate || V > TPixelRegion::MaxCoordinate)
        return std::nullopt;
    return int(V);
}

} // namespace

namespace ka {

std::vector<TPoint> EllipsePixels(const TRect& R)
{
    const int w = R.Right - R.Left;
    const int h = R.Bottom - R.Top;
    std::vector<TPoint> Pixels;
    if (w <= 0 || h <= 0)
        return Pixels;
    // A pixel is kept when its row offset lies within the ellipse's half-height at its column,
    // less the edge allowance. Pixels come out row by row, left to right, which is the order
    // PixelsToRegion expects.
    const float HalfW = float(w) / 2;
    const float HalfH = float(h) / 2;
    for (int j = 0; j < h; ++j) {
        const float b = std::fabs(EllipseRowOffset(j, h));
        for (int k = 0; k < w; ++k) {
            const float g = EllipseColumnOffset(k, w);
            const float E = std::sqrt(1 - g * g / (HalfW * HalfW)) * HalfH;
            if (E - EllipseEdgeAllowance(k, w) >= b)
                Pixels.emplace_back(R.Left + k, R.Top + j);
        }
    }
    return Pixels;
}

TPixelRegion PixelsToRegion(std::span<const TPoint> Points)
{
    TPixelRegionBuilder Builder;
    // Points on one row whose x rises by exactly one join into one run. For example
    // (3,5),(4,5),(5,5),(8,5) give the runs [3,6) and [8,9) on row 5.
    for (size_t i = 0; i < Points.size();) {
        const TPoint Start = Points[i];
        size_t End = i + 1;
        while (End < Points.size() && Points[End].y() == Start.y() && Points[End].x() == Points[End - 1].x() + 1)
            ++End;
        Builder.AddRun(Start.y(), Start.x(), Points[End - 1].x() + 1);
        i = End;
    }
    return Builder.Build();
}

std::vector<TPoint> RectCorners(const TPixelRegion& R)
{
    std::vector<TPoint> Corners;
    for (const QRect& Q : R.Rects()) {
        // Inclusive pixel corners. A rectangle one pixel high or wide gives no repeated corner: a
        // 1 x 1 gives one point and a 1 x n gives two.
        const int Left = Q.left(), Top = Q.top(), Right = Left + Q.width(), Bottom = Top + Q.height();
        Corners.emplace_back(Left, Top);
        if (Q.height() > 1)
            Corners.emplace_back(Left, Bottom - 1);
        if (Q.width() > 1) {
            Corners.emplace_back(Right - 1, Top);
            if (Q.height() > 1)
                Corners.emplace_back(Right - 1, Bottom - 1);
        }
    }
    return Corners;
}

std::vector<TPoint> SimplifyNodes(const TPixelRegion& Region, std::span<const TPoint> Points)
{
    // The rectangles' exact corners (right and bottom one past the pixels).
    std::unordered_set<TPoint, ka::TPointHash> Corners;
    // Unlike RectCorners, right and bottom here are one past the pixels, matching node points that
    // lie on pixel edges.
    for (const QRect& Q : Region.Rects()) {
        const int Left = Q.left(), Top = Q.top(), Right = Left + Q.width(), Bottom = Top + Q.height();
        Corners.insert({Left, Top});
        if (Q.height() > 1)
            Corners.insert({Left, Bottom});
        if (Q.width() > 1) {
            Corners.insert({Right, Top});
            if (Q.height() > 1)
                Corners.insert({Right, Bottom});
        }
    }
    std::vector<TPoint> Kept;
    // Points outside the region, or on one of its exact corners, go on to thinning; other points
    // inside the region are dropped.
    for (const TPoint& P : Points)
        if (!Region.Contains(P.x(), P.y()) || Corners.contains(P))
            Kept.push_back(P);

    const size_t n = Kept.size();
    // With fewer than three points there is no point between two others to test, so the list is
    // returned as it is.
    if (n < 3)
        return Kept;
    std::vector<TPoint> Nodes{Kept[0]};
    for (size_t j = 1; j + 1 < n; ++j)
        if (!Crowded(Nodes.back(), Kept[j], Kept[j + 1]))
            Nodes.push_back(Kept[j]);
    // The last point is tested against the first, since the node path closes.
    if (!Crowded(Nodes.back(), Kept[n - 1], Kept[0]))
        Nodes.push_back(Kept[n - 1]);
    return Nodes;
}

QString RegionString(const TPixelRegion& Region)
{
    QStringList Parts;
    for (const QRect& R : Region.Rects())
        Parts << QString::number(R.left()) << QString::number(R.top()) << QString::number(R.left() + R.width())
              << QString::number(R.top() + R.height());
    return Parts.join(u'.');
}

std::optional<std::vector<QRect>> ParseRegionString(const QString& S)
{
    std::vector<QRect> Rects;
    // An empty string is an empty region, not a failure.
    if (S.isEmpty())
        return Rects;
    const QList<QStringView> Parts = QStringView(S).split(u'.');
    // Any part count that is not a multiple of four, or more than MaxRegionStringRects rectangles,
    // fails the whole string.
    if (Parts.size() % 4 != 0 || Parts.size() / 4 > MaxRegionStringRects)
        return std::nullopt;
    Rects.reserve(size_t(Parts.size() / 4));
    for (qsizetype i = 0; i < Parts.size(); i += 4) {
        const auto L = ParseCoordinate(Parts[i]), T = ParseCoordinate(Parts[i + 1]);
        const auto R = ParseCoordinate(Parts[i + 2]), B = ParseCoordinate(Parts[i + 3]);
        // Right equal to left or bottom equal to top passes and gives a rectangle of zero size;
        // any bad field fails the whole string.
        if (!L || !T || !R || !B || *R < *L || *B < *T)
            return std::nullopt;
        Rects.emplace_back(*L, *T, *R - *L, *B - *T);
    }
    return Rects;
}

QString PointListString(std::span<const TPoint> Points)
{
    QStringList Parts;
    for (const TPoint& P : Points)
        Parts << QString::number(P.x()) << QString::number(P.y());
    return Parts.join(u'.');
}

std::optional<std::vector<TPoint>> ParsePointList(const QString& S)
{
    std::vector<TPoint> Points;
    if (S.isEmpty())
        return Points;
    const QList<QStringView> Parts = QStringView(S).split(u'.');
    // An odd count leaves an x without its y, so the string fails; so does any field
    // ParseCoordinate rejects.
    if (Parts.size() % 2 != 0)
        return std::nullopt;
    for (qsizetype i = 0; i < Parts.size(); i += 2) {
        const auto X = ParseCoordinate(Parts[i]), Y = ParseCoordinate(Parts[i + 1]);
        if (!X || !Y)
            return std::nullopt;
        Points.emplace_back(*X, *Y);
    }
    return Points;
}

} // namespace ka
