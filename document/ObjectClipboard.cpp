// The object clipboard of TImageDraw: rows of copied objects, shared by
// every document of the process, pasted back as new objects.

#include "document/ImageDraw.h"

#include "objects/ImageSmall.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeFactory.h"

#include "platform/Clipboard.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int LeftColumn = 10;
constexpr int TopColumn = 11;
// How much of an object pasted beyond the picture is pulled back inside.
constexpr int PulledBackInside = 20;

// A copied object: its row text, and a sticker's picture.
struct TCopiedObject {
    QString Row;
    TBitmap32 Image;
};

// The copied objects, in row order.
std::vector<TCopiedObject>& CopiedRows()
{
    static std::vector<TCopiedObject> Rows;
    return Rows;
}

// The last copied picture; the objects and it exclude each other.
std::unique_ptr<TBitmap32>& CopiedImageStore()
{
    static std::unique_ptr<TBitmap32> Image;
    return Image;
}

} // namespace

const TBitmap32* TImageDraw::CopiedImage()
{
    return CopiedImageStore().get();
}

void TImageDraw::KeepCopiedImage(std::unique_ptr<TBitmap32> Image)
{
    CopiedImageStore() = std::move(Image);
    CopiedRows().clear();
}

void TImageDraw::CopyImage()
{
    KeepCopiedImage(std::make_unique<TBitmap32>(FBitmap));
}

void TImageDraw::CopyShape()
{
    ShapesToRows();
    CopiedImageStore().reset();
    std::vector<TCopiedObject>& Rows = CopiedRows();
    Rows.clear();
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        const TImgShape* S = ShapeAt(i);
        // A crop frame or region selection belongs to its picture and must
        // stay the last row: it is never copied.
        if (!S || !S->Selected() || ka::IsFrameKind(S->ShapeType()))
            continue;
        const auto* Sticker = dynamic_cast<const TImgSmall*>(S);
        Rows.push_back({FDT.Items(i)->ToString(), Sticker ? Sticker->SrcBmp() : TBitmap32()});
    }
}

void TImageDraw::CutShape()
{
    CopyShape();
    DeleteShapes(nullptr);
}

bool TImageDraw::PasteEnabled() const
{
    return !CopiedRows().empty() || CopiedImage() || ka::ClipboardBitmapSize();
}

void TImageDraw::Paste(int X, int Y, const TBitmap32* ABmp, bool IsFromClipboard, bool IsCenterXY)
{
    const std::vector<TCopiedObject>& Rows = CopiedRows();
    if (Rows.empty() || ABmp || IsFromClipboard) {
        TBitmap32 FromClipboard;
        if (!ABmp && (IsFromClipboard || !CopiedImage())) {
            FromClipboard = TBitmap32::FromImage(ka::ClipboardImage());
            ABmp = &FromClipboard;
        }
        if (!ABmp)
            ABmp = CopiedImage();
        if (!PasteSticker(X, Y, *ABmp, IsCenterXY))
            return;
        SetChanged(true);
        ShapeSelectStateChanged(true);
        return;
    }
    // The group's top-left corner lands on (X, Y).
    int MinLeft = std::numeric_limits<int>::max();
    int MinTop = std::numeric_limits<int>::max();
    TRow Probe;
    for (const TCopiedObject& Copied : Rows) {
        Probe.Init(Copied.Row, u',');
        MinLeft = std::min(MinLeft, ka::ReadClampedCell(Probe, LeftColumn, 0, -TImgShape::MaxCoordinate,
                                                        TImgShape::MaxCoordinate));
        MinTop = std::min(MinTop, ka::ReadClampedCell(Probe, TopColumn, 0, -TImgShape::MaxCoordinate,
                                                      TImgShape::MaxCoordinate));
    }
    for (const TCopiedObject& Copied : Rows)
        CreateShapeAuto(Copied.Row, X - MinLeft, Y - MinTop, Copied.Image.Empty() ? nullptr : &Copied.Image);
    SetChanged(true);
    ShapeSelectStateChanged(true);
}

bool TImageDraw::CreateShapeAuto(const QString& S, int OffsetX, int OffsetY, const TBitmap32* Image)
{
    TRow& Row = *FDT.AddItem(std::make_unique<TRow>());
    Row.Init(S, u',');
    Row.Items(0).SetValue(TakeNextShapeId());
    const int Index = FDT.ItemCount() - 1;
    RowsToShapes(Index);
    TImgShape* Made = ShapeAt(Index);
    if (!Made) {
        FDT.RemoveItemByIndex(Index);
        return false;
    }
    if (auto* Sticker = dynamic_cast<TImgSmall*>(Made); Sticker && Image)
        Sticker->SetSrcBmp(*Image);
    if (OffsetX != 0 || OffsetY != 0) {
        Made->OffsetShape(OffsetX, OffsetY);
        const TRect& R = Made->SRect();
        const int PullX = Width() < R.Left ? Width() - PulledBackInside - R.Left : 0;
        const int PullY = Height() < R.Top ? Height() - PulledBackInside - R.Top : 0;
        Made->OffsetShape(PullX, PullY);
    }
    if (!Made->Fixed())
        Made->Select();
    return true;
}
