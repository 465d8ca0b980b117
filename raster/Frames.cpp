/*
 * Builds framed copies of a picture. PadFrame paints a border layer of the full framed size, cuts
 * the mode's window out of it by coverage and lays it over the picture. BandFrame cuts the picture
 * itself to a shape on a transparent margin and strokes the shape's outline in a colour or a
 * texture. EdgeFrame turns a resized edge picture into a one-colour alpha layer. PadFrame and
 * BandFrame check the framed size against the picture limit before allocating anything; the shapes
 * come from FrameShapes, in the coordinates of the layer they cut.
 */
#include "raster/Frames.h"

#include "raster/BitmapDraw.h"
#include "raster/FrameShapes.h"
#include "raster/GeometryTransforms.h"
#include "raster/KaPainter.h"
#include "raster/KaTexture.h"
#include "raster/Polygons.h"
#include "raster/Resample.h"

#include <QtGui/QPainterPathStroker>

#include <algorithm>

namespace ka {

namespace {

// Cut pixels and the band frame's margin are set to this one value, whatever colour they had.
constexpr TColor32 TransparentWhite = 0x00FFFFFF;

// Multiplies the alpha of every pixel of Bitmap by how much Path covers it
// (Keep = inside) or leaves it uncovered (Keep = outside); a pixel left
// with no alpha becomes transparent white.
void CutByPath(TBitmap32& Bitmap, const QPainterPath& Path, bool KeepInside)
{
    // Coverage runs 0..255 per pixel inside Cover.Area; pixels outside that area count as
    // uncovered.
    const TCoverage Cover = PathCoverage(Path, Bitmap.BoundsRect(), true);
    for (int y = 0; y < Bitmap.Height(); ++y) {
        TColor32* Row = Bitmap.ScanLine(y);
        const bool RowIn = y >= Cover.Area.top() && y <= Cover.Area.bottom();
        const uchar* Mask = RowIn ? Cover.Mask.constScanLine(y - Cover.Area.top()) : nullptr;
        for (int x = 0; x < Bitmap.Width(); ++x) {
            const bool In = Mask && x >= Cover.Area.left() && x <= Cover.Area.right();
            const unsigned Covered = In ? Mask[x - Cover.Area.left()] : 0;
            const unsigned Share = KeepInside ? Covered : 255 - Covered;
            // Pixels kept whole are skipped, so nothing is written where the share is 255.
            if (Share == 255)
                continue;
            // Scales alpha with rounding. Alpha 255 with a share of 64 gives (255 * 64 + 127) /
            // 255 = 64; with KeepInside false the same pixel keeps 191.
            const unsigned Alpha = (AlphaOf(Row[x]) * Share + 127) / 255;
            // The colour channels stay; only alpha changes, unless it reaches 0.
            Row[x] = Alpha == 0 ? TransparentWhite : (Row[x] & 0x00FFFFFF) | (TColor32(Alpha) << 24);
        }
    }
}

// Bitmap's whole area inset by Inset on every side.
QRect Inset(const TBitmap32& Bitmap, int Inset)
{
    return Bitmap.BoundsRect().adjusted(Inset, Inset, -Inset, -Inset);
}

bool Fits(qint64 Width, qint64 Height)
{
    // Uses the default limit of pictures the program opens, not the memory-based geometry limit.
    return CheckPictureSize(double(Width), double(Height)) == TGeometryRefusal::grNone;
}

TFrameResult TooLarge()
{
    TFrameResult Result;
    Result.Ok = false;
    return Result;
}

// Size of pad Mode's frame layer for a W x H picture, and where the
// picture sits in it; 64-bit so that huge values are caught, not wrapped.
struct TPadGeometry {
    qint64 Width = 0, Height = 0;
    int X = 0, Y = 0;
};

TPadGeometry PadGeometry(int W, int H, int Mode, int V1, int V2, int V3)
{
    // Around(a) adds a border of a on every side. A 100 x 80 picture in mode 2 with V1 10, V2 5
    // and V3 3 gets a = 18, a 136 x 116 layer and the picture at (18, 18).
    const auto Around = [W, H](qint64 a) { return TPadGeometry{W + 2 * a, H + 2 * a, int(a), int(a)}; };
    switch (Mode) {
    case 2: return Around(qint64(V1) + V2 + V3);
    case 3: case 4: case 9: case 10: return Around(qint64(V1) + V2);
    // Mode 5 has V1 at the left, right and top and V2 below. Mode 6, next, has V2 at the sides, V1
    // above and V3 below.
    case 5: return {W + 2 * qint64(V1), H + qint64(V1) + V2, V1, V1};
    case 6: return {W + 2 * qint64(V2), H + qint64(V1) + V3, V2, V1};
    default: return Around(V1);
    }
}

// The border colours of pad Mode on a layer of the frame's size.
void PaintPadLayer(TBitmap32& Layer, int Mode, int V1, int V2, int V3, const TPadValues& v)
{
    // The layer arrives filled with C1, so C1 stays wherever nothing is painted here. Mode 1 and
    // unknown modes stay C1 throughout.
    switch (Mode) {
    case 2:
        // Mode 2 nests three bands: C1 for the outer V1, C2 for the next V2, and C3 inward of V1 +
        // V2.
        FillRect(Layer, Inset(Layer, V1), v.C2);
        FillRect(Layer, Inset(Layer, V1 + V2), v.C3);
        break;
    case 3: case 4: case 7: case 8: case 9: case 10:
        FillRect(Layer, Inset(Layer, V1), v.C2);
        break;
    case 5:
        FillRect(Layer, QRect(0, Layer.Height() - V2, Layer.Width(), V2), v.C2);
        break;
    case 6:
        // The sides keep C2, the top V1 rows take C1 and the bottom V3 rows C3, matching
        // PadGeometry's margins for mode 6.
        Layer.Clear(v.C2);
        FillRect(Layer, QRect(0, 0, Layer.Width(), V1), v.C1);
        FillRect(Layer, QRect(0, Layer.Height() - V3, Layer.Width(), V3), v.C3);
        break;
    default:
        break;
    }
}

} // namespace

TFrameResult PadFrame(const TBitmap32& Src, int Mode, const TPadValues& Values)
{
    const int W = Src.Width(), H = Src.Height();
    // Negative values count as 0, so the frame never shrinks below the picture.
    const int V1 = std::max(Values.V1, 0), V2 = std::max(Values.V2, 0), V3 = std::max(Values.V3, 0);
    const TPadGeometry G = PadGeometry(W, H, Mode, V1, V2, V3);
    // An empty source gets the same refusal as a frame that is too large.
    if (Src.Empty() || !Fits(G.Width, G.Height))
        return TooLarge();
    TBitmap32 Layer(int(G.Width), int(G.Height), Values.C1);
    PaintPadLayer(Layer, Mode, V1, V2, V3, Values);
    bool Outlined = false;
    const QPainterPath Window = PadWindow(Mode, W, H, G.X, V2, V3, Outlined);
    // Clears the window so the picture shows through, leaving partial alpha along its edge.
    CutByPath(Layer, Window, false);
    if (Outlined)
        TKaPainter(Layer).StrokePath(Window, Values.C2, 1);
    if (Mode == 7) {
        // The circle never cuts into the outer border.
        const int FW = Layer.Width(), FH = Layer.Height();
        // Each strip is V1 wide along one outer edge of the layer.
        for (const QRect& Strip : {QRect(0, 0, V1, FH), QRect(0, 0, FW, V1), QRect(0, FH - V1, FW, V1),
                                   QRect(FW - V1, 0, V1, FH)})
            FillRect(Layer, Strip, Values.C1);
    }
    TFrameResult Result;
    Result.Offset = {G.X, G.Y};
    Result.Picture.SetSize(Layer.Width(), Layer.Height(), Values.C1);
    // Works on a local bitmap so the draw mode is set on it and not on Src; the picture is drawn
    // opaque over C1, not blended.
    TBitmap32 Picture = Src;
    Picture.SetDrawMode(TDrawMode::dmOpaque);
    DrawBitmap(Picture, Result.Picture, Result.Offset);
    Layer.SetDrawMode(TDrawMode::dmBlend);
    Layer.SetCombineMode(TCombineMode::cmMerge);
    // The layer goes on last, blended, so the border colours cover everything outside the window.
    DrawBitmap(Layer, Result.Picture, QPoint(0, 0));
    return Result;
}

TFrameResult BandFrame(const TBitmap32& Src, int Mode, const TBandValues& Values)
{
    const int V1 = std::max(Values.Width, 0), W = Src.Width(), H = Src.Height();
    // The size is checked in 64 bits before anything is allocated.
    if (Src.Empty() || !Fits(qint64(W) + 2 * V1, qint64(H) + 2 * V1))
        return TooLarge();
    TFrameResult Result;
    // Everything outside the picture starts transparent white, so the V1 margin stays clear until
    // the outline is drawn.
    Result.Picture.SetSize(W + 2 * V1, H + 2 * V1, TransparentWhite);
    Result.Offset = {V1, V1};
    TBitmap32 Picture = Src;
    Picture.SetDrawMode(TDrawMode::dmOpaque);
    DrawBitmap(Picture, Result.Picture, Result.Offset);
    const QPainterPath Shape = BandShape(Mode, W, H, V1, std::max(Values.Shape, 0));
    // Keeps only what lies inside the shape; the rest fades out by coverage.
    CutByPath(Result.Picture, Shape, true);
    // With no outline width and a transparent canvas, the cut picture is the whole result.
    if (V1 < 1 && Values.CanvasTransparent)
        return Result;
    // Width 0 with an opaque canvas still draws a 1-pixel line in the canvas colour around the
    // shape.
    const TColor32 PenColor = V1 >= 1 ? Values.Color : Values.CanvasColor;
    const qreal PenWidth = V1 >= 1 ? V1 : 1;
    TKaPainter Painter(Result.Picture);
    // A non-empty texture replaces the pen colour in both cases, including the 1-pixel canvas
    // line.
    if (Values.Texture && !Values.Texture->Empty()) {
        QPainterPathStroker Stroker;
        Stroker.setWidth(PenWidth);
        // Curves are flattened finely before the stroke is filled; simplified() merges the
        // stroke's overlapping pieces into one outline.
        Stroker.setCurveThreshold(0.25);
        // Tiled from the picture's origin.
        Painter.FillPath(Stroker.createStroke(Shape).simplified(),
                         TextureSource(Values.Texture, QPointF(0, 0), Painter.ToDrawing()));
    } else {
        Painter.StrokePath(Shape, PenColor, PenWidth);
    }
    return Result;
}

TBitmap32 EdgeFrame(const TBitmap32& Src, const TBitmap32& Edge, int Opacity, TColor32 Color)
{
    TBitmap32 Result = Src;
    // With either picture empty, Src comes back unchanged.
    if (Src.Empty() || Edge.Empty())
        return Result;
    TBitmap32 Mask;
    // Edge is resized to exactly Src's size, so each pixel has one mask value.
    StretchBitmap(Edge, Mask, Src.Width(), Src.Height(), TResampler::Draft);
    TBitmap32 Layer(Src.Width(), Src.Height());
    const TColor32 Rgb = Color & 0x00FFFFFF;
    for (int y = 0; y < Src.Height(); ++y) {
        const TColor32* In = Mask.ScanLine(y);
        TColor32* Out = Layer.ScanLine(y);
        for (int x = 0; x < Src.Width(); ++x) {
            // The inverted edge picture's intensity: dark parts get the colour.
            const unsigned R = 255 - RedOf(In[x]), G = 255 - GreenOf(In[x]), B = 255 - BlueOf(In[x]);
            // The weights 61, 174 and 21 sum to 256, so >> 8 gives 0..255. A black edge pixel
            // gives alpha 255, white gives 0 and mid grey 128 gives 127; the mask's own alpha is
            // not read.
            Out[x] = Rgb | (TColor32((R * 61 + G * 174 + B * 21) >> 8) << 24);
        }
    }
    Layer.SetDrawMode(TDrawMode::dmBlend);
    Layer.SetCombineMode(TCombineMode::cmMerge);
    // Converts the per-cent opacity to 0..255: 100 gives 255 and 20 gives 51, and values outside
    // 0..100 are clamped.
    Layer.SetMasterAlpha(std::uint8_t(std::clamp(int(std::nearbyint(Opacity * 2.55)), 0, 255)));
    DrawBitmap(Layer, Result, QPoint(0, 0));
    return Result;
}

} // namespace ka
