#pragma once
// The pixel side of the effect brushes: the effect layer (the whole picture
// with a brush's effect, computed once per value) and the dab that copies a
// soft-edged disc of a layer into the picture.

#include "raster/Bitmap32.h"
#include "raster/EffectMode.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

namespace ka {

// Whether Mode is one of the effect brushes (mosaic to red eye).
bool IsEffectBrush(TEffectMode Mode);
// The brushes whose strokes move pixels (a warping engine, not dabs).
bool IsWarpingBrush(TEffectMode Mode);

// The picture with the brush's effect at Value (see the tool table: block
// size, blur radius, sharpen passes, dodge/burn strength, saturation
// -100..100). Colourize uses Color; translucent pixels of the mosaic are
// taken over Canvas. Modes without a layer of their own return Picture.
TBitmap32 MakeEffectLayer(const TBitmap32& Picture, TEffectMode Mode, int Value, TColor32 Color, TColor32 Canvas);

// Saturation -100 (grey) .. 0 (about unchanged) .. 100 (twice the distance
// from grey).
void SaturationFilter(TBitmap32& Work, int Value);
// Darkens red pupils and leaves other colours alone.
void RedEyeFilter(TBitmap32& Work);

// The most opaque edge a dab of Mode reaches at its centre.
int DabStrength(TEffectMode Mode, int Radius, bool Erase);
// Dabs closer than this, on both axes, to the previous one are skipped.
int DabSpacing(TEffectMode Mode);

// Blends a disc of From (Layer's size), centred on Centre with radius
// Radius, onto Layer; its alpha falls linearly from Strength at the centre
// to 0 at the rim and never exceeds From's own. Layer keeps its alpha, so a
// dab never changes transparency (a blurred layer's alpha included).
// Returns the square changed (empty when it misses Layer).
QRect PaintDab(TBitmap32& Layer, const TBitmap32& From, QPoint Centre, int Radius, int Strength);

} // namespace ka
