/*
 * Paints one stroke of pencil, eraser, brush or clone stamp into a target bitmap, one stamp per
 * call. The constructor clamps the settings and builds a byte mask of the allowed region. When the
 * tool blends or a region limits it, the constructor also keeps the picture as it began. For brush
 * and stamp it prepares the tip, its coverage and a stroke layer of the target's size. Stamp
 * paints a square or calls StampTip, and each painting path ends in KeepOutside, which puts back
 * pixels outside the allowed region from the start copy.
 */
#include "raster/PaintStroke.h"

#include "raster/BitmapDraw.h"
#include "raster/Blend.h"
#include "raster/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

bool IsTipTool(TProcessBitmapMode Mode)
{
    return Mode == TProcessBitmapMode::pbmBrush || Mode == TProcessBitmapMode::pbmStamp;
}

} // namespace

TPaintStroke::TPaintStroke(TBitmap32& Target, const TStrokeSettings& Settings, std::optional<TPixelRegion> Allowed,
                           std::optional<TCloneSource> Clone)
    : FTarget(Target), FSettings(Settings), FClone(std::move(Clone))
{
    // A width below 1 becomes 1, and the opacity is held to 0..255.
    FSettings.Width = std::max(1, FSettings.Width);
    FSettings.Opacity = std::clamp(FSettings.Opacity, 0, 255);
    const TProcessBitmapMode Mode = FSettings.Mode;
    FLimited = Allowed.has_value();
    if (FLimited) {
        FAllowedRect = Allowed->Bounds().intersected(Target.BoundsRect());
        // One byte per pixel over the clipped bounds, row by row. Negative sizes count as 0, so an
        // empty intersection gives an empty mask.
        FAllowedMask.assign(size_t(std::max(0, FAllowedRect.width())) * size_t(std::max(0, FAllowedRect.height())), 0);
        // Each run [L, R) of the region on row Y sets its bytes to 1.
        ForEachRowRun(*Allowed, FAllowedRect, [this](int Y, int L, int R) {
            std::memset(FAllowedMask.data() + size_t(Y - FAllowedRect.top()) * size_t(FAllowedRect.width()) +
                            size_t(L - FAllowedRect.left()),
                        1, size_t(R - L));
        });
    }
    // An opaque pencil and the eraser overwrite pixels outright, so they need the start copy only
    // when a region limits them.
    const bool Blends = Mode != TProcessBitmapMode::pbmEraser &&
                        !(Mode == TProcessBitmapMode::pbmPencil && FSettings.Opacity == 255);
    if (Blends || FLimited)
        FStart = Target; // shares the pixels until the target is written
    if (!IsTipTool(Mode))
        return;

    // Without a style, the first built-in style stands in as the tip.
    const TBrushStyle& Style = FSettings.Style ? *FSettings.Style : ka::BuiltInBrushStyles().front();
    const std::optional<int> Step = ka::BrushStep(Style, FSettings.Width);
    // Without a usable step the stroke is refused, and every later Stamp returns empty.
    if (!Step) {
        FRefused = true;
        return;
    }
    FStep = *Step;
    FMargin = ka::TipMargin(FSettings.StyleIndex, FSettings.Width);
    FTipSide = FSettings.Width + 2 * FMargin;
    FFlowAlpha = ka::FlowAlpha(FSettings.Flow);
    FCoverage = ka::TipCoverage(Style, FTipSide);
    FTip.SetSize(FTipSide, FTipSide, 0);
    // The clone stamp leaves FTip empty here, because FillCloneTip fills it afresh for each stamp.
    if (Mode == TProcessBitmapMode::pbmBrush && !FCoverage.empty()) {
        // The paint colour with the tip's coverage as its alpha.
        TColor32* P = FTip.Bits();
        const TColor32 RGB = FSettings.Color & 0x00FFFFFFu;
        // Example: colour 0x12345678 with coverage 128 gives the tip pixel 0x80345678.
        for (size_t i = 0; i < FCoverage.size(); ++i)
            P[i] = RGB | TColor32(FCoverage[i]) << 24;
    }
    FLayer.SetSize(Target.Width(), Target.Height(), 0);
}

bool TPaintStroke::Allowed(int X, int Y) const
{
    // Points outside the mask's rectangle count as not allowed, so the mask is never indexed out
    // of range.
    return FAllowedRect.contains(X, Y) &&
           FAllowedMask[size_t(Y - FAllowedRect.top()) * size_t(FAllowedRect.width()) + size_t(X - FAllowedRect.left())];
}

void TPaintStroke::KeepOutside(const QRect& R)
{
    if (!FLimited)
        return;
    for (int Y = R.top(); Y <= R.bottom(); ++Y) {
        TColor32* Dst = FTarget.ScanLine(Y);
        const TColor32* Src = std::as_const(FStart).ScanLine(Y);
        for (int X = R.left(); X <= R.right(); ++X)
            if (!Allowed(X, Y))
                Dst[X] = Src[X];
    }
}

