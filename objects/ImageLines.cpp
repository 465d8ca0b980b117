/*
 * Draws a freehand stroke as one filled area: a pen outline around a line through its points, or a
 * single dot. The line is a plain polyline while the stroke is being created, and a cardinal curve
 * through the points afterwards when debounce is set. Resizing works through per-point fractions
 * of SRect: CalcPointsRatio records them, and CalcPoints later maps them back into the new box.
 * Points, the debounce flag and the fractions are read from and written to row cells 41 to 43 as
 * text and a bool.
 */
#include "objects/ImageLines.h"

#include "objects/PointListText.h"
#include "objects/PointPaths.h"
#include "objects/RowCells.h"
#include "objects/StrokePens.h"
#include "objects/StrokeReduction.h"

#include "common/Color32.h"
#include "common/KaMath.h"
#include "storage/KaDataTable.h"

#include <algorithm>

namespace {

// The fractions cell is read after the points cell, because its list is checked against the number
// of points.
enum TColumn : int {
    colPoints = 41,
    colDebounce = 42,
    colPointsRatio = 43,
};

// Where a stroke of a single point sits in its resized box.
constexpr float SinglePointFraction = 0.49f;
// The curve through thinned points.
constexpr double CurveTension = 0.5;

} // namespace

TImgLines::TImgLines(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap) : TImgShape(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shLines);
    SetControlMode(ka::cmBoxHandles | ka::cmPointEditing);
}

bool TImgLines::DrawsDot() const
{
    // With one point, pens 0 and 1 paint a dot; Area returns an empty path for any other pen.
    return FPoints.size() == 1 && (StyleId() == 0 || StyleId() == 1);
}

QPainterPath TImgLines::CentreLine() const
{
    // While the stroke is being drawn, the raw polyline follows the pointer; only a finished
    // stroke is smoothed.
    if (FDebounce && !Creating())
        return ka::CardinalCurve(FPoints, CurveTension);
    return ka::PolylinePath(FPoints);
}

QPainterPath TImgLines::Area() const
{
    QPainterPath Path;
    // The width is raised to at least 1 so that a zero width still paints.
    const int w = std::max(OutWidth(), 1);
    if (DrawsDot()) {
        const QPointF P = FPoints.front();
        if (StyleId() == 1 || w == 1)
            // Pixel centres lie on whole coordinates: the square covers
            // the pixels x - w div 2 .. x - w div 2 + w - 1.
            Path.addRect(QRectF(P.x() - w / 2 - 0.5, P.y() - w / 2 - 0.5, w, w));
        else
            Path.addEllipse(P, w / 2.0, w / 2.0);
        return Path;
    }
    if (FPoints.size() < 2 && StyleId() >= 2)
        return Path;
    if (FPoints.empty())
        return Path;
    return ka::StrokePenOutline(CentreLine(), StyleId(), w);
}

void TImgLines::Draw(TBitmap32* ToBitmap)
{
    // A stroke has no edge glow, so it paints none of its masks.
    if (DrawMode2() != 0)
        return;
    const QPainterPath Path = Area();
    if (Path.isEmpty())
        return;
    TKaPainter Painter(TargetOf(ToBitmap));
    // Squares and one-pixel dots stay crisp.
    Painter.SetAntialias(Antialias() && !(DrawsDot() && (StyleId() == 1 || OutWidth() <= 1)));
    Painter.FillPath(Path, ka::TableColorToColor32(Color(), std::uint8_t(std::clamp(Opacity(), 0, 255))));
}

QRect TImgLines::PaintedRect() const
{
    return TImgShape::PaintedRect() | ka::OutwardRect(Area().boundingRect());
}

bool TImgLines::PtInShape(int X, int Y)
{
    if (FPoints.empty())
        return false;
    const TFloatPoint P(TPoint(X, Y));
    // The hit tolerance is half the width plus one; a width of 4 gives 3.
    const float h = float(OutWidth() / 2 + 1);
    const TRect& R = FRect;
    bool Hit = false;
    if (DrawsDot()) {
        Hit = ka::Distance(FPoints.front(), P) <= h;
    } else if (R.Right == R.Left || R.Bottom == R.Top) {
        Hit = ka::SegmentDistance(TPoint(R.Left, R.Top), TPoint(R.Right, R.Bottom), P) <= h;
    } else if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) {
        for (size_t i = 0; i + 1 < FPoints.size() && !Hit; ++i)
            Hit = ka::SegmentDistance(FPoints[i], FPoints[i + 1], P) <= h;
        // A single point under a pen that draws no dot is still hit near that point.
        if (FPoints.size() == 1)
            Hit = ka::Distance(FPoints.front(), P) <= h;
    }
    if (Hit) {
        FCurrentCtrIndex = -1;
        FCurrentCursor = TShapeCursor::crSizeAll;
    }
    return Hit;
}

