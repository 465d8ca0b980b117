// The objects of TImageDraw: made from and written to their rows of DT,
// created by a drag, deleted, found by id or name, and restyled by one
// property at a time.

#include "document/ImageDraw.h"

#include "document/PointObjects.h"

#include "objects/CropRatio.h"
#include "objects/ImageLine.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeFactory.h"
#include "objects/ShapeRows.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <unordered_set>

namespace {

// Cells of an object's row: cell 0 holds its id, cell 1 its kind and cell 2 its name. Cell 1 of
// the property row keeps the next id to hand out.
constexpr int IdColumn = 0;
constexpr int ShapeTypeColumn = 1;
constexpr int NameColumn = 2;
constexpr int NextShapeIdCell = 1;
// Ids stay far below overflow however damaged the next-id cell is.
constexpr int MaxShapeId = std::numeric_limits<int>::max() / 2;

// Kinds whose bounds follow their points: they recompute SRect when done.
bool BoundsFollowPoints(TShapeType Type)
{
    switch (Type) {
    case TShapeType::shArrow:
    case TShapeType::shLines:
    case TShapeType::shLine:
    case TShapeType::shPolygon:
    case TShapeType::shSelection:
    case TShapeType::shFreeShape:
        return true;
    default:
        return false;
    }
}

// The points of a line dragged from (X1, Y1) to (X2, Y2): the start and
// the end follow the drag; with Shift the end stays on the longer axis
// (equal lengths count as vertical). The inner points are laid out later.
std::array<TPoint, 4> LineDragPoints(std::array<TPoint, 4> Points, int X1, int Y1, int X2, int Y2, bool Shift)
{
    // A drag from (0,0) to (5,2) is not steep, so with Shift the end lands on (5,0). A drag from
    // (0,0) to (2,5) is steep, so it lands on (0,5).
    const bool Steep = std::abs(Y2 - Y1) >= std::abs(X2 - X1);
    Points[0] = {X1, Y1};
    if (Shift)
        Points[3] = Steep ? TPoint(X1, Y2) : TPoint(X2, Y1);
    else
        Points[3] = {X2, Y2};
    // Points 1 and 2 come back exactly as they were passed in.
    return Points;
}

} // namespace

TImgShape* TImageDraw::ShapeAt(int Index) const
{
    // This can be null for a row with no object hung on it, such as a row whose kind could not be
    // made. Callers check for that.
    return ka::ShapeOf(*FDT.Items(Index));
}

TImgShape* TImageDraw::Shape() const
{
    // The current object is kept by id rather than by index, so adding or removing rows before it
    // does not make it point at another object. An id that is no longer found gives null.
    const int Index = IndexOfShapeId(FShapeId);
    return Index >= 0 ? ShapeAt(Index) : nullptr;
}

int TImageDraw::IndexOfShapeId(int AShapeId) const
{
    // Negative ids mean no object; -1 is what SetCurrentShapeId and GetShapeIdByName use for none.
    // The search goes through the rows in order.
    if (AShapeId < 0)
        return -1;
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (const TImgShape* S = ShapeAt(i); S && S->Id() == AShapeId)
            return i;
    return -1;
}

void TImageDraw::SetCurrentShapeId(int AShapeId)
{
    const int Index = IndexOfShapeId(AShapeId);
    // An id with no object falls back to -1 and shNone, so right after this call FShapeId never
    // names a missing object. ShapeAt is not null here, because IndexOfShapeId only matches rows
    // that have an object.
    FShapeId = Index >= 0 ? AShapeId : -1;
    FObjectType = Index >= 0 ? ShapeAt(Index)->ShapeType() : TShapeType::shNone;
}

