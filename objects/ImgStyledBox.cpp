/*
 * Implements TImgStyledBox's handling of style points: each is held as fractions (FPointsRX,
 * FPointsRY) of the box, turned into picture points by CalcPoints, and, while the object is
 * selected, into rotated points, view points and hit rectangles by CalcControlPoints. PtInControl
 * records a style handle as FirstStyleHandle + i in FCurrentCtrIndex. Click then stores that
 * handle's rotated point as the drag start. AdjustShape moves it by the mouse offset and hands it,
 * unrotated, to DragStyleHandle. Reading a row checks the style first, then SetPoints rebuilds the
 * fractions from the point list against the FRect already read; writing puts GetPoints in the same
 * column.
 */
#include "objects/ImgStyledBox.h"

#include "objects/RowCells.h"
#include "objects/ShapeGeometry.h"

#include "storage/KaDataTable.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace {

// The point list column of boxes. PointsColumn returns it, and that method is virtual so a kind
// can use another column.
constexpr int colBoxPoints = 41;
// Half the side of a style handle's diamond and hit square, in view pixels.
constexpr int StyleHandleReach = 4;
// The stroke's mitre limit (raster/KaPainter.cpp), in pen widths.
constexpr int MiterLimit = 10;

// Half-open: the right and bottom edges lie outside, so a reach of 4 gives an 8 by 8 hit square.
bool Contains(const TRect& R, int X, int Y)
{
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

// A corner handle dragged with Shift makes the box a square with the longer
// side; the corner opposite the handle stays.
TRect SquaredFromCorner(TRect R, int Handle)
{
    // Example: R = {0,0,100,40} with handle 1. H (40) is less than W (100), so Top becomes 40 -
    // 100 = -60, giving 100 by 100 with the bottom-right corner kept. When H >= W, the width grows
    // to H instead.
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    const bool HeightSmaller = H < W;
    switch (Handle) {
    case 1:
        (HeightSmaller ? R.Top = R.Bottom - W : R.Left = R.Right - H);
        break;
    case 2:
        (HeightSmaller ? R.Top = R.Bottom - W : R.Right = R.Left + H);
        break;
    case 3:
        (HeightSmaller ? R.Bottom = R.Top + W : R.Right = R.Left + H);
        break;
    case 4:
        (HeightSmaller ? R.Bottom = R.Top + W : R.Left = R.Right - H);
        break;
    default:
        break;
    }
    return R;
}

} // namespace

// All six per-point vectors get Count fresh entries. PointsCount reads only FPointsRX's size, so
// the six must stay the same length.
void TImgStyledBox::SizeStyleHandles(int Count)
{
    FPointsRX.assign(Count, 0);
    FPointsRY.assign(Count, 0);
    FPoints.assign(Count, {});
    FStylePointsA.assign(Count, {});
    FStyleCtrPoints.assign(Count, {});
    FStyleCtrRects.assign(Count, {});
}

std::optional<float> TImgStyledBox::FractionX(int X) const
{
    if (Width() == 0)
        return std::nullopt;
    // Computed in double: Left 10, Width 40 and X 30 give 0.5. An X outside the box gives a
    // fraction outside 0..1.
    return float((double(X) - FRect.Left) / Width());
}

std::optional<float> TImgStyledBox::FractionY(int Y) const
{
    if (Height() == 0)
        return std::nullopt;
    return float((double(Y) - FRect.Top) / Height());
}

TRect TImgStyledBox::HitBox() const
{
    // Integer halving: an outline width of 5 grows each side by 2.
    const int w = OutWidth() / 2;
    return {FRect.Left - w, FRect.Top - w, FRect.Right + w, FRect.Bottom + w};
}

bool TImgStyledBox::InHitBox(TPoint P) const
{
    const TRect E = HitBox();
    return P.x() >= E.Left && P.x() <= E.Right && P.y() >= E.Top && P.y() <= E.Bottom;
}

TPoint TImgStyledBox::Unrotated(TPoint P) const
{
    return ka::RotateAbout(FCenterPoint, P, -FAngle);
}

