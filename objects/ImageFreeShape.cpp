// The free shape's path: drawing it with the pen, painting, sampling, its
// box and the fractions that tie the points to the box, moving, hit
// testing, point selection and the stored form.

#include "objects/ImageFreeShape.h"

#include "objects/BezierSamples.h"
#include "objects/RowCells.h"
#include "objects/ShapeGeometry.h"

#include "common/KaMath.h"
#include "storage/KaDataTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int colPath = 42;

QPointF F(TPoint P)
{
    return QPointF(P.x(), P.y());
}

// x = round(Size x Fraction) + Origin, kept within the coordinate range.
int FromFraction(int Origin, int Size, double Fraction)
{
    const double V = std::clamp(double(Size) * Fraction, -double(TImgShape::MaxCoordinate),
                                double(TImgShape::MaxCoordinate));
    return std::clamp(ka::RoundToInt(V) + Origin, -TImgShape::MaxCoordinate, TImgShape::MaxCoordinate);
}

// P lies in the hit square of node N (left and top inclusive).
bool OnNode(TPoint P, TPoint N)
{
    constexpr int r = TImgFreeShape::HandleRadius;
    return P.x() >= N.x() - r && P.x() < N.x() + r && P.y() >= N.y() - r && P.y() < N.y() + r;
}

// (V - Origin) / Size; a flat box (a straight horizontal or vertical
// path) has no extent to divide by, and every point lies on its side.
double ToFraction(int V, int Origin, int Size)
{
    return Size != 0 ? (double(V) - Origin) / Size : 0.0;
}

} // namespace

TImgFreeShape::TImgFreeShape(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap) : TImgShape(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shFreeShape);
    SetControlMode(ka::cmPointEditing);
    SetMinSize(10);
}

// --- drawing with the pen

void TImgFreeShape::AddNewPoint(int X, int Y)
{
    TPoint P(X, Y);
    if (FFinalPointAdding && !FBeDT.empty())
        P = FBeDT.front().P[0];
    // A double click's second press lands on the node just placed.
    if (!FBeDT.empty() && FBeDT.back().P[0] == P)
        return;
    ++FBeIndex;
    FSelectPointIndex = 2 * FBeIndex;
    FLastPoint = P;
    FButtonDown = true;
    if (!FBeDT.empty()) {
        FBeDT.back().P[2] = P;
        FBeDT.back().P[3] = P;
    }
    TBezierSegment Row;
    Row.P = {P, P, P, P};
    // The first node has no incoming tangent to keep in line.
    Row.CommonTangent = !FBeDT.empty();
    FBeDT.push_back(Row);
    PathChanged();
}

void TImgFreeShape::SetControlPoint(int X, int Y)
{
    if (FBeDT.empty())
        return;
    const TPoint P(X, Y);
    FBeDT.back().P[1] = P;
    if (FBeDT.size() > 1)
        FBeDT[FBeDT.size() - 2].P[2] = ka::MirrorThrough(FLastPoint, P);
    PathChanged();
}

void TImgFreeShape::CreateOver()
{
    SetSelectPointIndex(-1);
    // The last row was begun by the final click and leads nowhere.
    if (!FBeDT.empty())
        FBeDT.pop_back();
    if (FFinalPointAdding && !FBeDT.empty()) {
        FClosed = true;
        FBeDT.front().CommonTangent = true;
    }
    FFinalPointAdding = false;
    FTerminateCreate = false;
    FButtonDown = false;
    FBeIndex = int(FBeDT.size()) - 1;
    PathChanged();
}

// --- painting

QPainterPath TImgFreeShape::FinishedPath() const
{
    QPainterPath Path;
    if (FBeDT.empty())
        return Path;
    Path.moveTo(F(FBeDT.front().P[0]));
    for (const TBezierSegment& R : FBeDT)
        Path.cubicTo(F(R.P[1]), F(R.P[2]), F(R.P[3]));
    return Path;
}

QPainterPath TImgFreeShape::DrawingPath() const
{
    // Each row gives its start node and control points; the segment
    // towards the mouse is previewed, and while a tangent is dragged the
    // new node's own row is left out so that the segment into it shows
    // the mirrored tangent.
    std::vector<TPoint> Chain;
    const size_t Count = FBeDT.size();
    for (size_t i = 0; i < Count; ++i) {
        const bool Last = i + 1 == Count;
        if (Last && FButtonDown)
            break;
        const TBezierSegment& R = FBeDT[i];
        Chain.insert(Chain.end(), {R.P[0], R.P[1], Last ? FPointMoved : R.P[2]});
    }
    if (!FButtonDown)
        Chain.push_back(FPointMoved);
    else if (Count >= 2)
        Chain.push_back(FBeDT[Count - 2].P[3]);
    QPainterPath Path;
    if (Chain.size() < 4)
        return Path;
    Path.moveTo(F(Chain[0]));
    for (size_t i = 1; i + 2 < Chain.size(); i += 3)
        Path.cubicTo(F(Chain[i]), F(Chain[i + 1]), F(Chain[i + 2]));
    return Path;
}

