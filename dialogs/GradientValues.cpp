/*
 * Copies gradient settings between a shape's own fields, a tool's row and a preset row.
 * TGradientCells names the columns of each row layout, so one ReadCells and one StoreCells serve
 * object rows, a text's letter columns and preset rows. The Of and ApplyTo pairs copy between the
 * value structs and a shape. A text gradient's kind is narrowed by TextKind on every read and
 * write, and hatch settings live only in the object row's own columns.
 */
#include "dialogs/GradientValues.h"

#include "dialogs/EffectValues.h"

#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <algorithm>

namespace {

// These hatch columns are outside TGradientCells, so only the object row's Of and StoreIn touch
// them.
constexpr int ColHatchStyle = 87, ColHatchFore = 88, ColHatchBack = 89;

// Where a row keeps a gradient; Mode -1 for a row without one.
struct TGradientCells {
    // The initialisers below follow this member order, so in TextCells the edging is 65 and the
    // texture is 67.
    int Mode, Colors, Opacities, Positions, Kind, Angle, Texture, Edging, Gamma;
};
constexpr TGradientCells ObjectCells{29, 90, 91, 92, 95, 96, 97, 98, 99};
// A text's letters: 59 the mode, then the lists and the fill settings.
constexpr TGradientCells TextCells{59, 60, 61, 62, 63, 64, 67, 65, 66};
// A row of the object gradient presets.
constexpr TGradientCells PresetCells{-1, 0, 1, 2, 5, 6, 7, 8, 9};

// Letters are filled linear, elliptic or from a texture.
TGradientKind TextKind(int Kind)
{
    // Radial, edging and hatch (1, 3, 4) become linear, and so does any other number. Only 2 and 5
    // are kept.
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

void ReadCells(const TRow& R, const TGradientCells& C, TGradientValues& V)
{
    if (C.Mode >= 0)
        V.Mode = ka::ReadClampedCell(R, C.Mode, -1, -1, 1000);
    // An empty colour cell leaves all three lists at the struct's two-stop defaults, rather than
    // giving an empty gradient.
    if (!Text(R, C.Colors).isEmpty()) {
        V.Colors = Text(R, C.Colors);
        V.Opacities = Text(R, C.Opacities);
        V.Positions = Text(R, C.Positions);
    }
    V.Kind = TGradientKind(ka::ReadClampedCell(R, C.Kind, 0, 0, 5));
    V.Angle = ka::ReadClampedCell(R, C.Angle, 0, 0, 360);
    V.EdgingWidth = ka::ReadClampedCell(R, C.Edging, 10, 5, 30);
    // A texture path stored with backslashes comes back with forward slashes.
    V.TextureFile = UnescapeText(Text(R, C.Texture)).replace(u'\\', u'/');
    // Any nonzero cell value counts as on. StoreCells writes it back as "-1".
    V.Gamma = ka::ReadClampedCell(R, C.Gamma, 0, -1, 1) != 0;
}

void StoreCells(TRow& R, const TGradientCells& C, const TGradientValues& V)
{
    // Mode is not written here. The text row's StoreIn writes it separately.
    Put(R, C.Colors, V.Colors);
    Put(R, C.Opacities, V.Opacities);
    Put(R, C.Positions, V.Positions);
    Put(R, C.Kind, QString::number(int(V.Kind)));
    Put(R, C.Edging, QString::number(V.EdgingWidth));
    Put(R, C.Angle, QString::number(V.Angle));
    Put(R, C.Texture, EscapeText(V.TextureFile));
    Put(R, C.Gamma, V.Gamma ? QStringLiteral("-1") : QStringLiteral("0"));
}

} // namespace

TGradientValues TGradientValues::Of(const TImgShape& S)
{
    TGradientValues V;
    V.Mode = S.GradientMode();
    V.Colors = S.GradientColor();
    V.Opacities = S.GradientOpacity();
    V.Positions = S.GradientPosition();
    // A fill mode from the shape outside 0..5 is clamped to the enum's range.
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
    ReadCells(R, ObjectCells, V);
    V.HatchStyle = ka::ReadClampedCell(R, ColHatchStyle, 0, 0, 17);
    V.HatchForeColor = ka::ReadClampedCell(R, ColHatchFore, 0, 0, 0xFFFFFF);
    V.HatchBackColor = ka::ReadClampedCell(R, ColHatchBack, 0xFFFFFF, 0, 0xFFFFFF);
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
    StoreCells(R, ObjectCells, *this);
    Put(R, ColHatchStyle, QString::number(HatchStyle));
    Put(R, ColHatchFore, QString::number(HatchForeColor));
    Put(R, ColHatchBack, QString::number(HatchBackColor));
}

TTextGradientValues TTextGradientValues::Of(const TImgShape& S)
{
    TTextGradientValues V;
    // Only a TImgText has letter attributes, so any other shape returns the defaults.
    const auto* Text = dynamic_cast<const TImgText*>(&S);
    if (!Text)
        return V;
    const TTextAttributes& A = Text->Attributes();
    V.Mode = A.TextGradientMode;
    // As in ReadCells, an empty colour list keeps the default stops.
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
    ReadCells(R, TextCells, V);
    // The row can hold any kind from 0 to 5, but letters take only linear, elliptic or texture.
    V.Kind = TextKind(int(V.Kind));
    return V;
}

TTextGradientValues TTextGradientValues::OfPreset(const TRow& P, int Mode)
{
    TTextGradientValues V;
    ReadCells(P, PresetCells, V);
    // A preset row has no mode column, so the caller's Mode is used.
    V.Mode = Mode;
    V.Kind = TextKind(int(V.Kind));
    return V;
}

void TTextGradientValues::ApplyTo(TImgShape& S) const
{
    // Shapes other than texts are left untouched.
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
    Put(R, TextCells.Mode, QString::number(Mode));
    // A copy is narrowed, so the stored kind is one the letters support while *this stays as it
    // is.
    TTextGradientValues Letters = *this;
    Letters.Kind = TextKind(int(Kind));
    StoreCells(R, TextCells, Letters);
}