int TImageDraw::NextShapeId() const
{
    // This starts from the stored next-id cell, clamped to 0..MaxShapeId, then rises past every id
    // in use. A row with an object counts by the object's id, and a row without one counts by its
    // id cell. For example, a stored 5 with ids 2 and 9 in use gives 10.
    int Next = ka::ReadClampedCell(*FDT.PropertyRow(), NextShapeIdCell, 0, 0, MaxShapeId);
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        const TRow& Row = *FDT.Items(i);
        const TImgShape* S = ka::ShapeOf(Row);
        const int Id = S ? S->Id() : ka::ReadChoiceCell(Row, IdColumn, -1, 0, MaxShapeId);
        Next = std::max(Next, Id + 1);
    }
    // The cap keeps the Id + 1 that TakeNextShapeId writes back within int.
    return std::min(Next, MaxShapeId);
}

int TImageDraw::TakeNextShapeId()
{
    const int Id = NextShapeId();
    // Storing Id + 1 reserves the id before any row carries it, so two takes in a row give
    // different ids.
    FDT.Props(NextShapeIdCell).SetValue(Id + 1);
    return Id;
}

bool TImageDraw::LastRowIsOfType(TShapeType Type) const
{
    // Only the last row is looked at, because a crop frame or region selection is kept there. The
    // row's stored kind is read rather than its object, and an empty table has neither.
    return FDT.ItemCount() > 0 && ka::StoredShapeType(*FDT.Items(FDT.ItemCount() - 1)) == Type;
}

bool TImageDraw::CropExists() const
{
    return LastRowIsOfType(TShapeType::shCrop);
}

bool TImageDraw::SelectionExists() const
{
    return LastRowIsOfType(TShapeType::shSelection);
}

int TImageDraw::ShapeCount() const
{
    // This counts what the user sees as objects: hidden ones and the crop or selection frame are
    // left out.
    int Count = 0;
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (const TImgShape* S = ShapeAt(i); S && !S->Hided() && !ka::IsFrameKind(S->ShapeType()))
            ++Count;
    return Count;
}

int TImageDraw::ShapeEditableCount() const
{
    int Count = 0;
    // This is the same as ShapeCount, but also leaves out fixed objects.
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (const TImgShape* S = ShapeAt(i); S && !S->Hided() && !S->Fixed() && !ka::IsFrameKind(S->ShapeType()))
            ++Count;
    return Count;
}

int TImageDraw::ShapeSelectedCount() const
{
    // RowsToShapes selects frame kinds when it makes them, so an existing frame is taken off the
    // selected count. The max keeps the result from going below 0.
    const int Frame = CropExists() || SelectionExists() ? 1 : 0;
    return std::max(0, ObjectSelectedCount() - Frame);
}

// --- rows and objects

