#include "dialogs/GradientValues.h"

#include "dialogs/EffectValues.h"

#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <algorithm>

namespace {

constexpr int ColMode = 29, ColHatchStyle = 87, ColHatchFore = 88, ColHatchBack = 89, ColColors = 90,
              ColOpacities = 91, ColPositions = 92, ColKind = 95, ColAngle = 96, ColTexture = 97, ColEdging = 98,
              ColGamma = 99;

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
