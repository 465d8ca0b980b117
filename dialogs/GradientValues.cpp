#include "dialogs/GradientValues.h"

#include "dialogs/EffectValues.h"

#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <algorithm>

namespace {

constexpr int ColMode = 29, ColHatchStyle = 87, ColHatchFore = 88, ColHatchBack = 89, ColColors = 90,
              ColOpacities = 91, ColPositions = 92, ColKind = 95, ColAngle = 96, ColTexture = 97, ColEdging = 98,
              ColGamma = 99;

// A text's letters: 59 the mode, then the lists and the fill settings.
constexpr int ColTextMode = 59, ColTextColors = 60, ColTextOpacities = 61, ColTextPositions = 62, ColTextKind = 63,
              ColTextAngle = 64, ColTextEdging = 65, ColTextGamma = 66, ColTextTexture = 67;

// Letters are filled linear, elliptic or from a texture.
TGradientKind TextKind(int Kind)
{
    return Kind == int(TGradientKind::Elliptic) || Kind == int(TGradientKind::Texture) ? TGradientKind(Kind)
                                                                                       : TGradientKind::Linear;
}

QString Text(const TRow& R, int Col)
{
    return ka::ReadTextCell(R, Col);
}

void Put(TRow& Row, int Col, const QString& Value)
{
    SetRowCell(Row, Col, Value);
}

} // namespace

TGradientValues TGradientValues::Of(const TImgShape& S)
{
    TGradientValues V;
    V.Mode = S.GradientMode();
    V.Colors = S.GradientColor();
    V.Opacities = S.GradientOpacity();
    V.Positions = S.GradientPosition();
    V.Kind = TGradientKind(std::clamp(S.GradientFillMode(), 0, 5));
    V.Angle = S.GradientLinearAngle();
    V.EdgingWidth = S.GradientEdgingWidth();
    V.TextureFile = S.GradientTextureFileName();
    V.HatchStyle = S.GradientHatchMode();
    V.HatchForeColor = S.GradientHatchForeColor();
    V.HatchBackColor = S.GradientHatchBackColor();
    V.Gamma = S.GradientGammaCorrected();
    return V;
}

TGradientValues TGradientValues::Of(const TRow& R)
{
    TGradientValues V;
    V.Mode = ka::ReadClampedCell(R, ColMode, -1, -1, 1000);
    if (!Text(R, ColColors).isEmpty()) {
        V.Colors = Text(R, ColColors);
        V.Opacities = Text(R, ColOpacities);
        V.Positions = Text(R, ColPositions);
    }
    V.Kind = TGradientKind(ka::ReadClampedCell(R, ColKind, 0, 0, 5));
    V.Angle = ka::ReadClampedCell(R, ColAngle, 0, 0, 360);
    V.EdgingWidth = ka::ReadClampedCell(R, ColEdging, 10, 5, 30);
    V.TextureFile = UnescapeText(Text(R, ColTexture)).replace(u'\\', u'/');
    V.HatchStyle = ka::ReadClampedCell(R, ColHatchStyle, 0, 0, 17);
    V.HatchForeColor = ka::ReadClampedCell(R, ColHatchFore, 0, 0, 0xFFFFFF);
    V.HatchBackColor = ka::ReadClampedCell(R, ColHatchBack, 0xFFFFFF, 0, 0xFFFFFF);
    V.Gamma = ka::ReadClampedCell(R, ColGamma, 0, -1, 1) != 0;
    return V;
}

void TGradientValues::ApplyTo(TImgShape& S) const
{
    S.SetGradientMode(Mode);
    S.SetGradientColor(Colors);
    S.SetGradientOpacity(Opacities);
    S.SetGradientPosition(Positions);
    S.SetGradientFillMode(int(Kind));
    S.SetGradientLinearAngle(Angle);
    S.SetGradientEdgingWidth(EdgingWidth);
    S.SetGradientTextureFileName(TextureFile);
    S.SetGradientHatchMode(HatchStyle);
    S.SetGradientHatchForeColor(HatchForeColor);
    S.SetGradientHatchBackColor(HatchBackColor);
    S.SetGradientGammaCorrected(Gamma);
    S.SetChanged2(true);
}