void TImageDraw::RowsToShapes(int Index)
{
    // An index of -1 rebuilds every row, any other index rebuilds that row alone, and an index out
    // of range does nothing.
    if (Index < -1 || Index >= FDT.ItemCount())
        return;
    const int First = Index == -1 ? 0 : Index;
    const int Last = Index == -1 ? FDT.ItemCount() - 1 : Index;
    if (Index == -1) {
        // Every object is made anew: none of the old ones stays selected,
        // and the new selection is reported even when it has the same ids
        // (which also makes the lone selected object current again).
        for (int i = 0; i < FDT.ItemCount(); ++i)
            ka::HangShape(*FDT.Items(i), nullptr);
        FSelectedIds.Clear();
        FReportedSelectedIds.reset();
    } else if (TImgShape* Old = ShapeAt(Index)) {
        // The old object is unselected and unhung before UsedIds is gathered. Its id is therefore
        // not counted as taken, and the rebuilt object can keep it.
        Old->UnSelect();
        ka::HangShape(*FDT.Items(Index), nullptr);
    }

    // These are the ids of objects still hanging. A row whose id cell is missing, negative or
    // already taken gets a fresh id written back, so two rows that share an id after loading or
    // pasting end up with different ones.
    std::unordered_set<int> UsedIds;
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (const TImgShape* S = ShapeAt(i))
            UsedIds.insert(S->Id());

    for (int i = First; i <= Last; ++i) {
        TRow& Row = *FDT.Items(i);
        const std::optional<TShapeType> Type = ka::StoredShapeType(Row);
        // A row without a readable kind stays without an object.
        if (!Type)
            continue;
        int Id = ka::ReadChoiceCell(Row, IdColumn, -1, 0, MaxShapeId);
        if (Id < 0 || UsedIds.contains(Id)) {
            Id = TakeNextShapeId();
            Row.Items(IdColumn).SetValue(Id);
        }
        std::shared_ptr<TImgShape> Shape = ka::CreateShapeOfType(*Type, this, Id);
        // A kind that gives no object leaves the row bare, and its id is not marked as used.
        if (!Shape)
            continue;
        UsedIds.insert(Id);
        Shape->SetShapeType(*Type);
        // Loading stays on while the row is read and the points are prepared. Then both loading
        // and creating are cleared, so the object behaves as a finished one.
        Shape->SetLoading(true);
        Shape->ReadRow(Row);
        ka::PreparePointObject(*Shape, FPencilEditable, FPencilDebounce);
        if (ka::IsFrameKind(*Type))
            Shape->Select();
        if (*Type == TShapeType::shCrop)
            PrepareCropFrame(*Shape);
        // Line kinds and free shapes take their box from the points they have just read.
        if (ka::IsLineKind(*Type) || *Type == TShapeType::shFreeShape)
            Shape->CalcRect();
        Shape->SetLoading(false);
        Shape->SetCreating(false);
        ka::HangShape(Row, std::move(Shape));
    }
    // This runs again with the same id, so a current object whose row was rebuilt is found again,
    // or the current id is cleared if it is gone.
    SetCurrentShapeId(FShapeId);
}

void TImageDraw::ShapesToRows()
{
    // This writes each object's live state back into its row. Code that reads rows, such as
    // copying objects or properties, calls this first so that the rows are current.
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (const TImgShape* S = ShapeAt(i))
            S->WriteRow(*FDT.Items(i));
}

// --- creating

void TImageDraw::CreateShape(TShapeType AType)
{
    // The id is only stored as used once an object of this kind has been made, so a kind that
    // fails leaves the next-id cell alone.
    const int Id = NextShapeId();
    std::shared_ptr<TImgShape> NewShape = ka::CreateShapeOfType(AType, this, Id);
    if (!NewShape)
        return;
    FDT.Props(NextShapeIdCell).SetValue(Id + 1);
    NewShape->SetShapeType(AType);

    TRow& Row = *FDT.AddItem(std::make_unique<TRow>());
    // The default cells come from the row of FPropDT at the kind's index, when that table has one.
    if (FPropDT && int(AType) < FPropDT->ItemCount())
        Row.AppendFrom(*FPropDT->Items(int(AType)));
    // A damaged default row still gives every column an object reads.
    ka::EnsureCellCount(Row, TImgShape::ShortRowCellCount);
    // The id and kind are written after the defaults, so the copied default row cannot override
    // them.
    Row.Items(IdColumn).SetValue(Id);
    Row.Items(ShapeTypeColumn).SetValue(int(AType));

    NewShape->ReadRow(Row);
    NewShape->ApplyEffectPresets(FShadowDT, FReflectDT, FObjGradientDT);
    ka::PreparePointObject(*NewShape, FPencilEditable, FPencilDebounce);
    // These kinds get fresh points, while other kinds keep the points ReadRow gave them.
    if (AType == TShapeType::shRectangle || AType == TShapeType::shEllipse || AType == TShapeType::shText ||
        AType == TShapeType::shCallout)
        NewShape->InitPoints(false);
    if (AType == TShapeType::shCrop)
        PrepareCropFrame(*NewShape);
    // The object's state goes back into the row before it is hung, so the row and the object agree
    // from the start.
    NewShape->WriteRow(Row);
    ka::HangShape(Row, std::move(NewShape));

    SetCurrentShapeId(Id);
    // While this is set, DrawShape sizes this new object, until CreateShapeOver clears it.
    FShapeCreating = true;
}

