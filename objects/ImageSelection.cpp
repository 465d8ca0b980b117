// TImgSelection: building and combining the region, moving it, node
// dragging, and the property row.

#include "objects/ImageSelection.h"

#include "objects/RowCells.h"

#include "common/KaMath.h"
#include "storage/KaDataTable.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Column indices of the selection's own cells in the property row. WriteKindColumns and
// ReadKindColumns must use the same indices, or a saved row reads back into the wrong fields.
constexpr int RegionColumn = 40;
constexpr int AliasPointsColumn = 41;
constexpr int NodesColumn = 42;
constexpr int NodeAntialiasingColumn = 43;
constexpr int FeatherColumn = 44;
constexpr int SelBitmapOXColumn = 45;
constexpr int SelBitmapOYColumn = 46;

// Converts from edge form to origin and size, with Right and Bottom taken as exclusive. For
// example, {2,3,7,5} becomes a 5 x 2 QRect at (2,3). CalcRect does the reverse.
QRect ToQRect(const TRect& R)
{
    return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

} // namespace

TImgSelection::TImgSelection(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap)
    : TImgShape(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shSelection);
    SetControlMode(ka::cmPointEditing);
    FPoints.reserve(2);
}

TImgSelection::~TImgSelection() = default;

QRect TImgSelection::ImageRect() const
{
    return Parent() ? Parent()->Bitmap().BoundsRect() : Bitmap().BoundsRect();
}

void TImgSelection::SetFeatherAmount(int Value)
{
    // Out-of-range values are pinned, not rejected: -5 becomes 0 and 250 becomes MaxFeather (200).
    FFeatherAmount = std::clamp(Value, 0, MaxFeather);
}

void TImgSelection::SetNodePoints(std::span<const TPoint> Points)
{
    FNodePoints.assign(Points.begin(), Points.end());
    // Keeps one handle rectangle per node so that PtInControl's index i always names node i. The
    // rectangles start out empty.
    FCtrRects.assign(FNodePoints.size(), TRect{});
}

// --- input while creating

void TImgSelection::AddNewPoint(int X, int Y)
{
    const TPoint P(X, Y);
    // Consecutive duplicate points are dropped, so a mouse that reports the same pixel twice adds
    // no zero-length edge.
    if (!FPoints.empty() && FPoints.back() == P)
        return;
    FPoints.push_back(P);
}

void TImgSelection::DeleteLastPoint()
{
    // Once a point exists, at least one always remains; on an empty list nothing happens.
    if (FPoints.size() > 1)
        FPoints.pop_back();
}

// --- building the region

TPixelRegion TImgSelection::KindRegion(int Kind, const TRect& Box, std::span<const TPoint> Points,
                                       TPoint Moved) const
{
    const QRect Image = ImageRect();
    switch (Kind) {
    case ka::skRectangle:
        return TPixelRegion::FromRect(ToQRect(Box));
    case ka::skEllipse:
        return ka::PixelsToRegion(ka::EllipsePixels(Box));
    case ka::skPolygonLasso:
    case ka::skLasso:
    case ka::skNodeLasso:
        // All three lasso kinds turn the point path into a polygon region, built with the picture
        // rectangle.
        return TPixelRegion::FromPolygon(Points, Image);
    case ka::skMagicWand:
        return ka::PixelsToRegion(Points);
    case ka::skSingleRow:
        // One pixel high across the full picture width at the last mouse y. With a 640-wide
        // picture at x 0 and Moved.y = 12, this gives QRect(0,12,640,1).
        return TPixelRegion::FromRect(QRect(Image.left(), Moved.y(), Image.width(), 1));
    case ka::skSingleColumn:
        return TPixelRegion::FromRect(QRect(Moved.x(), Image.top(), 1, Image.height()));
    // Any other kind, such as skMoveSelection or skRedact, yields an empty region, so CreateRegion
    // returns false.
    default:
        return {};
    }
}

// Every change to FRegion must end here, so the outline, SRect and centre match the region and the
// change is marked.
void TImgSelection::RegionChanged()
{
    CalcRegionRects(FOutlineScale);
    CalcRect();
    CalcCenterPoint();
    SetDataChanged(true);
}

bool TImgSelection::CreateRegion(bool IsAntialiasing)
{
    FRegion = KindRegion(StyleId(), FRect, FPoints, FPointMoved);
    if (FRegion.Empty())
        return false;
    // For a node lasso, the raw path is reduced to nodes and the region is rebuilt from the nodes
    // alone. A later node drag in AdjustShape then rebuilds exactly this kind of region. If the
    // nodes enclose nothing, the nodes are cleared and FRegion stays empty.
    if (StyleId() == ka::skNodeLasso) {
        SetNodePoints(ka::SimplifyNodes(FRegion, FPoints));
        FRegion = TPixelRegion::FromPolygon(FNodePoints, ImageRect());
        if (FRegion.Empty()) {
            SetNodePoints({});
            return false;
        }
        // Alias points for a node lasso are not computed here; AntiAliasing computes them later
        // from this flag.
        FNodeAntialiasing = IsAntialiasing;
    }
    RegionChanged();
    if (StyleId() != ka::skNodeLasso)
        UpdateAliasPoints(FRegion, TRegionMode::rmUnion, IsAntialiasing);
    return true;
}

