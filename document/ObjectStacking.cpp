// The stacking order of the objects of TImageDraw: the order of the rows
// of DT, bottom-most first.

#include "document/ImageDraw.h"

#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"

namespace {

bool IsSelectedRow(const TRow& Row)
{
    const TImgShape* S = ka::ShapeOf(Row);
    return S && S->Selected();
}

bool IsFixedOrSelectedRow(const TRow& Row)
{
    const TImgShape* S = ka::ShapeOf(Row);
    return S && (S->Fixed() || S->Selected());
}

} // namespace

int TImageDraw::StackableRowCount() const
{
    // A crop frame or region selection lies over every object and is
    // drawn last: no stacking move may pass it.
    return CropExists() || SelectionExists() ? FDT.ItemCount() - 1 : FDT.ItemCount();
}

std::vector<TRow*> TImageDraw::SelectedStackableRows(int Count) const
{
    std::vector<TRow*> Selected;
    for (int i = 0; i < Count; ++i)
        if (IsSelectedRow(*FDT.Items(i)))
            Selected.push_back(FDT.Items(i));
    return Selected;
}

void TImageDraw::BringToFront()
{
    if (ShapeEditableCount() < 2)
        return;
    const int Count = StackableRowCount();
    const std::vector<TRow*> Selected = SelectedStackableRows(Count);
    for (TRow* Row : Selected)
        FDT.MoveItem(Row->GetIndex(), Count - 1);
    SetChanged(true);
}

void TImageDraw::SendToBack()
{
    if (ShapeEditableCount() < 2)
        return;
    const int Count = StackableRowCount();
    const std::vector<TRow*> Selected = SelectedStackableRows(Count);
    for (int k = 0; k < int(Selected.size()); ++k)
        FDT.MoveItem(Selected[size_t(k)]->GetIndex(), k);
    SetChanged(true);
}

void TImageDraw::BringForward()
{
    if (ShapeEditableCount() < 2)
        return;
    // The block at the top that cannot rise any further stays as it is.
    int Top = StackableRowCount();
    while (Top > 0 && IsFixedOrSelectedRow(*FDT.Items(Top - 1)))
        --Top;
    for (int i = Top - 1; i >= 0; --i)
        if (IsSelectedRow(*FDT.Items(i)))
            FDT.MoveItem(i, i + 1);
    SetChanged(true);
}

void TImageDraw::SendBackward()
{
    if (ShapeEditableCount() < 2)
        return;
    const int Count = StackableRowCount();
    int Bottom = 0;
    while (Bottom < Count && IsFixedOrSelectedRow(*FDT.Items(Bottom)))
        ++Bottom;
    for (int i = Bottom; i < Count; ++i)
        if (IsSelectedRow(*FDT.Items(i)))
            FDT.MoveItem(i, i - 1);
    SetChanged(true);
}
