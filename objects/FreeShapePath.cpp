/*
 * Converts a free shape's segment table to and from its stored text, and provides the integer
 * point arithmetic used to edit nodes and tangents. Writing fills the 25-cell rows and the
 * property cells, joins them with '<' and '>', and frames the properties with '#'. Reading puts
 * the table's own separators back and lets the data table parse the text. It then clamps every
 * value and relinks the segments into one chain. The editing helpers round every result back to
 * whole pixels.
 */
#include "objects/FreeShapePath.h"

#include "objects/RowCells.h"

#include "common/KaMath.h"
#include "common/KaStrUtils.h"
#include "storage/KaDataTable.h"

#include <climits>
#include <cmath>

namespace {

// Cells not named here are written empty and are never read.
constexpr int RowCells = 25;
constexpr int CommonTangentCell = 9;
constexpr int StartSelectedCell = 12;
constexpr int EndSelectedCell = 13;
constexpr int RatioCell = 16;
constexpr int ControlModeProp = 0;
constexpr int SelectPointProp = 1;
constexpr int ClosedProp = 9;
// Fractions far outside the box still come from a damaged file only.
constexpr double MaxRatio = 1e6;
// Default handed to ReadClampedCell for the four points; getting it back refuses the whole path.
constexpr int Missing = INT_MIN;

QString BoolText(bool Value)
{
    // True is stored as -1.
    return Value ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

namespace ka {

QString FreeShapePathToText(const TFreeShapePath& Path)
{
    // Sized so that cell 9 exists; cells 2..8 stay empty.
    QStringList Props(ClosedProp + 1);
    Props[ControlModeProp] = QString::number(Path.ControlMode);
    Props[SelectPointProp] = QString::number(Path.SelectPointIndex);
    Props[ClosedProp] = BoolText(Path.Closed);
    QStringList Rows;
    Rows.reserve(qsizetype(Path.Rows.size()));
    for (const TBezierSegment& R : Path.Rows) {
        QStringList Cells(RowCells);
        for (int i = 0; i < 4; ++i) {
            Cells[2 * i] = QString::number(R.P[size_t(i)].x());
            Cells[2 * i + 1] = QString::number(R.P[size_t(i)].y());
        }
        Cells[CommonTangentCell] = BoolText(R.CommonTangent);
        Cells[StartSelectedCell] = BoolText(R.StartSelected);
        Cells[EndSelectedCell] = BoolText(R.EndSelected);
        for (int i = 0; i < 8; ++i)
            Cells[RatioCell + i] = FloatToCellText(R.Ratio[size_t(i)]);
        // '<' and '>' keep the path free of the table's ',' and '|', so the whole path fits in one
        // cell.
        Rows.append(Cells.join(u'<'));
    }
    return u'#' + Props.join(u'<') + u'#' + Rows.join(u'>');
}

TFreeShapePath FreeShapePathFromText(const QString& S, int MaxCoordinate)
{
    TFreeShapePath Path;
    // Counted before anything is split, so that a hostile form of millions
    // of cells is never parsed into as many pieces.
    const qsizetype MaxCells = qsizetype(MaxFreeShapeSegments + 1) * RowCells;
    // n '>' separators mean n + 1 rows, so a count of 4096 already means 4097 rows, which is
    // refused.
    if (!S.startsWith(u'#') || S.count(u'>') >= MaxFreeShapeSegments || S.count(u'<') > MaxCells)
        return Path;
    QString Text = S;
    Text.replace(u'<', u',').replace(u'>', u'|');
    TDataTable Table;
    Table.Init(Text);

    std::vector<TBezierSegment> Rows;
    for (int r = 0; r < Table.ItemCount(); ++r) {
        const TRow& Row = *Table.Items(r);
        TBezierSegment Seg;
        for (int i = 0; i < 4; ++i) {
            const int X = ReadClampedCell(Row, 2 * i, Missing, -MaxCoordinate, MaxCoordinate);
            const int Y = ReadClampedCell(Row, 2 * i + 1, Missing, -MaxCoordinate, MaxCoordinate);
            if (X == Missing || Y == Missing)
                return Path;
            Seg.P[size_t(i)] = {X, Y};
        }
        // These defaults apply to a row that lacks the cell.
        Seg.CommonTangent = ReadBoolCell(Row, CommonTangentCell, true);
        Seg.StartSelected = ReadBoolCell(Row, StartSelectedCell, false);
        Seg.EndSelected = ReadBoolCell(Row, EndSelectedCell, false);
        for (int i = 0; i < 8; ++i)
            Seg.Ratio[size_t(i)] = ReadFloatCell(Row, RatioCell + i, 0, MaxRatio);
        // The path is one chain: a segment starts where the one before ends.
        if (!Rows.empty())
            Seg.P[0] = Rows.back().P[3];
        Rows.push_back(Seg);
    }
    const TRow& Props = *Table.PropertyRow();
    Path.Rows = std::move(Rows);
    // Only a path with rows can be closed; closing snaps the last end node onto the first start
    // node.
    Path.Closed = ReadBoolCell(Props, ClosedProp, false) && !Path.Rows.empty();
    if (Path.Closed)
        Path.Rows.back().P[3] = Path.Rows.front().P[0];
    const int Mode = ReadChoiceCell(Props, ControlModeProp, 2, 1, 4);
    // A stored mode of 3 is read as 2.
    Path.ControlMode = Mode == 3 ? 2 : Mode;
    // Each segment offers two points, so 3 segments allow -1..5; with no segments the upper bound
    // is -1.
    Path.SelectPointIndex = ReadChoiceCell(Props, SelectPointProp, -1, -1, 2 * int(Path.Rows.size()) - 1);
    return Path;
}

TPoint MirrorThrough(TPoint Centre, TPoint P)
{
    // Example: Centre (10, 10) and P (13, 14) give (7, 6).
    return 2 * Centre - P;
}

std::optional<TPoint> OppositeTangent(TPoint N, TPoint T, TPoint Other)
{
    // In double: points may lie far apart.
    const double TX = double(T.x()) - N.x(), TY = double(T.y()) - N.y();
    const double OX = double(Other.x()) - N.x(), OY = double(Other.y()) - N.y();
    const double TLength = std::hypot(TX, TY);
    const double L = std::hypot(OX, OY);
    if (TLength == 0 || L == 0)
        return std::nullopt;
    const double Scale = L / TLength;
    // Direction comes from T and length from Other. Example: N (0, 0), T (3, 4), Other (0, 10)
    // give a scale of 2 and the point (-6, -8).
    return TPoint(N.x() - RoundToInt(TX * Scale), N.y() - RoundToInt(TY * Scale));
}

std::pair<std::array<TPoint, 4>, std::array<TPoint, 4>> SplitBezier(const std::array<TPoint, 4>& P, double t,
                                                                    TPoint At)
{
    // Every level is rounded to whole pixels, so both halves have grid-aligned control points.
    const auto Lerp = [t](TPoint A, TPoint B) {
        return TPoint(RoundToInt((1 - t) * A.x() + t * B.x()), RoundToInt((1 - t) * A.y() + t * B.y()));
    };
    const TPoint Q0 = Lerp(P[0], P[1]), Q1 = Lerp(P[1], P[2]), Q2 = Lerp(P[2], P[3]);
    const TPoint R0 = Lerp(Q0, Q1), R1 = Lerp(Q1, Q2);
    // The third level, the curve point itself, is replaced by At, so both halves pass through the
    // sampled point.
    return {{P[0], Q0, R0, At}, {At, R1, Q2, P[3]}};
}

} // namespace ka