bool TImgSelection::CreateRegionFromRects(bool IsAntialiasing, std::span<const QRect> Rects)
{
    TPixelRegion Region = TPixelRegion::FromRects(Rects);
    if (Region.Empty())
        return false;
    FRegion = std::move(Region);
    RegionChanged();
    UpdateAliasPoints(FRegion, TRegionMode::rmUnion, IsAntialiasing);
    return true;
}

void TImgSelection::CombineRegion(bool IsAntialiasing, TRegionMode Mode, const TImgSelection& Other)
{
    // The shape is built from Other's kind and input, but inside this object's ImageRect.
    const TPixelRegion Shape = KindRegion(Other.StyleId(), Other.SRect(), Other.Points(), Other.PointMoved());
    if (Mode == TRegionMode::rmUnion) {
        FRegion = FRegion.United(Shape);
    } else {
        TPixelRegion Rest = FRegion.Subtracted(Shape);
        // Taking everything away is no selection at all: the old one stays.
        if (Rest.Empty())
            return;
        FRegion = std::move(Rest);
    }
    // The added or cut shape is passed, not the result. In difference mode, the corners of the cut
    // are the candidates. FRegion is already updated here, so the filter checks candidates against
    // the new region.
    UpdateAliasPoints(Shape, Mode, IsAntialiasing);
    RegionChanged();
}

bool TImgSelection::CombineRegionAuto(bool IsAntialiasing, bool bAll)
{
    // Cleared first, so selecting the whole picture leaves no alias corners.
    FAliasPoints.clear();
    // Nodes describe the old region only; dragging one would bring it back.
    SetNodePoints({});
    const QRect Image = ImageRect();
    // A region that lies wholly outside the picture would invert to the whole picture anyway, so
    // it is handled as select-all, which also skips alias points.
    if (!bAll && !FRegion.Intersects(Image))
        bAll = true;
    FRegion = bAll ? TPixelRegion::FromRect(Image) : FRegion.Inverted(Image);
    if (FRegion.Empty())
        return false;
    if (!bAll)
        UpdateAliasPoints(FRegion, TRegionMode::rmUnion, IsAntialiasing);
    RegionChanged();
    return true;
}

void TImgSelection::UpdateAliasPoints(const TPixelRegion& R, TRegionMode Mode, bool aa)
{
    // A cut without anti-aliasing adds no corners; it only drops old alias points that the cut
    // removed.
    if (Mode == TRegionMode::rmDifference && !aa) {
        std::erase_if(FAliasPoints, [this](const TPoint& P) { return !FRegion.Contains(P.x(), P.y()); });
        return;
    }
    if (aa) {
        // In difference mode, for a cut corner C = (5,5), each of (4,5), (6,5), (5,4) and (5,6)
        // that lies outside R becomes a candidate.
        for (const TPoint& C : ka::RectCorners(R)) {
            if (Mode == TRegionMode::rmUnion) {
                FAliasPoints.push_back(C);
                continue;
            }
            // The pixels beside a cut corner are the new corners.
            for (const TPoint Step : {TPoint(-1, 0), TPoint(1, 0), TPoint(0, -1), TPoint(0, 1)})
                if (const TPoint N = C + Step; !R.Contains(N.x(), N.y()))
                    FAliasPoints.push_back(N);
        }
    }
    // The final filter keeps only candidates that are inside FRegion and are also rectangle
    // corners of it. The result follows RectCorners order, and a candidate repeated in
    // FAliasPoints counts once.
    std::unordered_set<TPoint, ka::TPointHash> Alias;
    for (const TPoint& P : FAliasPoints)
        if (FRegion.Contains(P.x(), P.y()))
            Alias.insert(P);
    FAliasPoints.clear();
    for (const TPoint& C : ka::RectCorners(FRegion))
        if (Alias.contains(C))
            FAliasPoints.push_back(C);
}

// --- the object operations

bool TImgSelection::PtInControl(int X, int Y)
{
    // Only a node lasso has handles. Each handle test is half-open, and the stored index is
    // 1-based, so -1 from PtInShape means a move of the whole selection.
    if (StyleId() == ka::skNodeLasso)
        for (size_t i = 0; i < FCtrRects.size(); ++i) {
            const TRect& R = FCtrRects[i];
            if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) {
                FCurrentCtrIndex = int(i) + 1;
                FCurrentCursor = TShapeCursor::crHand;
                return true;
            }
        }
    return TImgShape::PtInControl(X, Y);
}

bool TImgSelection::PtInShape(int X, int Y)
{
    if (!FRegion.Contains(X, Y))
        return false;
    FCurrentCtrIndex = -1;
    FCurrentCursor = TShapeCursor::crSizeAll;
    return true;
}