void TImgStyledBox::InitPoints(bool IsDrawStyle)
{
    const int Style = StyleId();
    // Draw-style previews take their count from PreviewPointCount, which may be smaller than the
    // style's point count.
    SizeStyleHandles(IsDrawStyle ? PreviewPointCount(Style) : StylePointCount(Style));
    for (int i = 0; i < PointsCount(); ++i) {
        const QPointF F = InitialFraction(Style, i, IsDrawStyle);
        FPointsRX[i] = float(F.x());
        FPointsRY[i] = float(F.y());
    }
    CalcPoints(true);
}

void TImgStyledBox::CalcPoints(bool /*IsForceCalc*/)
{
    // IsForceCalc is ignored; every point is recomputed each time.
    for (int i = 0; i < PointsCount(); ++i)
        FPoints[i] = StylePoint(i);
}

void TImgStyledBox::CalcControlPoints()
{
    TImgShape::CalcControlPoints();
    // Style handle positions are refreshed only while the object is selected, and PtInControl and
    // DrawControlPoint also check Selected before they use them.
    if (!Selected())
        return;
    const TFloatPoint Centre = ka::RectCentre(FRect);
    for (int i = 0; i < PointsCount(); ++i) {
        FStylePointsA[i] = ka::RotateAbout(Centre, FPoints[i], FAngle);
        const TPoint V = ImageToView(FStylePointsA[i]);
        FStyleCtrPoints[i] = V;
        // Points without a handle get an empty rectangle.
        FStyleCtrRects[i] = HasStyleHandle(i) ? TRect{V.x() - StyleHandleReach, V.y() - StyleHandleReach,
                                                      V.x() + StyleHandleReach, V.y() + StyleHandleReach}
                                              : TRect{};
    }
}

void TImgStyledBox::DrawControlPoint(QPainter& Overlay)
{
    TImgShape::DrawControlPoint(Overlay);
    if (!Selected() || !Parent())
        return;
    Overlay.save();
    Overlay.setRenderHint(QPainter::Antialiasing);
    Overlay.setPen(QPen(Qt::black, 1));
    Overlay.setBrush(QColor(255, 255, 0));
    for (int i = 0; i < PointsCount(); ++i) {
        if (!HasStyleHandle(i))
            continue;
        // Pixel centres of the overlay lie at +0.5.
        const QPointF C(FStyleCtrPoints[i].x() + 0.5, FStyleCtrPoints[i].y() + 0.5);
        const qreal r = StyleHandleReach;
        const QPointF Diamond[] = {C + QPointF(0, -r), C + QPointF(r, 0), C + QPointF(0, r), C + QPointF(-r, 0)};
        Overlay.drawPolygon(Diamond, int(std::size(Diamond)));
    }
    Overlay.restore();
}

bool TImgStyledBox::PtInControl(int X, int Y)
{
    // Style handles are tested before the base handles, so a style handle lying over a box handle
    // takes the hit.
    if (Selected())
        for (int i = 0; i < PointsCount(); ++i)
            if (HasStyleHandle(i) && Contains(FStyleCtrRects[i], X, Y)) {
                FCurrentCtrIndex = FirstStyleHandle + i;
                FCurrentCursor = TShapeCursor::crHand;
                return true;
            }
    return TImgShape::PtInControl(X, Y);
}

void TImgStyledBox::Click()
{
    TImgShape::Click();
    // Base handles give a negative i and leave the drag start alone.
    const int i = FCurrentCtrIndex - FirstStyleHandle;
    if (i >= 0 && i < PointsCount()) {
        FStartX = FStylePointsA[i].x();
        FStartY = FStylePointsA[i].y();
    }
}

