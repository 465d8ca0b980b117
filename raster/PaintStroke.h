#pragma once
// One stroke of a painting tool on a picture: the pixels of each stamp.
//
// Pencil and eraser stamp a Width x Width square. Brush and clone stamp
// lay their tips into a stroke layer of the picture's size, each tip at
// the flow's alpha, so that overlapping tips build up; the stroke layer is
// then laid over the picture as it was when the stroke began, at the
// stroke's opacity. Overlaps within one stroke therefore never darken
// beyond what the opacity allows, for the pencil too.
//
// With an allowed region, pixels outside it keep what they were when the
// stroke began.

#include "raster/Bitmap32.h"
#include "raster/BrushTip.h"
#include "raster/PixelRegion.h"
#include "raster/ProcessBitmapMode.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct TStrokeSettings {
    TProcessBitmapMode Mode = TProcessBitmapMode::pbmPencil;
    int Width = 1;       // square side, or tip width without its margin
    int Opacity = 255;   // 0..255
    TColor32 Color = 0;  // its colour channels paint
    int Flow = 100;      // brush and stamp: 1..100
    std::optional<TBrushStyle> Style; // brush and stamp; none: the hard round tip
    int StyleIndex = -1; // style 1 has a margin around its tip
};

// Where the clone stamp takes its pixels: the tip whose top-left corner is
// at P (margin included) takes those of Pixels at P + Shift.
struct TCloneSource {
    std::shared_ptr<const TBitmap32> Pixels;
    QPoint Shift;
};

class TPaintStroke {
public:
    // Target keeps its size for the stroke (a stamp on a target that
    // changed its size does nothing). Clone is used by the clone stamp,
    // which paints nothing without one.
    TPaintStroke(TBitmap32& Target, const TStrokeSettings& Settings, std::optional<TPixelRegion> Allowed,
                 std::optional<TCloneSource> Clone);

    // A brush style whose spacing divisor is below 1: the stroke paints nothing.
    bool Refused() const { return FRefused; }
    // Side of the tip, margin included, and the margin.
    int TipSide() const { return FTipSide; }
    int TipMargin() const { return FMargin; }
    // Minimum distance between two tips (brush and stamp).
    int Step() const { return FStep; }

    // One stamp with its top-left corner at (X, Y) (for brush and stamp,
    // that of the tip without its margin). The part of Target it changed,
    // empty when it painted nothing.
    QRect Stamp(int X, int Y);

private:
    bool Allowed(int X, int Y) const;
    // Pixels outside the allowed region within R go back to the start copy.
    void KeepOutside(const QRect& R);
    QRect StampTip(int X, int Y);
    // The clone pixels under the tip at TipRect.
    void FillCloneTip(const QRect& TipRect);

    TBitmap32& FTarget;
    TStrokeSettings FSettings;
    bool FRefused = false;
    // The picture as the stroke began (when the tool blends or a region
    // limits it) and the stroke layer (brush and stamp).
    TBitmap32 FStart;
    TBitmap32 FLayer;
    TBitmap32 FTip;
    std::vector<std::uint8_t> FCoverage;
    std::optional<TCloneSource> FClone;
    int FTipSide = 0;
    int FMargin = 0;
    int FStep = 0;
    std::uint8_t FFlowAlpha = 255;
    std::optional<QPoint> FLastTip;
    // The allowed region as one byte a pixel over its bounds.
    bool FLimited = false;
    QRect FAllowedRect;
    std::vector<std::uint8_t> FAllowedMask;
};
