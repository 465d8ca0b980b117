#pragma once
// One run of an effect as a value: what the document's effect cycle and the
// preview workers compute from a work bitmap. Running a job touches nothing
// but the bitmap it is given, so a worker may run it on a copy.

#include "raster/Bitmap32.h"
#include "raster/EffectMode.h"
#include "raster/Effects.h"

#include <optional>

struct TEffectJob {
    TEffectJob() = default;
    explicit TEffectJob(TEffectMode AMode, const ka::TEffectParams& AParams = {}) : Mode(AMode), Params(AParams) {}
    explicit TEffectJob(const ka::TAdjustParams& AAdjust) : Mode(TEffectMode::emColorAdjust), Adjust(AAdjust) {}

    TEffectMode Mode = TEffectMode::emNone;
    ka::TEffectParams Params;
    // Set for the colour adjustment, which runs instead of Mode.
    std::optional<ka::TAdjustParams> Adjust;

    friend bool operator==(const TEffectJob& A, const TEffectJob& B);
};

// Applies the job to Work in place; Mask is the overlay picture of the
// style effects, null or empty for the others.
void RunEffectJob(TBitmap32& Work, const TEffectJob& Job, const TBitmap32* Mask);

// A preview of the job for a work too large to compute at once: the work
// shrunk to about MaxPixels, the job run on that and the result enlarged
// back to the work's size. A work within MaxPixels gets the exact result.
// Exact tells which of the two it got.
TBitmap32 PreviewEffectJob(const TBitmap32& Work, const TEffectJob& Job, const TBitmap32* Mask, double MaxPixels,
                           bool& Exact);