void TImgStyledBox::AdjustShape(int X1, int Y1, int X2, int Y2)
{
    TImgShape::AdjustShape(X1, Y1, X2, Y2);
    const int Handle = FCurrentCtrIndex;
    // Handles 1..4 are the corners that SquaredFromCorner handles; with Shift held, the resized
    // box becomes a square.
    if (Handle >= 1 && Handle <= 4 && Parent() && Parent()->PressSht())
        FRect = SquaredFromCorner(FRect, Handle);
    const int i = Handle - FirstStyleHandle;
    if (i >= 0 && i < PointsCount()) {
        // The start point moved by the mouse offset. For example, a start of (50,20) with a drag
        // from (100,100) to (110,95) gives (60,15), which is then unrotated about the new box
        // centre.
        const TPoint P(X2 + FStartX - X1, Y2 + FStartY - Y1);
        DragStyleHandle(i, ka::RotateAbout(ka::RectCentre(FRect), P, -FAngle));
    }
    // Runs on every adjustment, including plain box resizes with no style handle held.
    LimitFractions();
}

void TImgStyledBox::OffsetShape(int DX, int DY)
{
    TImgShape::OffsetShape(DX, DY);
    // Only the picture points move; the fractions stay as they are.
    for (TPoint& P : FPoints)
        P += TPoint(DX, DY);
    for (TPoint& P : FStylePointsA)
        P += TPoint(DX, DY);
}

QString TImgStyledBox::GetPoints() const
{
    QStringList Xs, Ys;
    for (const TPoint& P : FPoints) {
        Xs << QString::number(P.x());
        Ys << QString::number(P.y());
    }
    return (Xs + Ys).join(u'.');
}

// An empty string gives an empty list, not nothing. "1.2.3" gives nothing because its count is
// odd, and "1..2" gives nothing because of its empty cell.
std::optional<std::vector<int>> TImgStyledBox::ParsePointList(const QString& S)
{
    std::vector<int> Values;
    if (S.isEmpty())
        return Values;
    for (const QString& Cell : S.split(u'.')) {
        bool Ok = false;
        const int V = Cell.toInt(&Ok);
        if (!Ok)
            return std::nullopt;
        Values.push_back(V);
    }
    if (Values.size() % 2 != 0)
        return std::nullopt;
    return Values;
}

void TImgStyledBox::SetPoints(const QString& S)
{
    const int Count = StylePointCount(StyleId());
    const std::optional<std::vector<int>> Values = ParsePointList(S);
    // A damaged list or one of the wrong length gives the style's starting points. An empty list
    // for a style with no points passes, since 0 equals 2 * 0.
    if (!Values || int(Values->size()) != 2 * Count) {
        InitPoints(false);
        return;
    }
    SizeStyleHandles(Count);
    for (int i = 0; i < Count; ++i) {
        const QPointF Initial = InitialFraction(StyleId(), i, false);
        // A point-sized box keeps the starting place: no fraction to take.
        FPointsRX[i] = std::clamp(FractionX((*Values)[i]).value_or(float(Initial.x())), 0.0f, 1.0f);
        FPointsRY[i] = std::clamp(FractionY((*Values)[Count + i]).value_or(float(Initial.y())), 0.0f, 1.0f);
    }
    LimitFractions();
    CalcPoints(true);
}

int TImgStyledBox::PointsColumn() const
{
    return colBoxPoints;
}

void TImgStyledBox::ReadKindColumns(const TRow& Row)
{
    // The style is settled before SetPoints runs, because SetPoints takes its point count from the
    // style.
    if (StyleId() < 0 || StyleId() >= StyleCount())
        SetStyleId(0);
    SetPoints(ka::ReadTextCell(Row, PointsColumn()));
}

void TImgStyledBox::WriteKindColumns(TRow& Row) const
{
    Row.Items(PointsColumn()).SetText(GetPoints());
}

QRect TImgStyledBox::PaintedRect() const
{
    // A flat box still strokes a line: its reach counts even when SRect is empty.
    const TRect R = RotateRect();
    // An OutWidth of 3 gives a reach of 31 pixels around the rotated rectangle, which is then
    // united with the base's painted rectangle.
    const int Reach = MiterLimit * OutWidth() + 1;
    return TImgShape::PaintedRect() | QRect(QPoint(R.Left, R.Top), QPoint(R.Right, R.Bottom)).adjusted(-Reach, -Reach, Reach, Reach);
}
