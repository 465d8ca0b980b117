#pragma once
// The standard paint of a closed outline, shared by the box and outline
// kinds of objects (rectangles, ellipses, polygons, the frames of texts and
// callouts): the fill (hatch, texture, gradient or solid), the edge glow,
// then the outline; or, while the edge glow is built, one of its masks.

#include "common/KaGeometry.h"
#include "raster/KaGradients.h"
#include "raster/KaObjectEffects.h"
#include "raster/KaPainter.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QPainterPath>

#include <optional>

// Ordinals are stored in property rows: append, never reorder.
enum class TGradientFillMode { gfLinear, gfRadial, gfElliptic, gfEdging, gfHatch, gfTexture };

// The object's appearance, as its fields hold it. Colours are TColor32 whose
// alpha is ignored: Opacity gives it (clamped to 0..255), except for the
// hatch, which is always opaque.
struct TShapeStyle {
    TColor32 Color = 0;     // outline
    TColor32 FillColor = 0; // solid fill
    int Opacity = 255;
    bool IsOutline = true;
    bool IsFill = false;
    int PenStyle = 0; // TPenStyle
    int OutWidth = 1;

    int GradientMode = -1; // -1 none, else the gradient fill below applies
    int GradientFillMode = 0; // TGradientFillMode
    TGradientStops GradientStops; // BuildGradientStops, with the object's opacity
    int GradientLinearAngle = 0;
    bool GradientGammaCorrected = false;
    QString GradientTextureFileName;
    int GradientEdgingWidth = 15;
    int GradientHatchMode = 0;
    TColor32 GradientHatchForeColor = 0;
    TColor32 GradientHatchBackColor = 0;

    int DrawMode2 = 0; // 0 normal; 1, 2, 3 the masks of the edge glow
    bool Adjusting = false; // a handle is being dragged: no edge glow
    double Angle = 0;       // counter-clockwise on screen, about CenterPoint
    QPointF CenterPoint;
};

// What the kind supplies: its outline (filled even-odd), the rectangle the
// gradient and texture refer to, and whether smoothing is on.
struct TClosedOutline {
    QPainterPath Path;
    QRectF Bounds;
    bool Antialias = true;
    // Kinds whose paint reaches beyond Bounds (callout tails) may give the
    // linear gradient's rectangle and the elliptic gradient's final ellipse
    // box themselves.
    std::optional<QRectF> LinearGradientBounds;
    std::optional<QRectF> EllipticGradientBox;
    // The radial gradient centred on each figure of Path on its own.
    bool RadialPerFigure = false;
    // Open lines stroked with the outline pen after the outline.
    QPainterPath OutlineOnly;
    // Self-crossing free shapes fill by winding.
    Qt::FillRule FillRule = Qt::OddEvenFill;
};

namespace ka {

// Paints the object onto Target. The edge glow comes from Effects (built by
// BuildGradientEdging), placed by RotateRect.
void PaintClosedOutline(TBitmap32& Target, const TClosedOutline& Shape, const TShapeStyle& Style,
                        const TObjectEffectCache& Effects, const TRect& RotateRect);

} // namespace ka