QRect TPaintStroke::Stamp(int X, int Y)
{
    // If the target's size has changed since construction, the start copy and the layer no longer
    // line up with it, so nothing is painted.
    if (FRefused || (!FStart.Empty() && FStart.BoundsRect() != FTarget.BoundsRect()) ||
        (!FLayer.Empty() && FLayer.BoundsRect() != FTarget.BoundsRect()))
        return {};
    if (IsTipTool(FSettings.Mode))
        return StampTip(X, Y);
    const QRect R = QRect(X, Y, FSettings.Width, FSettings.Width).intersected(FTarget.BoundsRect());
    if (R.isEmpty())
        return {};
    const TColor32 RGB = FSettings.Color & 0x00FFFFFFu;
    if (FSettings.Mode == TProcessBitmapMode::pbmEraser) {
        // The eraser writes fully transparent white.
        ka::FillRect(FTarget, R, 0x00FFFFFFu);
    } else if (FSettings.Opacity == 255) {
        ka::FillRect(FTarget, R, RGB | 0xFF000000u);
    } else {
        // Blended over the picture as the stroke began, so that the squares
        // of one stroke never pile up.
        ka::CopyRect(FStart, R, FTarget, R.topLeft());
        ka::FillRectBlended(FTarget, R, RGB | TColor32(FSettings.Opacity) << 24);
    }
    KeepOutside(R);
    return R;
}

void TPaintStroke::FillCloneTip(const QRect& TipRect)
{
    // The tip is cleared to 0 first, so any tip pixel the copy leaves untouched stays transparent.
    FTip.Clear(0);
    const TBitmap32& Pixels = *FClone->Pixels;
    ka::CopyRect(Pixels, QRect(TipRect.topLeft() + FClone->Shift, TipRect.size()), FTip, {0, 0});
    TColor32* P = FTip.Bits();
    for (size_t i = 0, n = size_t(FTipSide) * size_t(FTipSide); i < n; ++i) {
        // A style without a tip picture masks nothing.
        const TColor32 Alpha = FCoverage.empty() ? 255 : FCoverage[i];
        // Only pixels with some alpha take the coverage as their alpha. Fully transparent source
        // pixels stay out of the tip.
        if (P[i] >> 24)
            P[i] = (P[i] & 0x00FFFFFFu) | Alpha << 24;
    }
}

QRect TPaintStroke::StampTip(int X, int Y)
{
    if (FSettings.Mode == TProcessBitmapMode::pbmStamp && (!FClone || !FClone->Pixels))
        return {};
    // A tip closer than FStep to the last painted tip is skipped, and the first tip always paints.
    // Example: with step 3 and the last tip at (10,10), a tip at (12,12) is 2.83 away and is
    // skipped.
    if (FLastTip && std::hypot(double(X - FLastTip->x()), double(Y - FLastTip->y())) < FStep)
        return {};
    FLastTip = QPoint(X, Y);
    const QRect TipRect(X - FMargin, Y - FMargin, FTipSide, FTipSide);
    const QRect R = TipRect.intersected(FTarget.BoundsRect());
    if (R.isEmpty())
        return {};
    if (FSettings.Mode == TProcessBitmapMode::pbmStamp)
        FillCloneTip(TipRect);
    // Rows are split over threads: each writes rows of its own, after the
    // pixels were made the bitmaps' own here.
    FTarget.Unshare();
    FLayer.Unshare();
    const std::uint8_t Opacity = std::uint8_t(FSettings.Opacity);
    ka::ParallelRows(
        R.height(),
        [&](int Y0, int Y1) {
            // Y0 and Y1 count from the top of R. TipRect's top picks the matching row of the tip.
            for (int Row = R.top() + Y0; Row < R.top() + Y1; ++Row) {
                const TColor32* Tip = std::as_const(FTip).ScanLine(Row - TipRect.top()) + (R.left() - TipRect.left());
                TColor32* Layer = FLayer.Bits() + qsizetype(Row) * FLayer.Width() + R.left();
                TColor32* Dst = FTarget.Bits() + qsizetype(Row) * FTarget.Width() + R.left();
                // The tip merges into the stroke layer at the flow's alpha, so overlapping tips
                // build up there.
                ka::CombineRow(Tip, Layer, R.width(), FFlowAlpha, TCombineMode::cmMerge);
                // Each row restarts from the start copy and then lays the whole layer over it at
                // the opacity. The result therefore does not depend on how many tips overlapped.
                std::memcpy(Dst, std::as_const(FStart).ScanLine(Row) + R.left(), size_t(R.width()) * sizeof(TColor32));
                ka::CombineRow(Layer, Dst, R.width(), Opacity, TCombineMode::cmMerge);
            }
        },
        R.width());
    KeepOutside(R);
    return R;
}
