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

namespace {

// A map that only scales and moves, each way by a positive factor: every
// object's box (and the points kept as fractions of it) can follow it.
bool ScalesOnly(const QTransform& Map)
{
    return Map.type() <= QTransform::TxScale && Map.m11() > 0 && Map.m22() > 0;
}

// A quarter turn (a half turn included) that boxes keep up with.
bool TurnsByQuarters(const QTransform& Map)
{
    return Map.type() <= QTransform::TxRotate &&
           ((Map.m11() == 0 && Map.m22() == 0) || (Map.m12() == 0 && Map.m21() == 0));
}

bool IsPlainBox(TShapeType Type)
{
    return Type == TShapeType::shRectangle || Type == TShapeType::shEllipse || Type == TShapeType::shHLRect;
}

} // namespace

void TImageDraw::CarryShapes(const QTransform& Map)
{
    // Pixel P's centre goes where Map takes it.
    const auto MapPixel = [&](TPoint P) {
        const QPointF To = Map.map(QPointF(P.x() + 0.5, P.y() + 0.5));
        return TPoint(ka::RoundToInt(To.x() - 0.5), ka::RoundToInt(To.y() - 0.5));
    };
    const bool Scaling = ScalesOnly(Map), Turning = TurnsByQuarters(Map);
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
        } else if (Scaling || (Turning && IsPlainBox(S->ShapeType()))) {
            const TRect& R = S->SRect();
            const QRectF Box = Map.mapRect(QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top));
            S->SetSRect({ka::RoundToInt(Box.left()), ka::RoundToInt(Box.top()), ka::RoundToInt(Box.right()),
                         ka::RoundToInt(Box.bottom())});
            S->CalcCenterPoint();
            S->CalcPoints(false);
        } else {
            const TRect& R = S->SRect();
            const QPointF Centre((R.Left + R.Right) / 2.0, (R.Top + R.Bottom) / 2.0);
            const QPointF Moved = Map.map(Centre) - Centre;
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
    CarryShapes(ka::QuarterTurnMap(QSizeF(W, H), Mode));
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
    CarryShapes(Mode == 0 ? QTransform(-1, 0, 0, 1, W, 0) : QTransform(1, 0, 0, -1, 0, H));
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
    CarryShapes(QTransform::fromScale(double(W) / FSrcBmp.Width(), double(H) / FSrcBmp.Height()));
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