void TImgLines::OffsetShape(int DX, int DY)
{
    TImgShape::OffsetShape(DX, DY);
    for (TPoint& P : FPoints)
        P += TPoint(DX, DY);
}

void TImgLines::CalcPoints(bool /*IsForceCalc*/)
{
    // Mapping runs only once there is exactly one fraction per point; while the stroke is being
    // created, the points stay as entered.
    if (Creating() || FPointsRX.size() != FPoints.size() || FPointsRY.size() != FPoints.size())
        return;
    // For example, a width of 100, a fraction of 0.25 and a Left of 10 give x = 35.
    for (size_t i = 0; i < FPoints.size(); ++i)
        FPoints[i] = {ka::RoundToInt(double(Width()) * FPointsRX[i]) + FRect.Left,
                      ka::RoundToInt(double(Height()) * FPointsRY[i]) + FRect.Top};
}

void TImgLines::CalcRect()
{
    if (FPoints.empty())
        return;
    if (DrawsDot()) {
        const int w = OutWidth();
        const TPoint P = FPoints.front();
        // With w = 3 and x = 10, the box spans 9 to 12 with an exclusive right edge, covering the
        // dot's pixels 9 to 11.
        FRect = {P.x() - w / 2, P.y() - w / 2, P.x() - w / 2 + w, P.y() - w / 2 + w};
        return;
    }
    const TRect B = ka::PointsBounds(FPoints);
    FRect = {B.Left, B.Top, B.Right + 1, B.Bottom + 1};
}

void TImgLines::CalcPointsRatio()
{
    FPointsRX.resize(FPoints.size());
    FPointsRY.resize(FPoints.size());
    if (FPoints.size() == 1) {
        // A lone point sits at 0.49 of each side, so a box 10 wide puts it round(4.9) = 5 from
        // Left.
        FPointsRX[0] = FPointsRY[0] = SinglePointFraction;
        return;
    }
    // A flat stroke has no extent on that axis: its fractions are 0.
    const int W = Width(), H = Height();
    for (size_t i = 0; i < FPoints.size(); ++i) {
        FPointsRX[i] = W == 0 ? 0.0f : float(double(FPoints[i].x() - FRect.Left) / W);
        FPointsRY[i] = H == 0 ? 0.0f : float(double(FPoints[i].y() - FRect.Top) / H);
    }
}

void TImgLines::AddNewPoint(int X, int Y)
{
    // Points past MaxPointCount are dropped without notice.
    if (int(FPoints.size()) < MaxPointCount)
        FPoints.emplace_back(X, Y);
}

void TImgLines::ClearPoints()
{
    FPoints.clear();
    FPointsRX.clear();
    FPointsRY.clear();
}

void TImgLines::VerifyPoints()
{
    FPoints = ka::ReduceStrokePoints(FPoints, Width(), Height());
}

QString TImgLines::GetPoints() const
{
    return ka::SplitPointListText(FPoints);
}

void TImgLines::SetPoints(const QString& S)
{
    FPoints = ka::ReadSplitPointList(S, MaxPointCount, MaxCoordinate);
}

QString TImgLines::GetPointsRatio() const
{
    return ka::SplitFractionListText(FPointsRX, FPointsRY);
}

void TImgLines::SetPointsRatio(const QString& S)
{
    // The fractions are kept only if they parse to PointsCount pairs; otherwise they are
    // recomputed from the current points and SRect.
    if (auto Fractions = ka::ReadSplitFractionList(S, PointsCount())) {
        FPointsRX = std::move(Fractions->first);
        FPointsRY = std::move(Fractions->second);
    } else {
        CalcPointsRatio();
    }
}

void TImgLines::ReadKindColumns(const TRow& Row)
{
    if (StyleId() < 0 || StyleId() >= ka::StrokePenCount)
        SetStyleId(0);
    // Strokes never turn.
    SetAngle(0);
    // The points are set before the fractions, since SetPointsRatio checks the fractions against
    // the point count.
    SetPoints(ka::ReadTextCell(Row, colPoints));
    SetPointsRatio(ka::ReadTextCell(Row, colPointsRatio));
    FDebounce = ka::ReadBoolCell(Row, colDebounce, FDebounce);
}

void TImgLines::WriteKindColumns(TRow& Row) const
{
    Row.Items(colPoints).SetText(GetPoints());
    Row.Items(colDebounce).SetAsBool(FDebounce);
    Row.Items(colPointsRatio).SetText(GetPointsRatio());
}
