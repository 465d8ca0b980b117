#pragma once
// Filling, copying and drawing whole rectangles of pixels. Every function
// clips to the destination's clip rectangle (and to the source's bounds), so
// any rectangle and position are safe.

#include "raster/Bitmap32.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

namespace ka {

// Every pixel of Rect becomes Color, alpha included.
void FillRect(TBitmap32& Dst, const QRect& Rect, TColor32 Color);
// Color is laid over the pixels of Rect (raster/Blend.h); merge by default,
// which is right on any background.
void FillRectBlended(TBitmap32& Dst, const QRect& Rect, TColor32 Color,
                     TCombineMode Mode = TCombineMode::cmMerge);

// The pixels of SrcRect are copied unchanged (alpha included) to DstPos.
// Src and Dst may be the same bitmap, with overlapping areas.
void CopyRect(const TBitmap32& Src, const QRect& SrcRect, TBitmap32& Dst, QPoint DstPos);

// Draws Src's SrcRect (all of Src without it) at DstPos the way Src says:
// dmOpaque copies the pixels as CopyRect does (master alpha unused);
// dmBlend lays them over Dst with Src's combine mode and master alpha.
void DrawBitmap(const TBitmap32& Src, TBitmap32& Dst, QPoint DstPos);
void DrawBitmap(const TBitmap32& Src, const QRect& SrcRect, TBitmap32& Dst, QPoint DstPos);

} // namespace ka