void TImgFreeShape::Draw(TBitmap32* ToBitmap)
{
    // Free shapes have no edge glow, so they paint none of its masks.
    if (DrawMode2() != 0)
        return;
    TShapeStyle Style = PaintStyle();
    Style.GradientMode = -1;
    TClosedOutline Shape;
    Shape.Antialias = Antialias();
    Shape.FillRule = Qt::WindingFill;
    if (Creating()) {
        Shape.Path = DrawingPath();
        Style.IsFill = false;
        Style.IsOutline = true;
        Style.Angle = 0;
    } else {
        Shape.Path = FinishedPath();
        // A shape with neither fill nor outline is still outlined.
        Style.IsOutline = IsOutline() || !IsFill();
    }
    if (Shape.Path.isEmpty())
        return;
    Shape.Bounds = Shape.Path.boundingRect();
    ka::PaintClosedOutline(TargetOf(ToBitmap), Shape, Style, EffectCache(), RotateRect());
}

QRect TImgFreeShape::PaintedRect() const
{
    // The samples' bounds are inclusive, and a straight path is one pixel thin.
    constexpr int SafetyMargin = 10;
    const int e = OutWidth() / 2 + SafetyMargin;
    if (Creating()) {
        const QRectF B = DrawingPath().boundingRect();
        if (B.isNull() && DrawingPath().isEmpty())
            return {};
        return QRect(QPoint(int(std::floor(B.left())), int(std::floor(B.top()))),
                     QPoint(int(std::ceil(B.right())), int(std::ceil(B.bottom()))))
            .adjusted(-e, -e, e, e);
    }
    if (FBeDT.empty())
        return {};
    const TRect R = RotateRect();
    return QRect(QPoint(R.Left, R.Top), QPoint(R.Right, R.Bottom)).adjusted(-e, -e, e, e);
}

// --- samples, box and fractions

const std::vector<TPoint>& TImgFreeShape::CalcBezierPoints()
{
    std::vector<std::array<TPoint, 4>> Source;
    Source.reserve(FBeDT.size());
    for (const TBezierSegment& R : FBeDT)
        Source.push_back(R.P);
    // Keyed on the points rather than on Changed2, which the composition
    // clears before a hit test may need the samples.
    if (Source == FPathSource && FPathPoints.size() == FBeDT.size())
        return FPathAllPoints;
    const int MaxSpan = std::max(101, MaxSampleTotal / std::max<int>(1, int(FBeDT.size())));
    FPathPoints.clear();
    FPathTs.clear();
    FPathAllPoints.clear();
    for (const auto& P : Source) {
        std::vector<TPoint> Samples = ka::SampleCubicBezier(P, MaxSpan);
        std::vector<float> Ts(Samples.size());
        const size_t Last = Samples.size() - 1;
        for (size_t i = 0; i < Samples.size(); ++i)
            Ts[i] = Last > 0 ? float(double(i) / double(Last)) : 0.0f;
        FPathAllPoints.insert(FPathAllPoints.end(), Samples.begin(), Samples.end());
        FPathPoints.push_back(std::move(Samples));
        FPathTs.push_back(std::move(Ts));
    }
    FPathSource = std::move(Source);
    return FPathAllPoints;
}

void TImgFreeShape::CalcRect()
{
    const std::vector<TPoint>& All = CalcBezierPoints();
    if (!All.empty())
        FRect = ka::PointsBounds(All);
}

void TImgFreeShape::CalcPointsRatio()
{
    const TRect& R = FRect;
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    for (TBezierSegment& Row : FBeDT)
        for (size_t i = 0; i < 4; ++i) {
            Row.Ratio[2 * i] = ToFraction(Row.P[i].x(), R.Left, W);
            Row.Ratio[2 * i + 1] = ToFraction(Row.P[i].y(), R.Top, H);
        }
}

void TImgFreeShape::CalcPoints(bool /*IsForceCalc*/)
{
    // Node editing and the pen change the points themselves.
    if (Creating() || ControlMode() == ka::cmPointEditing)
        return;
    const TRect& R = FRect;
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    for (TBezierSegment& Row : FBeDT)
        for (size_t i = 0; i < 4; ++i)
            Row.P[i] = {FromFraction(R.Left, W, Row.Ratio[2 * i]), FromFraction(R.Top, H, Row.Ratio[2 * i + 1])};
    PathChanged();
}

void TImgFreeShape::PathChanged()
{
    SetChanged2(true);
}

// --- moving and hit testing

void TImgFreeShape::OffsetShape(int DX, int DY)
{
    TImgShape::OffsetShape(DX, DY);
    const TPoint D(DX, DY);
    for (TBezierSegment& R : FBeDT)
        for (TPoint& P : R.P)
            P += D;
    // The samples move along rather than being taken again.
    for (auto& Samples : FPathPoints)
        for (TPoint& P : Samples)
            P += D;
    for (TPoint& P : FPathAllPoints)
        P += D;
    for (auto& Source : FPathSource)
        for (TPoint& P : Source)
            P += D;
}

