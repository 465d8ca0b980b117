/*
 * Clips every request to the source's bounds and the destination's clip rectangle and returns
 * early when nothing is left, then writes row by row. Fills and blended draws call Unshare once
 * and split the rows across threads with ParallelRows. CopyRect copies on the calling thread with
 * memmove. DrawBitmap chooses between CopyRect and CombineRow by the source's draw mode.
 */
#include "raster/BitmapDraw.h"

#include "raster/Blend.h"
#include "raster/ParallelRows.h"

#include <algorithm>
#include <cstring>

namespace ka {

namespace {

// SrcRect clipped to Src's bounds and, once moved to DstPos, to Dst's clip
// rectangle; DstPos follows the clipped rectangle's top-left corner.
QRect ClipTransfer(const TBitmap32& Src, QRect SrcRect, const TBitmap32& Dst, QPoint& DstPos)
{
    // Example: a 100x100 Src, SrcRect (90,0,20,10), DstPos (0,0) and a Dst clip of (0,0,5,5) give
    // the source (90,0,10,10) and the offset (-90,0). The destination becomes (0,0,5,5), DstPos
    // stays (0,0), and (90,0,5,5) is returned.
    SrcRect = SrcRect.intersected(Src.BoundsRect());
    const QPoint offset = DstPos - SrcRect.topLeft();
    const QRect dstRect = SrcRect.translated(offset).intersected(Dst.ClipRect());
    DstPos = dstRect.topLeft();
    return dstRect.translated(-offset);
}

} // namespace

void FillRect(TBitmap32& Dst, const QRect& Rect, TColor32 Color)
{
    const QRect r = Rect.intersected(Dst.ClipRect());
    if (r.isEmpty())
        return;
    // Unshared here on one thread, so the ScanLine calls in the workers find pixels already this
    // bitmap's own; Y0..Y1 count from r.top().
    Dst.Unshare();
    ParallelRows(r.height(), [&](int Y0, int Y1) {
        for (int y = Y0; y < Y1; ++y)
            std::fill_n(Dst.ScanLine(r.top() + y) + r.left(), r.width(), Color);
    }, r.width());
}

void FillRectBlended(TBitmap32& Dst, const QRect& Rect, TColor32 Color, TCombineMode Mode)
{
    const QRect r = Rect.intersected(Dst.ClipRect());
    if (r.isEmpty())
        return;
    Dst.Unshare();
    ParallelRows(r.height(), [&](int Y0, int Y1) {
        for (int y = Y0; y < Y1; ++y)
            CombineColorRow(Color, Dst.ScanLine(r.top() + y) + r.left(), r.width(), Mode);
    }, r.width());
}

void CopyRect(const TBitmap32& Src, const QRect& SrcRect, TBitmap32& Dst, QPoint DstPos)
{
    const QRect s = ClipTransfer(Src, SrcRect, Dst, DstPos);
    if (s.isEmpty())
        return;
    const size_t bytes = size_t(s.width()) * sizeof(TColor32);
    // Within one bitmap, copying down must start at the bottom row so that
    // no row is overwritten before it is read.
    const bool bottomUp = &Src == &Dst && DstPos.y() > s.top();
    for (int i = 0; i < s.height(); ++i) {
        const int row = bottomUp ? s.height() - 1 - i : i;
        std::memmove(Dst.ScanLine(DstPos.y() + row) + DstPos.x(), Src.ScanLine(s.top() + row) + s.left(), bytes);
    }
}

void DrawBitmap(const TBitmap32& Src, TBitmap32& Dst, QPoint DstPos)
{
    DrawBitmap(Src, Src.BoundsRect(), Dst, DstPos);
}

void DrawBitmap(const TBitmap32& Src, const QRect& SrcRect, TBitmap32& Dst, QPoint DstPos)
{
    if (Src.DrawMode() == TDrawMode::dmOpaque) {
        CopyRect(Src, SrcRect, Dst, DstPos);
        return;
    }
    if (&Src == &Dst) {
        // The copy shares Src's pixels, so the Unshare in the nested call gives Dst new memory
        // while the copy keeps the values from before any row is written.
        const TBitmap32 copy = Src;
        DrawBitmap(copy, SrcRect, Dst, DstPos);
        return;
    }
    const QRect s = ClipTransfer(Src, SrcRect, Dst, DstPos);
    if (s.isEmpty() || Src.MasterAlpha() == 0)
        return;
    Dst.Unshare();
    ParallelRows(s.height(), [&](int Y0, int Y1) {
        for (int y = Y0; y < Y1; ++y)
            CombineRow(Src.ScanLine(s.top() + y) + s.left(), Dst.ScanLine(DstPos.y() + y) + DstPos.x(), s.width(),
                       Src.MasterAlpha(), Src.CombineMode());
    }, s.width());
}

} // namespace ka
