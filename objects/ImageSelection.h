#pragma once
// TImgSelection (shSelection): the region selection, a set of pixels of the
// working picture that later operations act on. It is built from a
// dragged rectangle or ellipse, a lasso, a node lasso, the magic wand's
// pixels, or one row or column of the picture; shapes may be added to it
// or taken away, and it may be inverted. Its outline is drawn as marching
// ants. Its pixels may be cut out with smoothed or feathered edges and
// float with it (SelBitmap) until they are put down again.
//
// The object never touches the document's pixels itself: the document
// hands it the picture to cut from and writes the results back
// (document/SelectionEditing.cpp). Picture coordinates throughout, view
// coordinates where said.
//
// Property row: 40 region (RegionString), 41 alias points, 42 nodes (both
// "x.y" pairs joined by "."), 43 node anti-aliasing, 44 feather amount,
// 45, 46 SelBitmapOX, SelBitmapOY.

#include "objects/ImgShape.h"

#include "raster/PixelRegion.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// How the selection is built: the object's StyleId. Tool-button tags and
// stored in rows.
namespace ka {
constexpr int skRectangle = 0;
constexpr int skEllipse = 1;
constexpr int skPolygonLasso = 2;
constexpr int skLasso = 3;
constexpr int skNodeLasso = 4;
constexpr int skMagicWand = 5;
constexpr int skMoveSelection = 7; // a tool, never a selection's kind
constexpr int skSingleRow = 9;
constexpr int skSingleColumn = 10;
constexpr int skRedact = 11; // a tool: the dragged rectangle is redacted at once
} // namespace ka

// How a shape goes into an existing selection.
enum class TRegionMode { rmUnion, rmDifference };

// One outline segment, both ends inclusive.
struct TOutlineSegment {
    QPoint Start;
    QPoint End;

    friend bool operator==(const TOutlineSegment&, const TOutlineSegment&) = default;
};

struct TRegionOutline {
    std::vector<TOutlineSegment> Horz;
    std::vector<TOutlineSegment> Vert;
};

namespace ka {

// The pixels of the ellipse inscribed in R, row by row, left to right.
std::vector<TPoint> EllipsePixels(const TRect& R);
// Pixels as a region; runs along a row are merged before any union.
TPixelRegion PixelsToRegion(std::span<const TPoint> Points);
// A node lasso's path reduced to editable nodes: the points outside the
// region and the region's own corners, thinned where they crowd.
std::vector<TPoint> SimplifyNodes(const TPixelRegion& Region, std::span<const TPoint> Points);
// The corner pixels of every rectangle of R, band by band.
std::vector<TPoint> RectCorners(const TPixelRegion& R);
// The outline of a region (already in view scale): horizontal and vertical
// segments along every edge between selected and unselected pixels.
TRegionOutline OutlineSegments(const TPixelRegion& Region);

// The rectangles joined by ".": Left.Top.Right.Bottom of each, band order.
QString RegionString(const TPixelRegion& Region);
// The rectangles of a region string; nothing when it is damaged: a count
// not a multiple of four or above MaxRegionStringRects, a number that is
// none, a side beyond +-TPixelRegion::MaxCoordinate or a rectangle whose
// right or bottom lies before its left or top.
std::optional<std::vector<QRect>> ParseRegionString(const QString& S);
constexpr int MaxRegionStringRects = 1 << 22;

// "x.y" pairs joined by "."; reading drops a damaged list entirely.
QString PointListString(std::span<const TPoint> Points);
std::optional<std::vector<TPoint>> ParsePointList(const QString& S);

struct TPointHash {
    size_t operator()(const TPoint& P) const { return std::hash<qint64>()((qint64(P.x()) << 32) ^ quint32(P.y())); }
};

} // namespace ka

class TImgSelection : public TImgShape {
public:
    // Phases of the marching ants: the pattern moves one row per tick.
    static constexpr int AntPhaseCount = 8;
    static constexpr int AntTickMs = 100;

