// Placing the objects of TImageDraw without the mouse: arrow-key nudges,
// shifts with the canvas, a typed size and alignment.

#include "document/ImageDraw.h"

#include "objects/ImgShape.h"
#include "objects/ShapeFactory.h"

#include <QtCore/Qt>

#include <algorithm>

namespace {

enum TAlignMode { amLeft, amCentre, amRight, amTop, amMiddle, amBottom };

TRect UnionOf(const TRect& A, const TRect& B)
{
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
}

// The shift that aligns Moved with Reference in Mode.
QPoint AlignOffset(const TRect& Moved, const TRect& Reference, int Mode)
{
    const auto HalfWidth = [](const TRect& R) { return (R.Right - R.Left) / 2; };
    const auto HalfHeight = [](const TRect& R) { return (R.Bottom - R.Top) / 2; };
    switch (Mode) {
    case amLeft:
        return {Reference.Left - Moved.Left, 0};
    case amCentre:
        return {Reference.Left + HalfWidth(Reference) - (Moved.Left + HalfWidth(Moved)), 0};
    case amRight:
        return {Reference.Right - Moved.Right, 0};
    case amTop:
        return {0, Reference.Top - Moved.Top};
    case amMiddle:
        return {0, Reference.Top + HalfHeight(Reference) - (Moved.Top + HalfHeight(Moved))};
    case amBottom:
        return {0, Reference.Bottom - Moved.Bottom};
    default:
        return {};
    }
}

} // namespace

void TImageDraw::MoveShapeByArrowKey(int Key)
{
    QPoint Step;
    switch (Key) {
    case Qt::Key_Left:
        Step = {-1, 0};
        break;
    case Qt::Key_Up:
        Step = {0, -1};
        break;
    case Qt::Key_Right:
        Step = {1, 0};
        break;
    case Qt::Key_Down:
        Step = {0, 1};
        break;
    default:
        return;
    }
    // With the move tool the selected pixels go along, lifted on the first step.
    LiftSelectionForMove();
    // A crop frame or region selection goes along: it is what the user is placing.
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (TImgShape* S = ShapeAt(i); S && (S->Selected() || ka::IsFrameKind(S->ShapeType()))) {
            S->OffsetShape(Step.x(), Step.y());
            S->MoveShapeOver(Step.x(), Step.y());
        }
    SetChanged(true);
    if (ObjectSelectedCount() == 1 && OnShapeModified)
        OnShapeModified(this);
}

void TImageDraw::ResetShapeLocation(int DX, int DY)
{
    if (DX == 0 && DY == 0)
        return;
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (TImgShape* S = ShapeAt(i))
            S->OffsetShape(DX, DY);
    for (int& G : FHorzGuides)
        G += DY;
    for (int& G : FVertGuides)
        G += DX;
    StoreGuides();
    SetChanged(true);
}

void TImageDraw::ShapeSetSize(int W, int H)
{
    TImgShape* Current = Shape();
    if (!Current || (Current->Width() == W && Current->Height() == H))
        return;
    const TRect& R = Current->SRect();
    Current->SetSRect({R.Left, R.Top, R.Left + W, R.Top + H});
    Current->CalcPoints(false);
    SetChanged(true);
    if (OnShapeModified)
        OnShapeModified(this);
}

void TImageDraw::AlignShape(int Mode)
{
    std::vector<TImgShape*> Selected;
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (TImgShape* S = ShapeAt(i); S && S->Selected())
            Selected.push_back(S);
    if (Selected.empty())
        return;
    // One object aligns on the picture, several on each other.
    TRect Reference{0, 0, Width(), Height()};
    if (Selected.size() > 1) {
        Reference = Selected.front()->SRect();
        for (const TImgShape* S : Selected)
            Reference = UnionOf(Reference, S->SRect());
    }
    for (TImgShape* S : Selected) {
        const QPoint Shift = AlignOffset(S->SRect(), Reference, Mode);
        S->OffsetShape(Shift.x(), Shift.y());
    }
    SetChanged(true);
}
