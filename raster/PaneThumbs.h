#pragma once
// The small pictures of the effect and frame pane: each one made from a
// small copy of the current picture, or from the item's own picture.
// Reentrant, so the pane's worker runs it off the user-interface thread.

#include "raster/Bitmap32.h"
#include "raster/EffectMode.h"

#include <functional>

namespace ka {

// One item of the pane. An item made from the picture shows its effect (or
// its Render) run on the picture's thumbnail; a picture item shows its own
// Picture (a frame's sample), resized to the box when Fit.
struct TPaneThumbJob {
    bool FromPicture = true;
    TEffectMode Mode = TEffectMode::emNone;
    // Made from the picture in place of the effect; it must own everything
    // it uses, since it runs on the worker thread.
    std::function<TBitmap32(const TBitmap32& Thumb)> Render;
    // The item's preview strength; 0 keeps the effect's default.
    int Parameter = 0;
    // The style effects' overlay, or the picture item's own picture.
    TBitmap32 Picture;
    bool Fit = false;
};

// The item's small picture for a box of BoxWidth x BoxHeight. An effect
// that cannot run (an unknown mode, a style effect without its overlay)
// shows the thumbnail unchanged.
TBitmap32 RenderPaneThumb(const TBitmap32& Thumb, const TPaneThumbJob& Job, int BoxWidth, int BoxHeight);

} // namespace ka