    TImgSelection(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);
    ~TImgSelection() override;

    // --- the object operations

    // The floating pixels, if any, at RegionRect's top-left less the offsets.
    void Draw(TBitmap32* ToBitmap) override;
    // The preview while creating; afterwards the node handles and the ants.
    void DrawControlPoint(QPainter& Overlay) override;
    // Node lasso: a node's handle becomes current (1-based).
    bool PtInControl(int X, int Y) override;
    // Inside the region.
    bool PtInShape(int X, int Y) override;
    void Click() override;
    // Drags the current node; the region follows the nodes.
    void AdjustShape(int X1, int Y1, int X2, int Y2) override;
    void MoveShapeOver(int DX, int DY) override;
    // Moves the region, alias points, nodes and outline.
    void OffsetShape(int DX, int DY) override;
    // The selection has no box handles.
    void CalcControlPoints() override;
    // SRect := RegionRect.
    void CalcRect() override;

    // --- input while creating

    // Appends a point unless it equals the last one.
    void AddNewPoint(int X, int Y);
    // Removes the last point, never the first.
    void DeleteLastPoint();
    const std::vector<TPoint>& Points() const { return FPoints; }
    // The last mouse position while creating; X = NoAnchor when none yet.
    TPoint PointMoved() const { return FPointMoved; }
    void SetPointMoved(TPoint Value) { FPointMoved = Value; }

    // --- building the region

    // From the input of the selection's kind; false (and no region) when
    // it gives no pixels.
    bool CreateRegion(bool IsAntialiasing);
    // The union of the rectangles; false when empty.
    bool CreateRegionFromRects(bool IsAntialiasing, std::span<const QRect> Rects);
    // Adds or takes away the shape that Other's kind and input describe.
    // Taking away everything leaves the selection as it was. Floating
    // pixels must be put down before (the document does).
    void CombineRegion(bool IsAntialiasing, TRegionMode Mode, const TImgSelection& Other);
    // The whole picture (bAll) or the picture less the region; false when
    // nothing is left, and the document then removes the selection.
    bool CombineRegionAuto(bool IsAntialiasing, bool bAll);

    const TPixelRegion& RegionHandle() const { return FRegion; }
    QRect RegionRect() const { return FRegion.Bounds(); }
    // The picture's rectangle: the host's composition, else the own bitmap.
    QRect ImageRect() const;
    QString GetRegionString() const { return ka::RegionString(FRegion); }

    // --- outline and ants

    // The outline segments at view Scale (without the view offset).
    void CalcRegionRects(float Scale);
    const TRegionOutline& Outline() const { return FOutline; }
    float OutlineScale() const { return FOutlineScale; }
    int AntPhase() const { return FAntPhase; }
    // Once the outline has been drawn, the ants want ticks.
    bool AntsRunning() const { return FAntsRunning; }
    // One tick: the next phase. The view rectangle of the outline, which is
    // all that needs repainting, or an empty one when there is none.
    QRect AntTick();
    QRect OutlineViewRect() const;

    // --- the pixels

    // Fills the hole and content bitmaps from the part of Src around the
    // region (grown by 3 x feather, or by 1) and returns that part.
    QRect MakeBitmapOfSelection(const TBitmap32& Src);
    // Smooths the cut edges of the hole and content bitmaps, which lie at
    // (DX, DY) of the picture.
    void AntiAliasing(int DX, int DY);
    // The selected pixels of Src, cut with the edge treatment; the region
    // is first limited to the picture. Null when it lies outside; DestRect
    // is then empty.
    std::unique_ptr<TBitmap32> GetSelectionBitmap(const TBitmap32& Src, QRect& DestRect);
    // Src cut by the region (see the definition).
    TBitmap32 RegionToBitmap(const TBitmap32& Src, bool UseSrcSize, bool IsClearOutRegion, QPoint& OriginPoint) const;
    // Each pixel of Src whose picture position (SrcOrigin + its position)
    // lies in the region is copied into Dest, alpha included.
    void SrcInRegionAssignToDest(const TBitmap32& Src, TBitmap32& Dest, QPoint SrcOrigin) const;

