/*
 * Builds a pattern frame around a picture from a table of layers. PatternLayers reads each table
 * row into a layer. PatternFrame sums the widths of the layers in use to size the result and works
 * out each layer's outer rectangle going outward from the picture. It then paints from the
 * outermost layer inward, so each inner layer covers the middle of the one outside it, and finally
 * draws the picture on top. Solid layers can darken their inner rings, and pattern layers go
 * through DrawPatternPiece.
 */
#include "raster/PatternFrame.h"

#include "raster/BitmapDraw.h"
#include "raster/GeometryTransforms.h"
#include "raster/Hsl.h"
#include "raster/KaPackages.h"
#include "storage/KaDataTable.h"

#include <algorithm>
#include <cmath>

namespace ka {

namespace {

int Cell(const TRow& Row, int Index)
{
    // A missing cell, or a cell without a value, reads as 0.
    return Row.ItemCount() > Index ? Row.Items(Index).TryValue().value_or(0) : 0;
}

bool BoolCell(const TRow& Row, int Index)
{
    return Row.ItemCount() > Index && Row.Items(Index).TryAsBool().value_or(false);
}

// Draws Bitmap blended at (X, Y).
void Blend(const TBitmap32& Bitmap, TBitmap32& Dst, int X, int Y)
{
    // The modes are set on the local B, since Bitmap is const.
    TBitmap32 B = Bitmap;
    B.SetDrawMode(TDrawMode::dmBlend);
    B.SetCombineMode(TCombineMode::cmMerge);
    DrawBitmap(B, Dst, QPoint(X, Y));
}

// The shaded inner rings of a solid band: the last N rings before the
// picture get darker towards it.
void StereoRamp(TBitmap32& Dst, int BandWidth, int N, const QRect& R)
{
    // N is capped at half the smaller side of Dst.
    N = std::min({N, Dst.Width() / 2, Dst.Height() / 2});
    if (N <= 0 || R.isEmpty())
        return;
    // The base colour is read from the band's top-left corner, which the caller has just filled.
    const TColor32 Base = Dst.Pixel(R.left(), R.top());
    const int Max = std::max({RedOf(Base), GreenOf(Base), BlueOf(Base)});
    const int Min = std::min({RedOf(Base), GreenOf(Base), BlueOf(Base)});
    const int L = (Max + Min) / 2;
    // The lightness is split into N + 3 steps, so the deepest ring stays above black. Example:
    // lightness 200 and N 3 give a step of 33, and rings at 167, 134 and 101.
    const int Step = L / (N + 3);
    if (Step == 0)
        return;
    THsl Hsl = RgbToHsl(Base);
    // The first ring lies N pixels outside the band's inner edge. The inset uses BandWidth on all
    // four sides.
    QRect Ring = R.adjusted(BandWidth - N, BandWidth - N, -(BandWidth - N), -(BandWidth - N));
    for (int i = 0; i < N && Ring.width() > 0 && Ring.height() > 0; ++i) {
        Hsl.L = (L - Step * (i + 1)) / 255.0;
        const TColor32 C = HslToRgb(Hsl);
        FillRect(Dst, QRect(Ring.left(), Ring.top(), Ring.width(), 1), C);
        FillRect(Dst, QRect(Ring.left(), Ring.bottom(), Ring.width(), 1), C);
        FillRect(Dst, QRect(Ring.left(), Ring.top(), 1, Ring.height()), C);
        FillRect(Dst, QRect(Ring.right(), Ring.top(), 1, Ring.height()), C);
        // Each ring moves one pixel further in, and the loop stops once the ring has collapsed.
        Ring.adjust(1, 1, -1, -1);
    }
}

// Piece turned by a quarter clockwise, with the triangle x + y < side made
// transparent: the mitred corner.
TBitmap32 CornerPiece(const TBitmap32& Piece)
{
    TBitmap32 Q = QuarterTurned(Piece, 1);
    for (int y = 0; y < Q.Height(); ++y)
        for (int x = 0; x < Q.Width() && x + y < Q.Width(); ++x)
            Q.SetPixel(x, y, 0x00FFFFFF);
    return Q;
}

} // namespace

std::vector<TPatternLayer> PatternLayers(const TDataTable& Table)
{
    std::vector<TPatternLayer> Layers;
    for (int r = 0; r < Table.ItemCount(); ++r) {
        const TRow& Row = *Table.Items(r);
        TPatternLayer L;
        L.InUse = BoolCell(Row, 0);
        L.Solid = BoolCell(Row, 1);
        L.Color = TableColorToColor32(Cell(Row, 2));
        // Any non-empty text in cell 3 runs the piece along the edges.
        L.AlongEdges = Row.ItemCount() > 3 && !Row.Items(3).Text().isEmpty();
        L.Stereo = BoolCell(Row, 5);
        // The stereo width is held to 1..9.
        L.StereoWidth = std::clamp(Cell(Row, 6), 1, 9);
        // Each side by its own cell; widths below 0 take no room.
        L.Top = std::max(Cell(Row, 10), 0);
        L.Left = std::max(Cell(Row, 11), 0);
        L.Right = std::max(Cell(Row, 12), 0);
        L.Bottom = std::max(Cell(Row, 13), 0);
        if (const TRowPictures* Pictures = RowPictures(Row))
            L.Piece = Pictures->Data;
        Layers.push_back(std::move(L));
    }
    return Layers;
}

void DrawPatternPiece(TBitmap32& Dst, const TBitmap32& Piece, const QRect& Rect, bool AlongEdges)
{
    // A piece without pixels would never move the loops below forward.
    if (Piece.Empty() || Rect.isEmpty())
        return;
    // The clip rectangle is restored on every return below.
    const QRect OldClip = Dst.ClipRect();
    Dst.SetClipRect(Rect);
    const int PW = Piece.Width(), PH = Piece.Height();
    if (!AlongEdges) {
        // Tiles start at Rect's top-left corner, and those at the right and bottom are clipped.
        for (int y = Rect.top(); y <= Rect.bottom(); y += PH)
            for (int x = Rect.left(); x <= Rect.right(); x += PW)
                Blend(Piece, Dst, x, y);
        Dst.SetClipRect(OldClip);
        return;
    }
    // The top edge runs the piece left to right, unturned.
    for (int x = Rect.left(); x <= Rect.right(); x += PW)
        Blend(Piece, Dst, x, Rect.top());
    const TBitmap32 Q = CornerPiece(Piece);
    const TBitmap32 P90 = QuarterTurned(Piece, 1);
    const int Right = Rect.right() + 1, Bottom = Rect.bottom() + 1;
    // A piece that is not square runs along the top and right edges only, with the corner first
    // and then the turned piece down the right side.
    if (PW != PH) {
        Blend(Q, Dst, Right - Q.Width(), Rect.top());
        for (int y = Rect.top() + Q.Height(); y < Bottom; y += P90.Height())
            Blend(P90, Dst, Right - P90.Width(), y);
        Dst.SetClipRect(OldClip);
        return;
    }
    // A square piece is p wide on each edge. The runs go clockwise: top, right, bottom, left, each
    // turned one more quarter.
    const int p = PW;
    Blend(Q, Dst, Right - p, Rect.top());
    for (int y = Rect.top() + p; y < Bottom; y += p)
        Blend(P90, Dst, Right - p, y);
    const TBitmap32 Q180 = QuarterTurned(Q, 1), P180 = QuarterTurned(Piece, 2);
    Blend(Q180, Dst, Right - p, Bottom - p);
    // The bottom edge runs right to left and stops once a piece would lie wholly left of Rect.
    for (int x = Right - 2 * p; x > Rect.left() - p; x -= p)
        Blend(P180, Dst, x, Bottom - p);
    const TBitmap32 Q270 = QuarterTurned(Q, 2), P270 = QuarterTurned(Piece, 0);
    Blend(Q270, Dst, Rect.left(), Bottom - p);
    for (int y = Bottom - 2 * p; y > Rect.top() - p; y -= p)
        Blend(P270, Dst, Rect.left(), y);
    // The top-left corner is drawn last, over the start of the top run.
    Blend(QuarterTurned(Q, 0), Dst, Rect.left(), Rect.top());
    Dst.SetClipRect(OldClip);
}

TFrameResult PatternFrame(const TBitmap32& Src, const std::vector<TPatternLayer>& Layers, TColor32 CanvasColor)
{
    // The widths are summed in 64 bits, so large table values cannot overflow before the size
    // check.
    qint64 Lt = 0, Tt = 0, Rt = 0, Bt = 0;
    for (const TPatternLayer& L : Layers)
        if (L.InUse) {
            Lt += L.Left;
            Tt += L.Top;
            Rt += L.Right;
            Bt += L.Bottom;
        }
    TFrameResult Result;
    // If no layer takes any room, the picture itself is the result.
    if (Lt == 0 && Tt == 0 && Rt == 0 && Bt == 0) {
        Result.Picture = Src;
        return Result;
    }
    const qint64 W = Src.Width() + Lt + Rt, H = Src.Height() + Tt + Bt;
    // An empty source, or a frame size that CheckPictureSize refuses, gives Ok false with no
    // picture.
    if (Src.Empty() || CheckPictureSize(double(W), double(H)) != TGeometryRefusal::grNone) {
        Result.Ok = false;
        return Result;
    }
    // Each layer's outer rectangle, going outwards from the picture.
    std::vector<QRect> Rects(Layers.size());
    QRect R(int(Lt), int(Tt), Src.Width(), Src.Height());
    for (std::size_t i = 0; i < Layers.size(); ++i)
        if (Layers[i].InUse) {
            // Example: a 100x80 picture with two layers of widths 10 and 5 on each side puts the
            // picture at (15,15). Layer 0 then becomes (5,5, 120x100) and layer 1 becomes (0,0,
            // 130x110).
            R.adjust(-Layers[i].Left, -Layers[i].Top, Layers[i].Right, Layers[i].Bottom);
            Rects[i] = R;
        }
    Result.Picture.SetSize(int(W), int(H), CanvasColor);
    // Layers are painted outermost first, so inner layers cover the middle of outer ones.
    for (std::size_t i = Layers.size(); i-- > 0;) {
        const TPatternLayer& L = Layers[i];
        // A layer that is in use but has no width has no rectangle of its own, so it is skipped.
        if (!L.InUse || (L.Left == 0 && L.Top == 0 && L.Right == 0 && L.Bottom == 0))
            continue;
        if (L.Solid) {
            FillRect(Result.Picture, Rects[i], L.Color | 0xFF000000);
            if (L.Stereo)
                StereoRamp(Result.Picture, L.Left, L.StereoWidth, Rects[i]);
        } else {
            // The band is cleared to the canvas colour first, so the piece's transparent parts
            // show the canvas and not the layer outside.
            FillRect(Result.Picture, Rects[i], CanvasColor);
            DrawPatternPiece(Result.Picture, L.Piece, Rects[i], L.AlongEdges);
        }
    }
    TBitmap32 Picture = Src;
    // The picture is drawn opaque, so its pixels replace whatever the layers left under it.
    Picture.SetDrawMode(TDrawMode::dmOpaque);
    DrawBitmap(Picture, Result.Picture, QPoint(int(Lt), int(Tt)));
    Result.Offset = {int(Lt), int(Tt)};
    return Result;
}

} // namespace ka
