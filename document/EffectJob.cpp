/*
 * Turns a TEffectJob into pixels. Geometry jobs go through the rotate, skew and perspective
 * functions, jobs that carry Adjust go through AdjustImage, and every other job goes through
 * RunEffect. PreviewEffectJob runs the same RunEffectJob, either on a copy of the work or on a
 * shrunken copy that it enlarges back. Equality compares the mode, the parameter fields, Angle,
 * Corners and Adjust.
 */
#include "document/EffectJob.h"

#include "document/EffectKinds.h"

#include "common/KaMath.h"
#include "platform/Memory.h"
#include "raster/Resample.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The members as a tuple of references, so one tuple comparison covers them all. A member left out
// here is ignored by operator==.
auto Fields(const ka::TEffectParams& P)
{
    return std::tie(P.Value, P.Value2, P.Value3, P.Value4, P.Color, P.BlendMode, P.Direction, P.Option, P.Seed);
}

auto Fields(const ka::TAdjustParams& P)
{
    return std::tie(P.Brightness, P.Contrast, P.Lightness, P.Saturation, P.Hue, P.BalanceRed, P.BalanceGreen,
                    P.BalanceBlue, P.PreserveLuminosity);
}

} // namespace

bool operator==(const TEffectJob& A, const TEffectJob& B)
{
    if (A.Mode != B.Mode || Fields(A.Params) != Fields(B.Params) || A.Angle != B.Angle || A.Corners != B.Corners
        || A.Adjust.has_value() != B.Adjust.has_value())
        return false;
    // Reached only when both jobs have Adjust or both lack it; two jobs without it are equal here.
    return !A.Adjust || Fields(*A.Adjust) == Fields(*B.Adjust);
}

ka::TGeometryResult GeometryJobResult(const TBitmap32& Work, const TEffectJob& Job)
{
    // Available memory is read at each call, and only in the three geometry cases.
    const auto Limit = [] { return ka::GeometryPixelLimit(ka::AvailableMemory()); };
    switch (Job.Mode) {
    case TEffectMode::emRotate: return ka::RotatedBitmap(Work, Job.Angle, Limit());
    case TEffectMode::emSkew: return ka::SkewedBitmap(Work, Job.Params.Value, Job.Params.Value2, Limit());
    case TEffectMode::emTransform:
        return ka::PerspectiveBitmap(Work, Job.Corners, Job.Params.Value, Job.Params.Value2, Limit());
    // Any other mode gets the work back unchanged and unrefused.
    default: return {Work, ka::TGeometryRefusal::grNone};
    }
}

ka::TGeometryMap GeometryJobMap(QSizeF Size, const TEffectJob& Job)
{
    switch (Job.Mode) {
    case TEffectMode::emRotate: return ka::RotationMap(Size, Job.Angle);
    case TEffectMode::emSkew: return ka::SkewMap(Size, Job.Params.Value, Job.Params.Value2);
    case TEffectMode::emTransform: return ka::PerspectiveMap(Size, Job.Corners, Job.Params.Value, Job.Params.Value2);
    default: return {QTransform(), Size};
    }
}

void RunEffectJob(TBitmap32& Work, const TEffectJob& Job, const TBitmap32* Mask)
{
    if (ka::IsGeometryEffect(Job.Mode)) {
        // A refused result leaves Work exactly as it was.
        if (ka::TGeometryResult Result = GeometryJobResult(Work, Job); Result.Ok())
            Work = std::move(Result.Bitmap);
    } else if (Job.Adjust)
        ka::AdjustImage(Work, *Job.Adjust);
    else
        ka::RunEffect(Work, Job.Mode, Job.Params, Mask && !Mask->Empty() ? Mask : nullptr);
}

TBitmap32 PreviewEffectJob(const TBitmap32& Work, const TEffectJob& Job, const TBitmap32* Mask, double MaxPixels,
                           bool& Exact)
{
    // Scale is linear. For example, MaxPixels 1e6 on a 4000 x 2000 work gives sqrt(0.125) ≈ 0.354
    // and a copy of 1414 x 707.
    const double Scale = std::sqrt(MaxPixels / (double(Work.Width()) * Work.Height()));
    Exact = !(Scale < 1) || ka::IsGeometryEffect(Job.Mode);
    if (Exact) {
        TBitmap32 Out = Work;
        RunEffectJob(Out, Job, Mask);
        return Out;
    }
    TBitmap32 Small, Out;
    StretchBitmap(Work, Small, std::max(1, int(Work.Width() * Scale)), std::max(1, int(Work.Height() * Scale)),
                  TResampler::Draft);
    TEffectJob Reduced = Job;
    // A pixel length shrinks with the copy, never below 1. For example, a radius of 10 at scale
    // 0.354 becomes RoundToInt(3.54) = 4.
    if (ka::ValueIsPixelLength(Job.Mode) && Job.Params.Value > 0)
        Reduced.Params.Value = std::max(1, ka::RoundToInt(Job.Params.Value * Scale));
    RunEffectJob(Small, Reduced, Mask);
    // Draft resampling both ways: the preview is approximate, as Exact = false reports.
    StretchBitmap(Small, Out, Work.Width(), Work.Height(), TResampler::Draft);
    return Out;
}
