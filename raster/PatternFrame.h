#pragma once
// The pattern frame: bands of layers around the picture, each a solid
// colour (with an optional shaded inner edge) or a pattern piece tiled over
// the band or run along its edges with mitred corners.

#include "raster/Frames.h"

#include <vector>

class TDataTable;

namespace ka {

struct TPatternLayer {
    bool InUse = false;
    bool Solid = false;
    TColor32 Color = 0xFF000000;
    bool AlongEdges = false; // run the piece along the edges, else tile it
    bool Stereo = false;
    int StereoWidth = 1;
    int Top = 0, Left = 0, Right = 0, Bottom = 0;
    TBitmap32 Piece;
};

// The layers of a frame's table, innermost first (cells 0 in use, 1 solid,
// 2 colour, 3 pattern mode, 5 stereo, 6 stereo width, 10 to 13 the widths
// at the top, left, right and bottom; the piece is the row's picture).
std::vector<TPatternLayer> PatternLayers(const TDataTable& Table);

// The frame around Src; the canvas colour fills what the layers leave.
TFrameResult PatternFrame(const TBitmap32& Src, const std::vector<TPatternLayer>& Layers, TColor32 CanvasColor);

// Draws Piece inside Rect of Dst (clipped to it): tiled from its top-left
// corner, or along the edges. An empty piece draws nothing.
void DrawPatternPiece(TBitmap32& Dst, const TBitmap32& Piece, const QRect& Rect, bool AlongEdges);

} // namespace ka
