#pragma once
// Modes of the document shared with the editor and the raster tools.
// Ordinals are kept in tables and tags: append, never reorder.

#include "raster/ProcessBitmapMode.h" // the painting tool of cmProcess

// What mouse input on the document does, and so what the overlay shows.
enum class TControlMode {
    cmObject,     // objects and the canvas: their handles
    cmProcess,    // a painting tool: its cursor
    cmEffectDraw, // an effect brush: its outline
};

// Which raster operation reports that it finished (OnProcessingDone).
enum class TProcessingMode { pmResize, pmTransform, pmMerge, pmCrop, pmErase, pmFill, pmEffects };
