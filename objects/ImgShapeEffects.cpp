// The painting glue of the object base: the appearance handed to the
// closed-outline paint, and the cached effect stages of one object in the
// order a composition runs them.

#include "objects/ImgShape.h"

#include "common/Color32.h"
#include "raster/KaGradients.h"

namespace {
// "ForeColor" and "BackColor" in an object's gradient stand for black.
constexpr TColor32 GradientWordColor = ka::Color32(0, 0, 0);

} // namespace

const TShapeStyle& TImgShape::PaintStyle()
{
    TShapeStyle& S = FPaintStyle;
    S.Color = ka::TableColorToColor32(FColor);
    S.FillColor = ka::TableColorToColor32(FFillColor);
    S.Opacity = FOpacity;
    S.IsOutline = FIsOutline;
    S.IsFill = FIsFill;
    S.PenStyle = FPenStyle;
    S.OutWidth = FOutWidth;
    S.GradientMode = FGradientMode;
    S.GradientFillMode = FGradientFillMode;
    if (FChanged2)
        S.GradientStops = ka::BuildGradientStops(FGradientPosition, FGradientOpacity, FGradientColor,
                                                 GradientWordColor, GradientWordColor, FOpacity);
    S.GradientLinearAngle = FGradientLinearAngle;
    S.GradientGammaCorrected = FGradientGammaCorrected;
    S.GradientTextureFileName = FGradientTextureFileName;
    S.GradientEdgingWidth = FGradientEdgingWidth > 0 ? FGradientEdgingWidth : DefaultEdgingWidth;
    S.GradientHatchMode = FGradientHatchMode;
    S.GradientHatchForeColor = ka::TableColorToColor32(FGradientHatchForeColor);
    S.GradientHatchBackColor = ka::TableColorToColor32(FGradientHatchBackColor);
    S.DrawMode2 = FDrawMode2;
    S.Adjusting = FAdjusting;
    S.Angle = FAngle;
    S.CenterPoint = QPointF(FCenterPoint.X, FCenterPoint.Y);
    return S;
}

TEffectFrame TImgShape::EffectFrame() const
{
    return {FRect, RotateRect(), FOpacity, FOutWidth, CalloutTailLength()};
}

void TImgShape::PaintMoved(TBitmap32& Target, QPoint Offset, int DrawMode2)
{
    // Back where it was and in normal painting mode even if Draw throws.
    struct TRestore {
        TImgShape& Shape;
        QPoint Offset;
        ~TRestore()
        {
            Shape.OffsetShape(-Offset.x(), -Offset.y());
            Shape.FDrawMode2 = 0;
        }
    };
    OffsetShape(Offset.x(), Offset.y());
    const TRestore Restore{*this, Offset};
    FDrawMode2 = DrawMode2;
    Draw(&Target);
}

TPaintObject TImgShape::PaintObject()
{
    return [this](TBitmap32& Target, QPoint Offset, int Mode) { PaintMoved(Target, Offset, Mode); };
}

TReflectSettings TImgShape::ReflectSettings() const
{
    return {FReflectDistance, FReflectBlurSize, FReflectOpacity, FReflectHeight};
}

void TImgShape::BuildGradientEdging()
{
    const bool Edging =
        FGradientMode >= 0 && TGradientFillMode(FGradientFillMode) == TGradientFillMode::gfEdging && FIsOutline;
    if (!Edging || !(FChanged2 || FRotated2))
        return;
    ka::BuildGradientEdging(FEffects, EffectFrame(), PaintStyle().GradientEdgingWidth,
                            PaintObject());
}

void TImgShape::BuildShadow()
{
    if (FShadowMode == -1 || !(FChanged2 || FRotated2))
        return;
    ka::BuildShadow(FEffects, EffectFrame(),
                    {FShadowAngle, FShadowDistance, FShadowZoomValue, FShadowBlurSize,
                     ka::TableColorToColor32(FShadowColor), FShadowOpacity},
                    PaintObject());
}

void TImgShape::DrawShadow(TBitmap32* ToBitmap)
{
    if (FShadowMode != -1)
        ka::DrawShadow(FEffects, RotateRect(), TargetOf(ToBitmap));
}

void TImgShape::DrawShadowReflection(TBitmap32* ToBitmap)
{
    if (FShadowMode == -1 || FReflectMode == -1)
        return;
    if (FChanged2 || FRotated2)
        ka::BuildShadowReflection(FEffects, ReflectSettings());
    ka::DrawShadowReflection(FEffects, RotateRect(), FReflectDistance, TargetOf(ToBitmap));
}

void TImgShape::DrawReflection(TBitmap32* ToBitmap)
{
    if (FReflectMode == -1)
        return;
    if (FChanged2 || FRotated2)
        ka::BuildReflection(FEffects, EffectFrame(), ReflectSettings(),
                            PaintObject());
    ka::DrawReflection(FEffects, RotateRect(), FReflectDistance, TargetOf(ToBitmap));
}

void TImgShape::DrawComposed(TBitmap32& Target, bool WithEffectsAlways)
{
    // While a drag reshapes the object its effects would be rebuilt on every
    // mouse move: they wait for the drag to end.
    const bool WithEffects = WithEffectsAlways || !(FCreating || FAdjusting);
    if (WithEffects) {
        BuildGradientEdging();
        BuildShadow();
        DrawShadowReflection(&Target);
        DrawReflection(&Target);
        DrawShadow(&Target);
    }
    Draw(&Target);
    if (WithEffects) {
        FChanged2 = false;
        FRotated2 = false;
    }
}
