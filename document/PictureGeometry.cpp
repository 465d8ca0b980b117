// Geometry of the document's picture: quarter turns, mirroring, resampling
// and new canvases. Objects and guides follow the picture.

#include "document/ImageDraw.h"

#include "objects/ImageLine.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeRows.h"

#include "common/KaMath.h"
#include "raster/GeometryTransforms.h"

namespace {

constexpr TColor32 TransparentWhite = ka::Color32(255, 255, 255, 0);

} // namespace

TColor32 TImageDraw::NewCanvasFill() const
{
    // Read at the time of the change: the canvas dialog stores its choice
    // into DT just before.
    const TRow& Props = *FDT.PropertyRow();
    if (ka::ReadBoolCell(Props, CanvasTransparentCell, false))
        return TransparentWhite;
    return ka::TableColorToColor32(ka::ReadIntCell(Props, CanvasColorCell, 0xFFFFFF));
}

void TImageDraw::CarryShapes(const std::function<QPointF(QPointF)>& Map)
{
    // Pixel P's centre goes where Map takes it.
    const auto MapPixel = [&](TPoint P) {
        const QPointF To = Map(QPointF(P.x() + 0.5, P.y() + 0.5));
        return TPoint(ka::RoundToInt(To.x() - 0.5), ka::RoundToInt(To.y() - 0.5));
    };
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        TImgShape* S = ka::ShapeOf(*FDT.Items(i));
        if (!S)
            continue;
        if (auto* Line = dynamic_cast<TImgLine*>(S)) {
            // Lines and arrows turn with the picture: they point at the
            // same thing afterwards.
            std::array<TPoint, 4> Points = Line->Points();
            for (TPoint& P : Points)
                P = MapPixel(P);
            Line->SetPoints(Points);
            Line->CalcRect();
        } else {
            const TRect& R = S->SRect();
            const QPointF Centre((R.Left + R.Right) / 2.0, (R.Top + R.Bottom) / 2.0);
            const QPointF Moved = Map(Centre) - Centre;
            S->OffsetShape(ka::RoundToInt(Moved.x()), ka::RoundToInt(Moved.y()));
        }
        S->SetChanged2(true);
    }
}

void TImageDraw::ReplaceSrcBmp(TBitmap32 Picture, QPoint Offset)
{
    FSrcBmp = std::move(Picture);
    FSrcBmpChanged = true;
    FComposeAll = true;
    ResetShapeLocation(Offset.x(), Offset.y());
    InitBitmap();
    SetChanged(true);
}

void TImageDraw::Rotate(int Mode)
{
    if (FSrcBmp.Empty())
        return;
    const double W = FSrcBmp.Width(), H = FSrcBmp.Height();
    // Where a point of the picture goes, in area coordinates.
    CarryShapes([&](QPointF P) {
        switch (Mode) {
        case 0:
            return QPointF(P.y(), W - P.x());
        case 1:
            return QPointF(H - P.y(), P.x());
        default:
            return QPointF(W - P.x(), H - P.y());
        }
    });
    // Guides are lines across the picture: a quarter turn makes the
    // horizontal ones vertical and the vertical ones horizontal.
    std::vector<int> Horz = FHorzGuides, Vert = FVertGuides;
    for (int& G : Horz)
        G = Mode == 0 ? G : int(H) - G;
    for (int& G : Vert)
        G = Mode == 1 ? G : int(W) - G;
    if (Mode == 0 || Mode == 1)
        std::swap(Horz, Vert);
    FHorzGuides = std::move(Horz);
    FVertGuides = std::move(Vert);
    StoreGuides();
    FSrcBmp = ka::QuarterTurned(FSrcBmp, Mode);
    FSrcBmpChanged = true;
    InitBitmap();
    SetChanged(true);
    if (OnProcessingDone)
        OnProcessingDone(this, TProcessingMode::pmTransform, false);
}

void TImageDraw::Flip(int Mode)
{
    if (FSrcBmp.Empty())
        return;
    const double W = FSrcBmp.Width(), H = FSrcBmp.Height();
    CarryShapes([&](QPointF P) { return Mode == 0 ? QPointF(W - P.x(), P.y()) : QPointF(P.x(), H - P.y()); });
    for (int& G : Mode == 0 ? FVertGuides : FHorzGuides)
        G = (Mode == 0 ? int(W) : int(H)) - G;
    StoreGuides();
    ka::FlipBitmap(SrcBmp(), Mode);
    FSrcBmpChanged = true;
    SetChanged(true);
}

bool TImageDraw::ResizeImage(int W, int H)
{
    if (W == FSrcBmp.Width() && H == FSrcBmp.Height())
        return false;
    ka::TGeometryResult Resized = ka::ResizedBitmap(FSrcBmp, W, H);
    if (!Resized.Ok())
        return false;
    ReplaceSrcBmp(std::move(Resized.Bitmap), QPoint());
    return true;
}

bool TImageDraw::ResizeCanvas(int W, int H)
{
    if (W == FSrcBmp.Width() && H == FSrcBmp.Height())
        return false;
    const QPoint At = ka::CentredOffset(FSrcBmp.BoundsRect().size(), QSize(W, H));
    ka::TGeometryResult Canvas = ka::CanvasBitmap(FSrcBmp, W, H, At, NewCanvasFill());
    if (!Canvas.Ok())
        return false;
    ReplaceSrcBmp(std::move(Canvas.Bitmap), At);
    return true;
}

bool TImageDraw::ExtendCanvas(int iLeft, int iRight, int iTop, int iBottom)
{
    if (iLeft == 0 && iRight == 0 && iTop == 0 && iBottom == 0)
        return false;
    const ka::TCanvasExtension New = ka::CanvasExtension(FSrcBmp.BoundsRect().size(), iLeft, iRight, iTop, iBottom);
    if (ka::CheckPictureSize(double(New.Width), double(New.Height)) != ka::TGeometryRefusal::grNone)
        return false;
    ka::TGeometryResult Canvas = ka::CanvasBitmap(FSrcBmp, int(New.Width), int(New.Height), New.At, NewCanvasFill());
    if (!Canvas.Ok())
        return false;
    ReplaceSrcBmp(std::move(Canvas.Bitmap), New.At);
    return true;
}