void TGradientValues::StoreIn(TRow& R) const
{
    Put(R, ColColors, Colors);
    Put(R, ColOpacities, Opacities);
    Put(R, ColPositions, Positions);
    Put(R, ColKind, QString::number(int(Kind)));
    Put(R, ColEdging, QString::number(EdgingWidth));
    Put(R, ColAngle, QString::number(Angle));
    Put(R, ColTexture, EscapeText(TextureFile));
    Put(R, ColHatchStyle, QString::number(HatchStyle));
    Put(R, ColHatchFore, QString::number(HatchForeColor));
    Put(R, ColHatchBack, QString::number(HatchBackColor));
    Put(R, ColGamma, Gamma ? QStringLiteral("-1") : QStringLiteral("0"));
}

TTextGradientValues TTextGradientValues::Of(const TImgShape& S)
{
    TTextGradientValues V;
    const auto* Text = dynamic_cast<const TImgText*>(&S);
    if (!Text)
        return V;
    const TTextAttributes& A = Text->Attributes();
    V.Mode = A.TextGradientMode;
    if (!A.TextGradientColor.isEmpty()) {
        V.Colors = A.TextGradientColor;
        V.Opacities = A.TextGradientOpacity;
        V.Positions = A.TextGradientPosition;
    }
    V.Kind = TextKind(A.TextGradientFillMode);
    V.Angle = A.TextGradientLinearAngle;
    V.EdgingWidth = std::clamp(A.TextGradientEdgingWidth, 5, 30);
    V.TextureFile = A.TextGradientTextureFileName;
    V.Gamma = A.TextGradientGammaCorrected;
    return V;
}

TTextGradientValues TTextGradientValues::Of(const TRow& R)
{
    TTextGradientValues V;
    V.Mode = ka::ReadClampedCell(R, ColTextMode, -1, -1, 1000);
    if (!Text(R, ColTextColors).isEmpty()) {
        V.Colors = Text(R, ColTextColors);
        V.Opacities = Text(R, ColTextOpacities);
        V.Positions = Text(R, ColTextPositions);
    }
    V.Kind = TextKind(ka::ReadClampedCell(R, ColTextKind, 0, 0, 5));
    V.Angle = ka::ReadClampedCell(R, ColTextAngle, 0, 0, 360);
    V.EdgingWidth = ka::ReadClampedCell(R, ColTextEdging, 10, 5, 30);
    V.TextureFile = UnescapeText(Text(R, ColTextTexture)).replace(u'\\', u'/');
    V.Gamma = ka::ReadClampedCell(R, ColTextGamma, 0, -1, 1) != 0;
    return V;
}

TTextGradientValues TTextGradientValues::OfPreset(const TRow& P, int Mode)
{
    TTextGradientValues V;
    V.Mode = Mode;
    if (!Text(P, 0).isEmpty()) {
        V.Colors = Text(P, 0);
        V.Opacities = Text(P, 1);
        V.Positions = Text(P, 2);
    }
    V.Kind = TextKind(ka::ReadClampedCell(P, 5, 0, 0, 5));
    V.Angle = ka::ReadClampedCell(P, 6, 0, 0, 360);
    V.TextureFile = UnescapeText(Text(P, 7)).replace(u'\\', u'/');
    V.EdgingWidth = ka::ReadClampedCell(P, 8, 10, 5, 30);
    V.Gamma = ka::ReadClampedCell(P, 9, 0, -1, 1) != 0;
    return V;
}

void TTextGradientValues::ApplyTo(TImgShape& S) const
{
    auto* Text = dynamic_cast<TImgText*>(&S);
    if (!Text)
        return;
    TTextAttributes& A = Text->EditAttributes();
    A.TextGradientMode = Mode;
    A.TextGradientColor = Colors;
    A.TextGradientOpacity = Opacities;
    A.TextGradientPosition = Positions;
    A.TextGradientFillMode = int(TextKind(int(Kind)));
    A.TextGradientLinearAngle = Angle;
    A.TextGradientEdgingWidth = EdgingWidth;
    A.TextGradientTextureFileName = TextureFile;
    A.TextGradientGammaCorrected = Gamma;
    S.SetChanged2(true);
}

void TTextGradientValues::StoreIn(TRow& R) const
{
    Put(R, ColTextMode, QString::number(Mode));
    Put(R, ColTextColors, Colors);
    Put(R, ColTextOpacities, Opacities);
    Put(R, ColTextPositions, Positions);
    Put(R, ColTextKind, QString::number(int(TextKind(int(Kind)))));
    Put(R, ColTextAngle, QString::number(Angle));
    Put(R, ColTextTexture, EscapeText(TextureFile));
    Put(R, ColTextEdging, QString::number(EdgingWidth));
    Put(R, ColTextGamma, Gamma ? QStringLiteral("-1") : QStringLiteral("0"));
}
