#pragma once
// The cached effect stages of an object: the edge glow of the "Edging"
// gradient mode, the drop shadow, the reflection and the reflection of the
// shadow. Each stage is built into a bitmap of its own when the object has
// changed (Build...), and that bitmap is laid onto the picture on every
// composition (Draw...): the shadow and the reflections under the object,
// the edge glow by the object's own paint (raster/KaPainterShape.h).
//
// The stages paint the object through a callback, into scratch bitmaps the
// size of the object's rotated bounds grown by a margin, with the object
// centred. Rectangles here are TRect: Right and Bottom are exclusive, the
// width is Right - Left.

#include "common/KaGeometry.h"
#include "raster/Bitmap32.h"

#include <QtCore/QPoint>

#include <functional>

// Paints the object into Target moved by Offset, in the given DrawMode2:
// 0 normally; 1, 2 and 3 the masks of the edge glow (outline one pixel wide,
// outline 2 x edging width wide, inside filled; opaque, not smoothed).
using TPaintObject = std::function<void(TBitmap32& Target, QPoint Offset, int DrawMode2)>;

// What the stages need to know of the object.
struct TEffectFrame {
    TRect SRect;      // unrotated bounds
    TRect RotateRect; // bounds of the rotated object (SRect when not rotated)
    int Opacity = 255;
    int OutWidth = 0;
    int CalloutTail = 0; // longest tail of a callout of style 1, 8 or 9; else 0
};

struct TShadowSettings {
    int Angle = 0;    // degrees: 0 right, 90 down
    int Distance = 0; // pixels
    int ZoomValue = 0; // enlargement in per cent of the object's size
    int BlurSize = 0;  // NeighbourBlur passes
    TColor32 Color = 0; // alpha ignored
    int Opacity = 255;
};

struct TReflectSettings {
    int Distance = 0; // gap below the object's bottom
    int BlurSize = 0;
    int Opacity = 255;
    int Height = 0; // visible part in per cent of the height; 0 shows all
};

// The cached bitmaps of one object, with the margins and offsets that place
// them. The object owns one and rebuilds its stages when it changes.
struct TObjectEffectCache {
    TBitmap32 GradientEdgingBmp;
    int GradientEdgingExtendLength = 0;

    TBitmap32 ShadowBmp;
    int ShadowExtendLength = 0;
    int ShadowOffsetAngleLeft = 0;
    int ShadowOffsetAngleTop = 0;
    int ShadowOffsetZoomLeft = 0;
    int ShadowOffsetZoomTop = 0;

    TBitmap32 ShadowReflectBmp;

    TBitmap32 ReflectBmp;
    int ReflectExtendLength = 0;
};

namespace ka {

// Passes of a blur that replaces every pixel but the one-pixel border,
// channel by channel, by (up + down + left + right) div 4, row by row from
// left to right in place: the upper and left neighbours are already this
// pass's results. At most MaxBlurPasses are made.
constexpr int MaxBlurPasses = 100;
void NeighbourBlur(TBitmap32& Bitmap, int Passes);

// The shadow's displacement: (round(cos a x d), round(sin a x d)), halves to
// even, and (0, 0) for distance 0.
QPoint ShadowAngleOffset(int Angle, int Distance);

// Fades a reflection (row 0 = the row nearest the object): with
// c = trunc(height x HeightPercent / 100) > 0, row i loses round(i x 255 / c)
// of alpha and rows from c on become transparent. HeightPercent <= 0 (or
// c = 0) leaves it as it is.
void FadeReflection(TBitmap32& Bitmap, int HeightPercent);

// The edge glow: the object's colour along the inside of its outline,
// opaque at the outline and fading out over EdgingWidth pixels, never
// outside the shape. Drawn at half the object's opacity.
void BuildGradientEdging(TObjectEffectCache& Cache, const TEffectFrame& Frame, int EdgingWidth,
                         const TPaintObject& Paint);
void DrawGradientEdging(const TObjectEffectCache& Cache, const TRect& RotateRect, TBitmap32& Target);

// The shadow: the object's silhouette in the shadow colour, enlarged by the
// zoom value, blurred and displaced by angle and distance.
void BuildShadow(TObjectEffectCache& Cache, const TEffectFrame& Frame, const TShadowSettings& Shadow,
                 const TPaintObject& Paint);
void DrawShadow(const TObjectEffectCache& Cache, const TRect& RotateRect, TBitmap32& Target);

// The reflection: the object mirrored below itself, blurred and faded.
void BuildReflection(TObjectEffectCache& Cache, const TEffectFrame& Frame, const TReflectSettings& Reflect,
                     const TPaintObject& Paint);
void DrawReflection(const TObjectEffectCache& Cache, const TRect& RotateRect, int ReflectDistance,
                    TBitmap32& Target);

// The reflection of the shadow, made from the built shadow (BuildShadow
// first).
void BuildShadowReflection(TObjectEffectCache& Cache, const TReflectSettings& Reflect);
void DrawShadowReflection(const TObjectEffectCache& Cache, const TRect& RotateRect, int ReflectDistance,
                          TBitmap32& Target);

} // namespace ka
