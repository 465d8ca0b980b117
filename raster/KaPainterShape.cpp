/*
 * Paints one closed-outline object onto a bitmap through a TKaPainter set to the object's
 * rotation. When DrawMode2 is non-zero, only one hard-edged mask of the edge glow is drawn.
 * Otherwise the order is fill, then edge glow, then the outline and the extra open lines. Fill
 * picks hatch, texture, gradient or solid from the style; each gradient fill builds its own table
 * and source when it is called.
 */
#include "raster/KaPainterShape.h"

#include "raster/KaHatch.h"
#include "raster/KaPainterGradients.h"
#include "raster/KaTexture.h"

#include <algorithm>

namespace ka {

namespace {

TColor32 WithOpacity(TColor32 Color, int Opacity)
{
    // Replaces the colour's alpha with Opacity clamped to 0..255; Opacity 300 gives 255.
    return (Color & 0x00FFFFFFu) | (TColor32(std::clamp(Opacity, 0, 255)) << 24);
}

TFillSource GradientSource(const TShapeStyle& Style, const TClosedOutline& Shape, const QTransform& ToDrawing)
{
    const TGradientTable table(Style.GradientStops, Style.GradientGammaCorrected);
    // The default branch serves gfElliptic. The rectangles supplied by the object kind take
    // precedence over ones derived from Bounds.
    switch (TGradientFillMode(Style.GradientFillMode)) {
    case TGradientFillMode::gfLinear:
        return LinearGradientSource(table, Shape.LinearGradientBounds.value_or(Shape.Bounds), Style.GradientLinearAngle,
                                    ToDrawing);
    case TGradientFillMode::gfRadial:
        return PathGradientSource(table, Shape.Path, ToDrawing);
    default:
        return EllipseGradientSource(
            table, Shape.EllipticGradientBox.value_or(EllipticGradientRect(Shape.Bounds, Style.CenterPoint)), ToDrawing);
    }
}

void FillGradient(TKaPainter& Painter, const QPainterPath& Path, const TClosedOutline& Shape, const TShapeStyle& Style)
{
    // With RadialPerFigure, each flattened subpath is filled on its own, so each figure's gradient
    // centres on that figure's own centroid.
    if (!Shape.RadialPerFigure || TGradientFillMode(Style.GradientFillMode) != TGradientFillMode::gfRadial) {
        Painter.FillPath(Path, GradientSource(Style, Shape, Painter.ToDrawing()));
        return;
    }
    for (const QPolygonF& Figure : Path.toSubpathPolygons()) {
        TClosedOutline One = Shape;
        One.Path = QPainterPath();
        One.Path.addPolygon(Figure);
        Painter.FillPath(One.Path, GradientSource(Style, One, Painter.ToDrawing()));
    }
}

void Fill(TKaPainter& Painter, const QPainterPath& Path, const TClosedOutline& Shape, const TShapeStyle& Style)
{
    const auto mode = TGradientFillMode(Style.GradientFillMode);
    // With a gradient mode set, the hatch and texture branches return even when nothing could be
    // painted, so the solid fill is not used as a fallback.
    if (Style.GradientMode >= 0) {
        switch (mode) {
        case TGradientFillMode::gfHatch:
            if (const auto tile = HatchTile(HatchPatternOfMode(Style.GradientHatchMode)))
                Painter.FillPath(Path, HatchSource(*tile, Style.GradientHatchForeColor, Style.GradientHatchBackColor));
            return;
        case TGradientFillMode::gfTexture:
            // A texture that cannot be read leaves the object unfilled.
            if (!Style.GradientTextureFileName.isEmpty())
                if (auto texture = FindTexture(Style.GradientTextureFileName))
                    Painter.FillPath(Path,
                                     TextureSource(std::move(texture), Shape.Bounds.topLeft(), Painter.ToDrawing()));
            return;
        case TGradientFillMode::gfLinear:
        case TGradientFillMode::gfRadial:
        case TGradientFillMode::gfElliptic:
            FillGradient(Painter, Path, Shape, Style);
            return;
        default:
            break; // the edge glow (or an unknown mode) fills solid
        }
    }
    if (Style.IsFill)
        Painter.FillPath(Path, WithOpacity(Style.FillColor, Style.Opacity));
}

// The masks the edge glow is built from: not smoothed, fully opaque.
void PaintEdgingMask(TKaPainter& Painter, const QPainterPath& Path, const TShapeStyle& Style)
{
    // Anti-aliasing is switched off so every mask pixel is either painted fully or not at all.
    // Mode 2 strokes twice the edging width, so the band reaches the edging width on each side of
    // the outline.
    Painter.SetAntialias(false);
    const TColor32 opaque = WithOpacity(Style.Color, 255);
    switch (Style.DrawMode2) {
    case 1:
        Painter.StrokePath(Path, opaque, 1);
        break;
    case 2:
        Painter.StrokePath(Path, opaque, 2.0 * Style.GradientEdgingWidth);
        break;
    case 3:
        Painter.FillPath(Path, opaque);
        break;
    default:
        break;
    }
}

} // namespace

void PaintClosedOutline(TBitmap32& Target, const TClosedOutline& Shape, const TShapeStyle& Style,
                        const TObjectEffectCache& Effects, const TRect& RotateRect)
{
    TKaPainter painter(Target);
    if (Style.Angle != 0)
        painter.SetRotation(Style.Angle, Style.CenterPoint);
    QPainterPath path = Shape.Path;
    path.setFillRule(Shape.FillRule);
    // A mask pass paints nothing else.
    if (Style.DrawMode2 != 0) {
        PaintEdgingMask(painter, path, Style);
        return;
    }
    painter.SetAntialias(Shape.Antialias);
    Fill(painter, path, Shape, Style);
    if (!Style.IsOutline)
        return;
    // The glow is placed after the fill and before the stroke, so the outline stays on top. It is
    // skipped while a handle is being dragged.
    if (Style.GradientMode >= 0 && TGradientFillMode(Style.GradientFillMode) == TGradientFillMode::gfEdging &&
        !Style.Adjusting)
        DrawGradientEdging(Effects, RotateRect, Target);
    const TColor32 outline = WithOpacity(Style.Color, Style.Opacity);
    painter.StrokePath(path, outline, Style.OutWidth, Style.PenStyle);
    // The open lines are stroked separately, after the outline, with the same pen.
    if (!Shape.OutlineOnly.isEmpty())
        painter.StrokePath(Shape.OutlineOnly, outline, Style.OutWidth, Style.PenStyle);
}

} // namespace ka