void TImageDraw::DrawShape(int X1, int Y1, int X2, int Y2)
{
    TImgShape* Current = Shape();
    if (!Current)
        return;
    // While creating, a kind that FollowCreatingMove handles takes the moving point; otherwise the
    // drag spans a box. When not creating, a grabbed handle reshapes or rotates the object, and
    // with no handle only Draw runs.
    if (FShapeCreating && ka::FollowCreatingMove(*Current, X2, Y2, FPressSht)) {
        Current->SetChanged2(true);
    } else if (FShapeCreating) {
        if (Current->ShapeType() == TShapeType::shCrop)
            Y2 = ka::CropDragEndRow(X1, Y1, X2, Y2, FCropFixedRate);
        // Right and bottom lie one past the farthest pixel. For example, a drag from (5,5) to
        // (2,8) gives {2,5,6,9}, a box 4 by 4.
        TRect R{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2) + 1, std::max(Y1, Y2) + 1};
        const TShapeType Type = Current->ShapeType();
        const bool Box = Type == TShapeType::shRectangle || Type == TShapeType::shEllipse;
        if (Box && FPressSht) {
            // A square with the longer side.
            const int W = R.Right - R.Left;
            const int H = R.Bottom - R.Top;
            if (H < W)
                R.Bottom = R.Top + W;
            else
                R.Right = R.Left + H;
        }
        Current->SetSRect(R);
        if (auto* Line = dynamic_cast<TImgLine*>(Current))
            Line->SetPoints(LineDragPoints(Line->Points(), X1, Y1, X2, Y2, FPressSht));
        Current->CalcCenterPoint();
        Current->CalcPoints(false);
        Current->SetChanged2(true);
    } else if (const int Handle = Current->CurrentCtrIndex(); Handle >= 0) {
        // Handle 0 rotates only on objects with box handles; on other objects it adjusts like any
        // other handle.
        if (Handle == 0 && (Current->ControlMode() & ka::cmBoxHandles)) {
            Current->RotateTo(X2, Y2);
        } else {
            Current->AdjustShape(X1, Y1, X2, Y2);
            Current->CalcCenterPoint();
            Current->CalcPoints(false);
            Current->SetChanged2(true);
        }
        // Adjusting stays on until AdjustShapeOver.
        Current->SetAdjusting(true);
        SetChanged(true);
    }
    Draw();
    if (OnShapeModified)
        OnShapeModified(this);
}

void TImageDraw::CreateShapeOver(bool bInvalid)
{
    if (bInvalid) {
        // The free-shape test runs before the delete, which clears the current id that it looks up
        // by.
        const bool FreeShape = CurrentFreeShape() != nullptr;
        DeleteShapeById(FShapeId);
        if (FreeShape)
            FreeShapeClearAppendState();
        SetModified(false);
        if (OnShapeModified)
            OnShapeModified(this);
    } else if (TImgShape* Current = Shape()) {
        if (TImgFreeShape* Free = CurrentFreeShape())
            Current = FinishFreeShape(*Free);
        ka::FinishPointObject(*Current);
        if (BoundsFollowPoints(Current->ShapeType())) {
            Current->CalcRect();
            Current->CalcCenterPoint();
            Current->CalcPointsRatio();
        }
        Current->SetCreating(false);
        // Pencil strokes stay unselected so that the next stroke can follow.
        if (Current->ShapeType() != TShapeType::shLines)
            Current->Select();
        SetChanged(true);
        ShapeSelectStateChanged(false);
    }
    // Creation ends either way, so the next drags adjust the object instead of creating one.
    FShapeCreating = false;
}

void TImageDraw::AdjustShapeOver()
{
    TImgShape* Current = Shape();
    if (!Current)
        return;
    if (BoundsFollowPoints(Current->ShapeType())) {
        Current->CalcRect();
        Current->CalcCenterPoint();
        // A free shape's points follow its new box from here on.
        if (Current->ShapeType() == TShapeType::shFreeShape)
            Current->CalcPointsRatio();
    }
    // This ends the adjusting that DrawShape turned on.
    Current->SetAdjusting(false);
}

