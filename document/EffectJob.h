#pragma once
// One run of an effect as a value: what the document's effect cycle and the
// preview workers compute from a work bitmap. Running a job touches nothing
// but the bitmap it is given, so a worker may run it on a copy.

#include "raster/Bitmap32.h"
#include "raster/EffectMode.h"
#include "raster/Effects.h"
#include "raster/GeometryTransforms.h"

#include <QtCore/QPointF>

#include <array>
#include <optional>

struct TEffectJob {
    TEffectJob() = default;
    explicit TEffectJob(TEffectMode AMode, const ka::TEffectParams& AParams = {}) : Mode(AMode), Params(AParams) {}
    explicit TEffectJob(const ka::TAdjustParams& AAdjust) : Mode(TEffectMode::emColorAdjust), Adjust(AAdjust) {}

    TEffectMode Mode = TEffectMode::emNone;
    ka::TEffectParams Params;
    // Set for the colour adjustment, which runs instead of Mode.
    std::optional<ka::TAdjustParams> Adjust;
    // Free rotation: the angle in degrees. Skew takes SkewX and SkewY from
    // Params.Value and Value2; the perspective transform its corners from
    // here (fractions of the picture's size) and its scales from there.
    double Angle = 0;
    std::array<QPointF, 4> Corners{};

    friend bool operator==(const TEffectJob& A, const TEffectJob& B);
};

// Rotate, skew or transform: the new picture made from Work, or why none
// was made.
ka::TGeometryResult GeometryJobResult(const TBitmap32& Work, const TEffectJob& Job);
// Where that job takes a point of a work of Size.
ka::TGeometryMap GeometryJobMap(QSizeF Size, const TEffectJob& Job);

// Applies the job to Work in place; Mask is the overlay picture of the
// style effects, null or empty for the others. A geometry job Work cannot
// take (see GeometryJobResult) leaves it as it was.
void RunEffectJob(TBitmap32& Work, const TEffectJob& Job, const TBitmap32* Mask);

// A preview of the job for a work too large to compute at once: the work
// shrunk to about MaxPixels, the job run on that and the result enlarged
// back to the work's size. A work within MaxPixels, and a geometry job,
// whose result has a size of its own, get the exact result.
// Exact tells which of the two it got.
TBitmap32 PreviewEffectJob(const TBitmap32& Work, const TEffectJob& Job, const TBitmap32* Mask, double MaxPixels,
                           bool& Exact);