void TImgSelection::Click()
{
    TImgShape::Click();
    // Reset on each press, so each drag decides anew whether to lift the pixels.
    FCopiedOnMoving = false;
    // Records the node's position at the press. AdjustShape adds the total drag offset to this
    // position instead of adding up step after step.
    if (FCurrentCtrIndex >= 1 && FCurrentCtrIndex <= int(FNodePoints.size()))
        FNodeDragStart = FNodePoints[size_t(FCurrentCtrIndex - 1)];
}

void TImgSelection::AdjustShape(int X1, int Y1, int X2, int Y2)
{
    const int Node = FCurrentCtrIndex - 1;
    if (Node < 0 || Node >= int(FNodePoints.size()))
        return;
    const TPoint Before = FNodePoints[size_t(Node)];
    // For example, a node starting at (10,10) with the press at (100,100) and the mouse at
    // (104,97) moves to (14,7).
    FNodePoints[size_t(Node)] = FNodeDragStart + TPoint(X2 - X1, Y2 - Y1);
    TPixelRegion Region = TPixelRegion::FromPolygon(FNodePoints, ImageRect());
    // A node dragged so that the nodes enclose nothing stays where it was.
    if (Region.Empty()) {
        FNodePoints[size_t(Node)] = Before;
        return;
    }
    FRegion = std::move(Region);
    RegionChanged();
}

void TImgSelection::MoveShapeOver(int /*DX*/, int /*DY*/) {}

void TImgSelection::OffsetShape(int DX, int DY)
{
    TImgShape::OffsetShape(DX, DY);
    FRegion.Translate(DX, DY);
    const TPoint Step(DX, DY);
    for (TPoint& P : FAliasPoints)
        P += Step;
    for (TPoint& P : FNodePoints)
        P += Step;
    // Outline segments are in view scale, so they are shifted by the scaled step without
    // rebuilding the outline. For example, DX = 3 at scale 2 moves them by 6.
    const TPoint ViewStep(ka::RoundToInt(DX * double(FOutlineScale)), ka::RoundToInt(DY * double(FOutlineScale)));
    for (auto* Segments : {&FOutline.Horz, &FOutline.Vert})
        for (TOutlineSegment& S : *Segments) {
            S.Start += ViewStep;
            S.End += ViewStep;
        }
    SetDataChanged(true);
}

void TImgSelection::CalcControlPoints()
{
    // The selection has no box handles, so its handle rectangle is kept empty.
    FCtrRect = {};
}

void TImgSelection::CalcRect()
{
    const QRect R = RegionRect();
    // Converts back to exclusive Right and Bottom, the reverse of ToQRect.
    FRect = {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
}

// --- the property row

void TImgSelection::ReadKindColumns(const TRow& Row)
{
    // A damaged or unreadable text cell parses to nothing, and the current value is kept instead.
    if (const auto Rects = ka::ParseRegionString(ka::ReadTextCell(Row, RegionColumn)))
        FRegion = TPixelRegion::FromRects(*Rects);
    if (const auto Alias = ka::ParsePointList(ka::ReadTextCell(Row, AliasPointsColumn)))
        FAliasPoints = *Alias;
    if (const auto Nodes = ka::ParsePointList(ka::ReadTextCell(Row, NodesColumn)))
        SetNodePoints(*Nodes);
    FNodeAntialiasing = ka::ReadBoolCell(Row, NodeAntialiasingColumn, FNodeAntialiasing);
    // A missing cell gives 0 (no feather); any stored value is clamped to the valid range.
    SetFeatherAmount(ka::ReadClampedCell(Row, FeatherColumn, 0, 0, MaxFeather));
    // The offsets of a feathered cut reach three radii at most.
    FSelBitmapOX = ka::ReadClampedCell(Row, SelBitmapOXColumn, 0, 0, 3 * MaxFeather);
    FSelBitmapOY = ka::ReadClampedCell(Row, SelBitmapOYColumn, 0, 0, 3 * MaxFeather);
    // Runs once after all cells are read, so the outline and rectangle follow the loaded region.
    RegionChanged();
}

void TImgSelection::WriteKindColumns(TRow& Row) const
{
    // Writes to the same columns that ReadKindColumns reads, so a row survives a save and load
    // cycle.
    Row.Items(RegionColumn).SetText(GetRegionString());
    Row.Items(AliasPointsColumn).SetText(ka::PointListString(FAliasPoints));
    Row.Items(NodesColumn).SetText(ka::PointListString(FNodePoints));
    Row.Items(NodeAntialiasingColumn).SetAsBool(FNodeAntialiasing);
    Row.Items(FeatherColumn).SetValue(FFeatherAmount);
    Row.Items(SelBitmapOXColumn).SetValue(FSelBitmapOX);
    Row.Items(SelBitmapOYColumn).SetValue(FSelBitmapOY);
}