// --- deleting and finding

void TImageDraw::RemoveShapeRow(int Index)
{
    // The object is unselected before its row goes. If it was the current object, the current id
    // is cleared so that nothing names the freed object.
    if (TImgShape* S = ShapeAt(Index)) {
        S->UnSelect();
        if (S->Id() == FShapeId)
            SetCurrentShapeId(-1);
    }
    // The row owns the object: removing it frees the object.
    FDT.RemoveItemByIndex(Index);
}

bool TImageDraw::DeleteShapeById(int AShapeId)
{
    const int Index = IndexOfShapeId(AShapeId);
    if (Index < 0)
        return false;
    RemoveShapeRow(Index);
    return true;
}

void TImageDraw::DeleteFrameRow()
{
    // The frame is the last row; callers check CropExists or SelectionExists first.
    RemoveShapeRow(FDT.ItemCount() - 1);
    SetModified(true);
    ShapeSelectStateChanged(true);
}

bool TImageDraw::DeleteCropShape()
{
    if (!CropExists())
        return false;
    DeleteFrameRow();
    return true;
}

bool TImageDraw::DeleteSelectionCropShape(bool IsFlattenSelection)
{
    if (DeleteCropShape())
        return true;
    if (!SelectionExists())
        return false;
    // A region selection draws nothing but its floating pixels: drawing it
    // into the picture puts down what was lifted, or nothing.
    if (TImgShape* Selection = ShapeAt(FDT.ItemCount() - 1); Selection && IsFlattenSelection) {
        Selection->Draw(&SrcBmp());
        FSrcBmpChanged = true;
    }
    DeleteFrameRow();
    return true;
}

void TImageDraw::Flatten(bool bAll)
{
    // This collects the ids of flattened objects, so that DeleteShapes removes exactly those after
    // they are painted.
    TRow Flattened;
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        TImgShape* S = ShapeAt(i);
        if (!S || ka::IsFrameKind(S->ShapeType()) || !(bAll || S->Selected()))
            continue;
        // As the composition paints it, so that the picture keeps its look.
        S->ApplyEffectPresets(FShadowDT, FReflectDT, FObjGradientDT);
        // Objects are painted in row order, so later rows land on top of earlier ones.
        S->DrawComposed(SrcBmp(), true);
        Flattened.AddItem(S->Id());
    }
    // Nothing flattened leaves the pixels, the document and the undo mark alone.
    if (Flattened.ItemCount() == 0)
        return;
    FSrcBmpChanged = true;
    DeleteShapes(&Flattened);
}

void TImageDraw::DeleteShapes(const TRow* IdRow)
{
    // Without an id row, the current selection is deleted.
    const TRow& Ids = IdRow ? *IdRow : FSelectedIds;
    // Deleting shrinks the selection being read: take the ids first.
    std::vector<int> ToDelete;
    for (int i = 0; i < Ids.ItemCount(); ++i)
        ToDelete.push_back(ka::ReadChoiceCell(Ids, i, -1, 0, MaxShapeId));
    bool Deleted = false;
    for (int Id : ToDelete)
        Deleted = DeleteShapeById(Id) || Deleted;
    if (!Deleted)
        return;
    SetChanged(true);
    ShapeSelectStateChanged(true);
}

int TImageDraw::GetShapeIdByName(const QString& ShapeName) const
{
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (const TImgShape* S = ShapeAt(i); S && ka::ReadTextCell(*FDT.Items(i), NameColumn) == ShapeName)
            return S->Id();
    return -1;
}

TImgShape* TImageDraw::GetShapeByName(const QString& ShapeName) const
{
    // An id of -1 finds no index, which gives null.
    const int Index = IndexOfShapeId(GetShapeIdByName(ShapeName));
    return Index >= 0 ? ShapeAt(Index) : nullptr;
}

