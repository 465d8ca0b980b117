/*
 * Moves shadow and reflection settings between a TImgShape, a tool's TRow of text cells, and the
 * plain value structs that the dialogs edit. Reading a row clamps each cell to a range and falls
 * back to a default, while writing grows the row as far as the column needs. It also converts
 * opacity to and from per cent, and a pointer offset to a dial angle.
 */
#include "dialogs/EffectValues.h"

#include "common/KaMath.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Columns of a tool's row.
constexpr int ColShadowMode = 27, ColReflectMode = 28;
constexpr int ColShadowAngle = 70, ColShadowDistance = 71, ColShadowZoom = 72, ColShadowBlur = 73,
              ColShadowColor = 74, ColShadowOpacity = 75;
constexpr int ColReflectDistance = 81, ColReflectBlur = 83, ColReflectOpacity = 85, ColReflectHeight = 86;

int Cell(const TRow& Row, int Col, int Default, int Min, int Max)
{
    return ka::ReadClampedCell(Row, Col, Default, Min, Max);
}

void Put(TRow& Row, int Col, int Value)
{
    SetRowCell(Row, Col, QString::number(Value));
}

} // namespace

void SetRowCell(TRow& Row, int Col, const QString& Text)
{
    // Pads with empty cells up to Col: a row of 10 cells written at column 27 gains 18 cells,
    // indices 10 to 27.
    while (Row.ItemCount() <= Col)
        Row.AddItem(QString());
    Row.Items(Col).SetText(Text);
}

int OpacityToPercent(int Opacity)
{
    // Clamped first; 128 gives 128 / 255 * 100 = 50.2, which rounds to 50.
    return ka::RoundToInt(std::clamp(Opacity, 0, 255) / 255.0 * 100);
}

int PercentToOpacity(int Percent)
{
    // 40 per cent gives 40 * 255 / 100.0 = 102.
    return ka::RoundToInt(std::clamp(Percent, 0, 100) * 255 / 100.0);
}

int DialAngle(double Dx, double Dy)
{
    // A vertical pointer avoids dividing by zero; a pointer at the centre itself gives 270.
    if (Dx == 0)
        return Dy > 0 ? 90 : 270;
    double Degrees = std::atan(Dy / Dx) * 180 / std::numbers::pi;
    // atan only spans -90 to 90 degrees, so the quadrant is restored: (1, -1) gives -45 + 360 =
    // 315, and (-1, -1) gives 45 + 180 = 225.
    if (Dx >= 0 && Dy < 0)
        Degrees += 360;
    else if (Dx < 0)
        Degrees += 180;
    // A value that rounds up to 360 becomes 0.
    return ka::RoundToInt(Degrees) % 360;
}

TShadowValues TShadowValues::Of(const TImgShape& S)
{
    return {S.ShadowMode(),     S.ShadowColor(),    S.ShadowOpacity(),  S.ShadowAngle(),
            S.ShadowDistance(), S.ShadowBlurSize(), S.ShadowZoomValue()};
}

TShadowValues TShadowValues::Of(const TRow& R)
{
    // Each cell's default equals the struct's own default, so a short or empty row reads as a
    // fresh TShadowValues.
    return {Cell(R, ColShadowMode, -1, -1, 1000),
            Cell(R, ColShadowColor, 0, 0, 0xFFFFFF),
            Cell(R, ColShadowOpacity, 128, 0, 255),
            Cell(R, ColShadowAngle, 45, 0, 360),
            Cell(R, ColShadowDistance, 5, 0, 50),
            Cell(R, ColShadowBlur, 3, 0, 30),
            Cell(R, ColShadowZoom, 0, 0, 50)};
}

void TShadowValues::ApplyTo(TImgShape& S) const
{
    S.SetShadowMode(Mode);
    S.SetShadowColor(Color);
    S.SetShadowAngle(Angle);
    S.SetShadowDistance(Distance);
    S.SetShadowOpacity(Opacity);
    S.SetShadowBlurSize(BlurSize);
    S.SetShadowZoomValue(ZoomPercent);
    S.SetChanged2(true);
}

void TShadowValues::StoreIn(TRow& R) const
{
    // Every field is written to its own column, so the order of these calls does not matter.
    Put(R, ColShadowMode, Mode);
    Put(R, ColShadowColor, Color);
    Put(R, ColShadowAngle, Angle);
    Put(R, ColShadowOpacity, Opacity);
    Put(R, ColShadowDistance, Distance);
    Put(R, ColShadowZoom, ZoomPercent);
    Put(R, ColShadowBlur, BlurSize);
}

TReflectValues TReflectValues::Of(const TImgShape& S)
{
    return {S.ReflectMode(), S.ReflectOpacity(), S.ReflectDistance(), S.ReflectBlurSize(), S.ReflectHeight()};
}

TReflectValues TReflectValues::Of(const TRow& R)
{
    // Defaults again equal the struct's; only the distance may be negative, down to -100.
    return {Cell(R, ColReflectMode, -1, -1, 1000), Cell(R, ColReflectOpacity, 128, 0, 255),
            Cell(R, ColReflectDistance, 0, -100, 100), Cell(R, ColReflectBlur, 0, 0, 30),
            Cell(R, ColReflectHeight, 50, 0, 100)};
}

void TReflectValues::ApplyTo(TImgShape& S) const
{
    S.SetReflectMode(Mode);
    S.SetReflectOpacity(Opacity);
    S.SetReflectDistance(Distance);
    S.SetReflectBlurSize(BlurSize);
    S.SetReflectHeight(HeightPercent);
    S.SetChanged2(true);
}

void TReflectValues::StoreIn(TRow& R) const
{
    Put(R, ColReflectMode, Mode);
    Put(R, ColReflectDistance, Distance);
    Put(R, ColReflectOpacity, Opacity);
    Put(R, ColReflectBlur, BlurSize);
    Put(R, ColReflectHeight, HeightPercent);
}