bool TImgFreeShape::PtInShape(int X, int Y)
{
    TPoint P(X, Y);
    if (Angle() != 0)
        P = ka::RotateAbout(CenterPoint(), P, -Angle());
    // Right and bottom inclusive: the box ends on the last samples.
    const TRect& R = FRect;
    if (FBeDT.empty() || P.x() < R.Left || P.x() > R.Right || P.y() < R.Top || P.y() > R.Bottom)
        return false;
    bool Hit = Selected() && (ControlMode() & (ka::cmBoxHandles | ka::cmSkew));
    if (!Hit) {
        const std::vector<TPoint>& All = CalcBezierPoints();
        if (IsFill()) {
            Hit = ka::PointInPolygon(P, All);
        } else {
            const float Reach = float(OutWidth() / 2 + 1);
            const TFloatPoint FP(P);
            Hit = std::any_of(All.begin(), All.end(), [&](TPoint S) { return ka::Distance(S, FP) <= Reach; });
        }
    }
    if (Hit) {
        FCurrentCtrIndex = -1;
        FCurrentCursor = TShapeCursor::crSizeAll;
    }
    return Hit;
}

bool TImgFreeShape::PtInFirstPoint(TPoint P) const
{
    return !FBeDT.empty() && OnNode(P, FBeDT.front().P[0]);
}

bool TImgFreeShape::PtInLastPoint(TPoint P) const
{
    return !FBeDT.empty() && OnNode(P, FBeDT.back().P[3]);
}

void TImgFreeShape::RotateToCurrent()
{
    if (Angle() == 0)
        return;
    for (TBezierSegment& R : FBeDT)
        for (TPoint& P : R.P)
            P = ka::RotateAbout(CenterPoint(), P, Angle());
    PathChanged();
}

// --- point selection

int TImgFreeShape::PreviousRow(int Index) const
{
    return Index > 0 ? Index - 1 : int(FBeDT.size()) - 1;
}

TPoint TImgFreeShape::NodeOf(int PointIndex) const
{
    const TBezierSegment& R = FBeDT[size_t(PointIndex / 2)];
    return PointIndex % 2 ? R.P[3] : R.P[0];
}

void TImgFreeShape::ClearPointSelection()
{
    for (TBezierSegment& R : FBeDT)
        R.StartSelected = R.EndSelected = false;
}

void TImgFreeShape::SetSelectPointIndex(int Value)
{
    if (Value == FSelectPointIndex)
        return;
    if (Value >= 2 * int(FBeDT.size()))
        Value = -1;
    FSelectPointIndex = Value;
    if (Value < 0) {
        ClearPointSelection();
    } else {
        if (!(Parent() && Parent()->PressCtl()))
            ClearPointSelection();
        TBezierSegment& R = FBeDT[size_t(Value / 2)];
        (Value % 2 ? R.EndSelected : R.StartSelected) = true;
    }
    if (!Creating() && !Loading() && Parent())
        Parent()->ShapeStateChanged();
}

int TImgFreeShape::SelectPointCount() const
{
    return int(std::count_if(FBeDT.begin(), FBeDT.end(), [](const TBezierSegment& R) { return R.StartSelected; }) +
               std::count_if(FBeDT.begin(), FBeDT.end(), [](const TBezierSegment& R) { return R.EndSelected; }));
}

void TImgFreeShape::UnSelect()
{
    TImgShape::UnSelect();
    FPointAdding = false;
    SetSelectPointIndex(-1);
}

// --- the stored form

void TImgFreeShape::SetBeDT(std::vector<TBezierSegment> Value)
{
    FBeDT = std::move(Value);
    FBeIndex = int(FBeDT.size()) - 1;
    PathChanged();
}

QString TImgFreeShape::GetPoints() const
{
    TFreeShapePath Path;
    Path.Rows = FBeDT;
    Path.ControlMode = ControlMode();
    Path.SelectPointIndex = std::max(-1, FSelectPointIndex);
    Path.Closed = FClosed;
    return ka::FreeShapePathToText(Path);
}

void TImgFreeShape::SetPoints(const QString& S)
{
    TFreeShapePath Path = ka::FreeShapePathFromText(S, MaxCoordinate);
    SetBeDT(std::move(Path.Rows));
    FClosed = Path.Closed;
    SetControlMode(Path.ControlMode);
    FSelectPointIndex = Path.SelectPointIndex;
}

void TImgFreeShape::ReadKindColumns(const TRow& Row)
{
    SetPoints(ka::ReadTextCell(Row, colPath));
}

void TImgFreeShape::WriteKindColumns(TRow& Row) const
{
    Row.Items(colPath).SetText(GetPoints());
}