    TBitmap32* SelBitmap() const { return FSelBitmap.get(); }
    void SetSelBitmap(std::unique_ptr<TBitmap32> Value) { FSelBitmap = std::move(Value); }
    int SelBitmapOX() const { return FSelBitmapOX; }
    int SelBitmapOY() const { return FSelBitmapOY; }
    // The source area with the selected pixels made transparent (hole),
    // and with the unselected ones made transparent (content).
    const TBitmap32& TempBmpZ() const { return FTempBmpZ; }
    const TBitmap32& TempBmpF() const { return FTempBmpF; }

    bool UseMoveSelection() const { return FUseMoveSelection; }
    void SetUseMoveSelection(bool Value) { FUseMoveSelection = Value; }
    // The pixels were lifted during the current drag.
    bool CopiedOnMoving() const { return FCopiedOnMoving; }
    void SetCopiedOnMoving(bool Value) { FCopiedOnMoving = Value; }
    // The floating pixels changed since the last undo step.
    bool BitmapChanged() const { return FBitmapChanged; }
    void SetBitmapChanged(bool Value) { FBitmapChanged = Value; }
    // Feather radius in pixels, 0 .. MaxFeather; 0 is none.
    static constexpr int MaxFeather = 200;
    int FeatherAmount() const { return FFeatherAmount; }
    void SetFeatherAmount(int Value);

    const std::vector<TPoint>& AliasPoints() const { return FAliasPoints; }
    void SetAliasPoints(std::span<const TPoint> Points) { FAliasPoints.assign(Points.begin(), Points.end()); }
    const std::vector<TPoint>& NodePoints() const { return FNodePoints; }
    void SetNodePoints(std::span<const TPoint> Points);
    bool NodeAntialiasing() const { return FNodeAntialiasing; }
    const std::vector<TRect>& NodeRects() const { return FCtrRects; }

protected:
    void ReadKindColumns(const TRow& Row) override;
    void WriteKindColumns(TRow& Row) const override;

private:
    // The region a kind's input describes (empty when none).
    TPixelRegion KindRegion(int Kind, const TRect& Box, std::span<const TPoint> Points, TPoint Moved) const;
    // The region changed: outline, rectangle and the undo mark follow.
    void RegionChanged();
    // The alias corners after R was added (or taken away) with aa.
    void UpdateAliasPoints(const TPixelRegion& R, TRegionMode Mode, bool aa);
    void DrawPreview(QPainter& Overlay) const;
    void DrawNodes(QPainter& Overlay);
    void DrawAnts(QPainter& Overlay) const;
    // Hole and content bitmaps for a feathered selection.
    void FeatherBitmaps(const QRect& DestRect);

    std::vector<TPoint> FAliasPoints;
    std::vector<TRect> FCtrRects;
    std::vector<TPoint> FPoints;
    std::vector<TPoint> FNodePoints;
    bool FNodeAntialiasing = false;
    TPoint FPointMoved{NoAnchor, NoAnchor};
    TPoint FNodeDragStart;
    TPixelRegion FRegion;
    std::unique_ptr<TBitmap32> FSelBitmap;
    int FSelBitmapOX = 0;
    int FSelBitmapOY = 0;
    TBitmap32 FTempBmpZ;
    TBitmap32 FTempBmpF;
    int FAntPhase = 0;
    bool FAntsRunning = false;
    bool FUseMoveSelection = false;
    bool FCopiedOnMoving = false;
    bool FBitmapChanged = false;
    TRegionOutline FOutline;
    float FOutlineScale = 1;
    int FFeatherAmount = 0;
};
