#pragma once
// TImgFreeShape (shFreeShape): a path of cubic Bezier segments drawn with a
// pen tool. Each click places a node, dragging before the release pulls
// out the node's tangent on both sides, a click on the first node closes
// the path. The finished path is edited in one of three control modes:
//   1  the box handles of the base move, resize and rotate the whole path,
//      which follows the box through fractions kept per point;
//   2  nodes and their tangents are selected and dragged, inserted,
//      deleted, made smooth or sharp; a closed path can be broken open;
//   4  the side handles shear the path about the box's centre lines.
//
// The path is its segment table BeDT: segment i runs from node i to node
// i + 1, so an open path of n nodes has n - 1 segments and a closed one n.
// Point indexes name nodes: 2i is the start node of segment i, 2i + 1 its
// end node (used for the final node of an open path only).
//
// Property row: 42 = the stored form (FreeShapePath.h).

#include "objects/FreeShapePath.h"
#include "objects/ImgShape.h"

#include <array>
#include <vector>

class TImgFreeShape : public TImgShape {
public:
    // Samples of all segments together stay within this many points, so
    // that a huge path from a damaged file cannot take unbounded memory.
    static constexpr int MaxSampleTotal = 1 << 22;
    // Half the side of a node's or tangent's hit square, in view pixels.
    static constexpr int HandleRadius = 3;

    TImgFreeShape(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);

    void Draw(TBitmap32* ToBitmap) override;
    void DrawControlPoint(QPainter& Overlay) override;
    bool PtInControl(int X, int Y) override;
    bool PtInShape(int X, int Y) override;
    void Click() override;
    void AdjustShape(int X1, int Y1, int X2, int Y2) override;
    void OffsetShape(int DX, int DY) override;
    void CalcPoints(bool IsForceCalc) override;
    void CalcPointsRatio() override;
    void CalcControlPoints() override;
    void CalcRect() override;
    void UnSelect() override;

    // --- drawing with the pen

    // Places the next node (the first node when FinalPointAdding is set).
    void AddNewPoint(int X, int Y);
    // Drags the tangent of the node placed last; the incoming tangent
    // mirrors it through the node.
    void SetControlPoint(int X, int Y);
    // Ends the drawing: drops the unfinished last segment and closes the
    // path when the last click was on the first node.
    void CreateOver();
    // Joins Other (drawn from this shape's first or last node) to this shape.
    void AppendShape(const TImgFreeShape& Other);

    // --- node editing

    void CloseShape();
    // Opens a closed path at the selected node, leaving a 2-pixel gap there.
    void BreakNode();
    bool SetCommonTangent(bool Value);
    bool HideTangent();
    void DeleteSelectPoints();
    // Finds the path point nearest (X, Y) (picture coordinates), where
    // AddNodePoint would insert a node.
    bool PtInPath(int X, int Y);
    void AddNodePoint();
    bool PtInFirstPoint(TPoint P) const;
    bool PtInLastPoint(TPoint P) const;
    // Bakes Angle into the points (the caller then sets Angle to 0).
    void RotateToCurrent();

    // --- the stored form

    QString GetPoints() const;
    // A damaged or hostile form gives an empty path or safe values.
    void SetPoints(const QString& S);

    // --- properties

    const std::vector<TBezierSegment>& BeDT() const { return FBeDT; }
    void SetBeDT(std::vector<TBezierSegment> Value);
    int BezierCount() const { return int(FBeDT.size()); }
    bool Closed() const { return FClosed; }
    void SetClosed(bool Value) { FClosed = Value; }
    int SelectPointIndex() const { return FSelectPointIndex; }
    // Selects the point: with Ctrl held it joins the selection, else it
    // becomes the only one; a negative index clears the selection.
    void SetSelectPointIndex(int Value);
    int SelectPointCount() const;
    int CurrentCtrTangIndex() const { return FCurrentCtrTangIndex; }

    bool FinalPointAdding() const { return FFinalPointAdding; }
    void SetFinalPointAdding(bool Value) { FFinalPointAdding = Value; }
    bool TerminateCreate() const { return FTerminateCreate; }
    void SetTerminateCreate(bool Value) { FTerminateCreate = Value; }
    void SetAppending(bool Value) { FAppending = Value; }
    bool AppendFromStartPoint() const { return FAppendFromStartPoint; }
    void SetAppendFromStartPoint(bool Value) { FAppendFromStartPoint = Value; }
    bool AppendFromEndPoint() const { return FAppendFromEndPoint; }
    void SetAppendFromEndPoint(bool Value) { FAppendFromEndPoint = Value; }
    void SetPointMoved(TPoint Value) { FPointMoved = Value; }
    // While drawing: the button that placed the last node is still down.
    void SetButtonDown(bool Value) { FButtonDown = Value; }
    bool PointAdding() const { return FPointAdding; }
    void SetPointAdding(bool Value) { FPointAdding = Value; }
    TPoint PointAdded() const { return FPointAdded; }
    int PointAddToBeIndex() const { return FPointAddToBeIndex; }

    // The samples of every segment, brought up to date with the points.
    const std::vector<TPoint>& CalcBezierPoints();

protected:
    void ReadKindColumns(const TRow& Row) override;
    void WriteKindColumns(TRow& Row) const override;
    QRect PaintedRect() const override;

private:
    // In the transform and skew modes the base's box handles serve.
    bool BoxHandlesServe() const;
    // The row before Index along the path (the last row before row 0).
    int PreviousRow(int Index) const;
    bool HasPreviousRow(int Index) const { return Index > 0 || FClosed; }
    QPainterPath FinishedPath() const;
    QPainterPath DrawingPath() const;
    void ClearPointSelection();
    void PathChanged();
    // The node a point index names, in picture coordinates.
    TPoint NodeOf(int PointIndex) const;
    // Tangent drags and skew (control modes 2 and 4).
    void DragNodes(int DX, int DY);
    void DragTangent(TPoint Target);
    void Skew(int DX, int DY);
    void DrawTangentHandles(QPainter& Overlay) const;
    void DrawNodeHandles(QPainter& Overlay) const;

    std::vector<TBezierSegment> FBeDT;
    std::vector<TBezierSegment> FBeDT_B;
    bool FClosed = false;
    int FBeIndex = -1;
    TPoint FLastPoint;
    int FSelectPointIndex = -2;
    int FCurrentCtrTangIndex = -1;
    std::array<TPoint, 4> FCtrTangPoints{};
    std::array<TRect, 4> FCtrTangRects{};
    // The start and end node of every row in view coordinates, and their
    // hit rectangles (empty: no handle).
    std::vector<TPoint> FNodePoints;
    std::vector<TRect> FNodeRects;
    bool FFinalPointAdding = false;
    bool FTerminateCreate = false;
    bool FAppendFromStartPoint = false;
    bool FAppendFromEndPoint = false;
    bool FAppending = false;
    bool FButtonDown = false;
    TPoint FPointMoved;
    bool FPointAdding = false;
    TPoint FPointAdded;
    int FPointAddToBeIndex = -1;
    float FT = 0;
    std::vector<std::vector<TPoint>> FPathPoints;
    std::vector<std::vector<float>> FPathTs;
    std::vector<TPoint> FPathAllPoints;
    // The segments the samples were taken from.
    std::vector<std::array<TPoint, 4>> FPathSource;
};
