// The painting glue of the object base: the appearance handed to the
// closed-outline paint, the cached effect stages of one object in the order
// a composition runs them, and where they paint.

#include "objects/ImgShape.h"

#include "common/Color32.h"
#include "raster/KaGradients.h"

namespace {
// "ForeColor" and "BackColor" in an object's gradient stand for black.
constexpr TColor32 GradientWordColor = ka::Color32(0, 0, 0);

} // namespace

TGradientStops TImgShape::ObjectGradientStops(const QString& Positions, const QString& Opacities,
                                              const QString& Colors, int Opacity)
{
    return ka::BuildGradientStops(Positions, Opacities, Colors, GradientWordColor, GradientWordColor, Opacity);
}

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
    // Keyed on what they are made of rather than on Changed2, which the
    // composition clears before the object paints.
    auto StopsSource = std::tuple(FGradientPosition, FGradientOpacity, FGradientColor, FOpacity);
    if (StopsSource != FGradientStopsSource) {
        S.GradientStops = ObjectGradientStops(FGradientPosition, FGradientOpacity, FGradientColor, FOpacity);
        FGradientStopsSource = std::move(StopsSource);
    }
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

void TImgShape::BuildEffects()
{
    const bool Edging =
        FGradientMode >= 0 && TGradientFillMode(FGradientFillMode) == TGradientFillMode::gfEdging && FIsOutline;
    if (Edging)
        ka::BuildGradientEdging(FEffects, EffectFrame(), PaintStyle().GradientEdgingWidth, PaintObject());
    if (FShadowMode != -1)
        ka::BuildShadow(FEffects, EffectFrame(),
                        {FShadowAngle, FShadowDistance, FShadowZoomValue, FShadowBlurSize,
                         ka::TableColorToColor32(FShadowColor), FShadowOpacity},
                        PaintObject());
    if (FShadowMode != -1 && FReflectMode != -1)
        ka::BuildShadowReflection(FEffects, ReflectSettings());
    if (FReflectMode != -1)
        ka::BuildReflection(FEffects, EffectFrame(), ReflectSettings(), PaintObject());
}

void TImgShape::DrawEffects(TBitmap32& Target) const
{
    const TRect R = RotateRect();
    if (FShadowMode != -1 && FReflectMode != -1)
        ka::DrawShadowReflection(FEffects, R, FReflectDistance, Target);
    if (FReflectMode != -1)
        ka::DrawReflection(FEffects, R, FReflectDistance, Target);
    if (FShadowMode != -1)
        ka::DrawShadow(FEffects, R, Target);
}

bool TImgShape::PrepareComposed(bool WithEffectsAlways)
{
    // While a drag reshapes the object its effects would be rebuilt on every
    // mouse move: they wait for the drag to end.
    if (!WithEffectsAlways && (FCreating || FAdjusting))
        return false;
    if (FChanged2 || FRotated2) {
        BuildEffects();
        FChanged2 = false;
        FRotated2 = false;
    }
    return true;
}

void TImgShape::PaintComposed(TBitmap32& Target, bool WithEffects)
{
    if (WithEffects)
        DrawEffects(Target);
    Draw(&Target);
}

void TImgShape::DrawComposed(TBitmap32& Target, bool WithEffectsAlways)
{
    PaintComposed(Target, PrepareComposed(WithEffectsAlways));
}

QRect TImgShape::PaintedRect() const
{
    // The margin the shadow and reflection scratch bitmaps give the object
    // (raster/KaObjectEffects.cpp), without the blur.
    constexpr int SafetyMargin = 9;
    const TRect R = RotateRect();
    if (R.Right <= R.Left || R.Bottom <= R.Top)
        return {};
    const int e = FOutWidth / 2 + SafetyMargin + CalloutTailLength();
    return QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1)).adjusted(-e, -e, e, e);
}

QRect TImgShape::DrawnRect(bool WithEffects) const
{
    QRect Result = PaintedRect();
    if (!WithEffects || Result.isEmpty())
        return Result;
    // Where ka::DrawShadow, DrawReflection and DrawShadowReflection lay the
    // cached bitmaps.
    const TRect R = RotateRect();
    const TObjectEffectCache& C = FEffects;
    const auto Lay = [&Result](const TBitmap32& Effect, int X, int Y) {
        if (!Effect.Empty())
            Result |= QRect(X, Y, Effect.Width(), Effect.Height());
    };
    const int ShadowLeft = R.Left + C.ShadowOffsetAngleLeft - C.ShadowExtendLength - C.ShadowOffsetZoomLeft;
    const int ShadowTop = C.ShadowOffsetAngleTop - C.ShadowExtendLength - C.ShadowOffsetZoomTop;
    if (FShadowMode != -1)
        Lay(C.ShadowBmp, ShadowLeft, R.Top + ShadowTop);
    if (FShadowMode != -1 && FReflectMode != -1)
        Lay(C.ShadowReflectBmp, ShadowLeft, R.Bottom + FReflectDistance + ShadowTop);
    if (FReflectMode != -1)
        Lay(C.ReflectBmp, R.Left - C.ReflectExtendLength, R.Bottom + FReflectDistance - C.ReflectExtendLength);
    return Result;
}
