#pragma once
// Frames around a picture: a padded border with a shaped window, a shaped
// cut-out with a stroked outline, and a coloured edge mask. Each one builds
// its result from the unframed picture, so a dialog may call it again and
// again with new values.

#include "raster/Bitmap32.h"

#include <QtCore/QPoint>

#include <memory>

namespace ka {

struct TFrameResult {
    TBitmap32 Picture;
    QPoint Offset; // where the unframed picture starts in Picture
    // False, with Picture empty, when the framed size would pass the
    // picture limit.
    bool Ok = true;
};

// Values of the pad frames (colours 0xAARRGGBB, opaque).
struct TPadValues {
    int V1 = 0, V2 = 0, V3 = 0;
    TColor32 C1 = 0xFF000000, C2 = 0xFF000000, C3 = 0xFF000000;
};
// Pad frame Mode (1..10) around Src; other modes act as mode 1.
TFrameResult PadFrame(const TBitmap32& Src, int Mode, const TPadValues& Values);

struct TBandValues {
    int Width = 0;           // the outline's width (V1)
    TColor32 Color = 0xFF000000;
    int Shape = 0;           // the shape value in per cent (V2)
    std::shared_ptr<const TBitmap32> Texture; // fills the outline instead of Color
    bool CanvasTransparent = true;
    TColor32 CanvasColor = 0xFFFFFFFF;
};
// Band frame Mode (1..16): Src cut to the mode's shape, with an outline.
TFrameResult BandFrame(const TBitmap32& Src, int Mode, const TBandValues& Values);

// Edge frame: Color laid over Src where Edge (resized to Src) is dark, at
// Opacity per cent. The size does not change.
TBitmap32 EdgeFrame(const TBitmap32& Src, const TBitmap32& Edge, int Opacity, TColor32 Color);

} // namespace ka
