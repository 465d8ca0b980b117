#pragma once
// What an active effect brush keeps between its strokes.

#include "raster/Bitmap32.h"
#include "raster/EffectMode.h"
#include "raster/ImageWarping.h"

#include <QtCore/QPoint>

#include <memory>
#include <optional>

struct TEffectBrushState {
    TEffectMode Mode = TEffectMode::emNone;
    int Value = 0;
    // Dabs copy from Layer (the effect applied; for bokeh and colouring the
    // picture as it was; for the highlighter the marker strokes) and erase
    // from Unmodified (for bokeh and colouring the processed picture).
    TBitmap32 Layer;
    TBitmap32 Unmodified;
    std::unique_ptr<ka::TImgWarping> Warping;
    // The undo step the warping engine's last stroke made: any other step
    // at the next press means undo changed the picture under the engine.
    int WarpingUndoIndex = -1;
    std::optional<QPoint> LastDab;
    std::optional<QPoint> HighlightLast;
    // Snapshots bokeh and colouring took before anything was painted.
    int UndoTempCount = 0;
    bool Painted = false;
    bool Done = false;
};
