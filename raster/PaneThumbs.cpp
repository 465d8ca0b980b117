#include "raster/PaneThumbs.h"

#include "raster/EffectCatalogue.h"
#include "raster/Effects.h"
#include "raster/Resample.h"

namespace ka {

namespace {

// The effect's defaults, with the item's strength in its first value.
TEffectParams PreviewParams(TEffectMode Mode, int Parameter)
{
    TEffectParams Params;
    // Noise and torn edges look the same on every run of the pane.
    Params.Seed = 1;
    const TEffectInfo* Info = FindEffect(Mode);
    if (!Info)
        return Params;
    for (const TEffectParam& P : Info->Params)
        SetFieldValue(Params, P.Field, P.Default);
    if (Parameter > 0 && !Info->Params.empty())
        SetFieldValue(Params, Info->Params.front().Field, Parameter);
    return Params;
}

} // namespace

TBitmap32 RenderPaneThumb(const TBitmap32& Thumb, const TPaneThumbJob& Job, int BoxWidth, int BoxHeight)
{
    if (Job.Render)
        return Job.Render(Thumb);
    if (!Job.FromPicture) {
        if (!Job.Fit || Job.Picture.Empty())
            return Job.Picture;
        TBitmap32 Fitted;
        StretchBitmap(Job.Picture, Fitted, BoxWidth, BoxHeight, TResampler::Draft);
        return Fitted;
    }
    TBitmap32 Work = Thumb;
    RunEffect(Work, Job.Mode, PreviewParams(Job.Mode, Job.Parameter), Job.Picture.Empty() ? nullptr : &Job.Picture);
    return Work;
}

} // namespace ka
