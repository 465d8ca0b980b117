#include "objects/ImageHLRect.h"

#include "common/Color32.h"
#include "common/KaMath.h"

#include <algorithm>

namespace {

// The multiply blend of the highlight box, in the integer steps files and
// previews have always used: the channel moves towards c f / 256 by k / 256.
// Dividing by 256 leaves full white at 254 under a white or yellow box.
int MultiplyChannel(int c, int f, int k)
{
    return c + ka::FloorDiv((c * f / 256 - c) * k, 256);
}

// Src multiplied onto Dst with its top-left corner at At, inside Dst's clip
// rectangle; Dst keeps its alpha.
void MultiplyOnto(const TBitmap32& Src, TBitmap32& Dst, QPoint At)
{
    const QRect Area = QRect(At, QSize(Src.Width(), Src.Height())).intersected(Dst.ClipRect());
    for (int y = Area.top(); y <= Area.bottom(); ++y) {
        const TColor32* S = Src.ScanLine(y - At.y()) + (Area.left() - At.x());
        TColor32* D = Dst.ScanLine(y) + Area.left();
        for (int i = 0; i < Area.width(); ++i) {
            const TColor32 F = S[i], C = D[i];
            const int k = Src.MasterAlpha() * 255 / 256; // the fill itself is opaque
            D[i] = ka::Color32(std::uint8_t(MultiplyChannel(ka::RedOf(C), ka::RedOf(F), k)),
                               std::uint8_t(MultiplyChannel(ka::GreenOf(C), ka::GreenOf(F), k)),
                               std::uint8_t(MultiplyChannel(ka::BlueOf(C), ka::BlueOf(F), k)), ka::AlphaOf(C));
        }
    }
}

} // namespace

TImgHLRect::TImgHLRect(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap) : TImgShape(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shHLRect);
    SetControlMode(ka::cmBoxHandles | ka::cmPointEditing);
}

QRect TImgHLRect::VisibleArea(TBitmap32* ToBitmap) const
{
    if (Width() <= 0 || Height() <= 0)
        return {};
    return QRect(FRect.Left, FRect.Top, Width(), Height()).intersected(TargetOf(ToBitmap).ClipRect());
}

void TImgHLRect::DrawPrepare(TBitmap32* ToBitmap)
{
    const QRect Area = VisibleArea(ToBitmap);
    FTmpBmp.SetSize(Area.width(), Area.height());
    FTmpBmp.Clear(ka::TableColorToColor32(FillColor()));
    FTmpBmp.SetMasterAlpha(std::uint8_t(std::clamp(Opacity(), 0, 255)));
}

void TImgHLRect::Draw(TBitmap32* ToBitmap)
{
    const QRect Area = VisibleArea(ToBitmap);
    if (Area.isEmpty())
        return;
    DrawPrepare(ToBitmap);
    MultiplyOnto(FTmpBmp, TargetOf(ToBitmap), Area.topLeft());
}

void TImgHLRect::ReadKindColumns(const TRow& /*Row*/)
{
    SetAngle(0);
}
