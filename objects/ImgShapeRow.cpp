// The property row: the columns every kind shares (0..39) and the effect
// columns (70..99) of the kinds that have shadow, reflection and gradient.

#include "objects/ImgShape.h"

#include "objects/RowCells.h"

#include "common/KaMath.h"
#include "common/KaStrUtils.h"
#include "storage/KaDataTable.h"

#include <array>
#include <limits>

namespace {

// Cell indices of the property row. Columns below 30 are written into every row; 70..99 are
// written only into rows longer than ShortRowCellCount. The numbers left out of this list are not
// touched by the shared code in this file.
enum TColumn : int {
    colId = 0,
    colShapeType = 1,
    colFixed = 3,
    colHided = 4,
    colLeft = 10,
    colTop = 11,
    colRight = 12,
    colBottom = 13,
    colColor = 14,
    colFillColor = 15,
    colOpacity = 16,
    colOutWidth = 18,
    colAngle = 19,
    colIsOutline = 20,
    colIsFill = 21,
    colPenStyle = 22,
    colStyleId = 24,
    colCenterX = 25,
    colCenterY = 26,
    colShadowMode = 27,
    colReflectMode = 28,
    colGradientMode = 29,
    colShadowAngle = 70,
    colShadowDistance = 71,
    colShadowZoomValue = 72,
    colShadowBlurSize = 73,
    colShadowColor = 74,
    colShadowOpacity = 75,
    colReflectDistance = 81,
    colReflectBlurSize = 83,
    colReflectOpacity = 85,
    colReflectHeight = 86,
    colGradientHatchMode = 87,
    colGradientHatchForeColor = 88,
    colGradientHatchBackColor = 89,
    colGradientColor = 90,
    colGradientOpacity = 91,
    colGradientPosition = 92,
    colGradientFillMode = 95,
    colGradientLinearAngle = 96,
    colGradientTextureFileName = 97,
    colGradientEdgingWidth = 98,
    colGradientGammaCorrected = 99,
};

// Bounds that keep the effect bitmaps and loops of a damaged row within
// reason (coordinates: TImgShape::MaxCoordinate).
constexpr int MaxOutWidth = 4096;
constexpr int MaxEffectDistance = 100000;
constexpr int MinShadowZoom = -100;
constexpr int MaxShadowZoom = 1000;
constexpr int MaxEdgingWidth = 255;
constexpr int MaxPresetNumber = 100000;
constexpr int MaxAngle = 360000;
// IntMax leaves the hatch mode open above, so its only real bound is the lower one of 0, which
// excludes negatives.
constexpr int IntMax = std::numeric_limits<int>::max();

// Where the effect settings lie in the property row and in the preset
// tables (the presets carry no hatch settings).
constexpr std::array<int, 6> RowShadowColumns{colShadowAngle,    colShadowDistance, colShadowZoomValue,
                                      colShadowBlurSize, colShadowColor,    colShadowOpacity};
// Preset shadow rows hold the six shadow settings in columns 0..5, in the same order as
// RowShadowColumns, so ReadShadowCells reads either source through one index array.
constexpr std::array PresetShadowColumns{0, 1, 2, 3, 4, 5};
constexpr std::array<int, 4> RowReflectColumns{colReflectDistance, colReflectBlurSize, colReflectOpacity, colReflectHeight};
// Reflection presets use columns 1, 3, 5 and 6; entry k here pairs with entry k of
// RowReflectColumns.
constexpr std::array PresetReflectColumns{1, 3, 5, 6};
constexpr std::array<int, 8> RowGradientColumns{colGradientColor,       colGradientOpacity,         colGradientPosition,
                                        colGradientFillMode,    colGradientLinearAngle,     colGradientTextureFileName,
                                        colGradientEdgingWidth, colGradientGammaCorrected};
// Gradient presets skip columns 3 and 4; the eight entries line up one for one with
// RowGradientColumns.
constexpr std::array PresetGradientColumns{0, 1, 2, 5, 6, 7, 8, 9};

// Row Mode - 1 of Table; null when the mode names no preset or the table
// has no such row.
const TRow* PresetRow(const TDataTable& Table, int Mode)
{
    // Mode counts from 1. With five preset rows, Mode 3 gives Items(2), while Mode 0, a negative
    // mode or Mode 6 all give null.
    return Mode > 0 && Mode <= Table.ItemCount() ? Table.Items(Mode - 1) : nullptr;
}

QString AngleText(float Angle)
{
    // Rounds to thousandths before formatting: 12.34567 becomes 12346 / 1000 = 12.346.
    return ka::FloatToCellText(double(ka::RoundToInt64(double(Angle) * 1000)) / 1000);
}

} // namespace

// Each read is given the field's current value as an argument, and most also get bounds. The id
// and shape type columns are written by WriteRow but not read here. ReadKindColumns comes last,
// after FRect is read, because TImgStyledBox turns its point list into fractions of that
// rectangle.
void TImgShape::ReadRow(const TRow& Row)
{
    using namespace ka;
    FFixed = ReadBoolCell(Row, colFixed, FFixed);
    FHided = ReadBoolCell(Row, colHided, FHided);
    FRect.Left = ReadClampedCell(Row, colLeft, FRect.Left, -MaxCoordinate, MaxCoordinate);
    FRect.Top = ReadClampedCell(Row, colTop, FRect.Top, -MaxCoordinate, MaxCoordinate);
    FRect.Right = ReadClampedCell(Row, colRight, FRect.Right, -MaxCoordinate, MaxCoordinate);
    FRect.Bottom = ReadClampedCell(Row, colBottom, FRect.Bottom, -MaxCoordinate, MaxCoordinate);
    FColor = ReadIntCell(Row, colColor, FColor);
    FFillColor = ReadIntCell(Row, colFillColor, FFillColor);
    FOpacity = ReadClampedCell(Row, colOpacity, FOpacity, 0, 255);
    FOutWidth = ReadClampedCell(Row, colOutWidth, FOutWidth, 0, MaxOutWidth);
    FAngle = float(ReadFloatCell(Row, colAngle, FAngle, MaxAngle));
    FIsOutline = ReadBoolCell(Row, colIsOutline, FIsOutline);
    FIsFill = ReadBoolCell(Row, colIsFill, FIsFill);
    // Pen styles are limited to the range 0 to psDashDotDot, taken as ints.
    FPenStyle = ReadChoiceCell(Row, colPenStyle, FPenStyle, 0, int(TPenStyle::psDashDotDot));
    FStyleId = ReadIntCell(Row, colStyleId, FStyleId);
    FCenterPoint.X = float(ReadFloatCell(Row, colCenterX, FCenterPoint.X, MaxCoordinate));
    FCenterPoint.Y = float(ReadFloatCell(Row, colCenterY, FCenterPoint.Y, MaxCoordinate));
    // ApplyEffectPresets sets -1 for a mode that names no preset. Values up to MaxPresetNumber
    // pass here, but only those above 0 are looked up as preset rows.
    FShadowMode = ReadChoiceCell(Row, colShadowMode, FShadowMode, -1, MaxPresetNumber);
    FReflectMode = ReadChoiceCell(Row, colReflectMode, FReflectMode, -1, MaxPresetNumber);
    FGradientMode = ReadChoiceCell(Row, colGradientMode, FGradientMode, -1, MaxPresetNumber);

    // Rows of kinds without effects end at column 69; their effect fields
    // keep their values whatever a longer row would say.
    if (Row.ItemCount() > ShortRowCellCount) {
        ReadShadowCells(Row, RowShadowColumns);
        ReadReflectCells(Row, RowReflectColumns);
        FGradientHatchMode = ReadClampedCell(Row, colGradientHatchMode, FGradientHatchMode, 0, IntMax);
        FGradientHatchForeColor = ReadIntCell(Row, colGradientHatchForeColor, FGradientHatchForeColor);
        FGradientHatchBackColor = ReadIntCell(Row, colGradientHatchBackColor, FGradientHatchBackColor);
        ReadGradientCells(Row, RowGradientColumns);
    }
    ReadKindColumns(Row);
}

// Writes the columns ReadRow reads, plus the id and the shape type. A row already longer than
// ShortRowCellCount is passed on with RowCellCount, any other row with ShortRowCellCount. The
// length test is then made again, after EnsureCellCount, so the effect columns are written only
// when the row ends up longer than ShortRowCellCount, matching ReadRow's test.
void TImgShape::WriteRow(TRow& Row) const
{
    ka::EnsureCellCount(Row, Row.ItemCount() > ShortRowCellCount ? RowCellCount : ShortRowCellCount);
    const auto Set = [&Row](int Col, int Value) { Row.Items(Col).SetValue(Value); };
    const auto SetBool = [&Row](int Col, bool Value) { Row.Items(Col).SetAsBool(Value); };
    Set(colId, FId);
    Set(colShapeType, int(FShapeType));
    SetBool(colFixed, FFixed);
    SetBool(colHided, FHided);
    Set(colLeft, FRect.Left);
    Set(colTop, FRect.Top);
    Set(colRight, FRect.Right);
    Set(colBottom, FRect.Bottom);
    Set(colColor, FColor);
    Set(colFillColor, FFillColor);
    Set(colOpacity, FOpacity);
    Set(colOutWidth, FOutWidth);
    // The angle goes through AngleText, rounded to thousandths; the centre coordinates below are
    // written unrounded.
    Row.Items(colAngle).SetText(AngleText(FAngle));
    SetBool(colIsOutline, FIsOutline);
    SetBool(colIsFill, FIsFill);
    Set(colPenStyle, FPenStyle);
    Set(colStyleId, FStyleId);
    Row.Items(colCenterX).SetText(ka::FloatToCellText(FCenterPoint.X));
    Row.Items(colCenterY).SetText(ka::FloatToCellText(FCenterPoint.Y));
    Set(colShadowMode, FShadowMode);
    Set(colReflectMode, FReflectMode);
    Set(colGradientMode, FGradientMode);

    if (Row.ItemCount() > ShortRowCellCount) {
        Set(colShadowAngle, FShadowAngle);
        Set(colShadowDistance, FShadowDistance);
        Set(colShadowZoomValue, FShadowZoomValue);
        Set(colShadowBlurSize, FShadowBlurSize);
        Set(colShadowColor, FShadowColor);
        Set(colShadowOpacity, FShadowOpacity);
        Set(colReflectDistance, FReflectDistance);
        Set(colReflectBlurSize, FReflectBlurSize);
        Set(colReflectOpacity, FReflectOpacity);
        Set(colReflectHeight, FReflectHeight);
        Set(colGradientHatchMode, FGradientHatchMode);
        Set(colGradientHatchForeColor, FGradientHatchForeColor);
        Set(colGradientHatchBackColor, FGradientHatchBackColor);
        // Gradient colour, opacity and position are held in the object as text and written back as
        // text.
        Row.Items(colGradientColor).SetText(FGradientColor);
        Row.Items(colGradientOpacity).SetText(FGradientOpacity);
        Row.Items(colGradientPosition).SetText(FGradientPosition);
        Set(colGradientFillMode, FGradientFillMode);
        Set(colGradientLinearAngle, FGradientLinearAngle);
        // The file name is escaped here and unescaped on reading. Because reading also turns
        // backslashes into slashes, a name that has been read back is written with slashes.
        Row.Items(colGradientTextureFileName).SetText(EscapeText(FGradientTextureFileName));
        Set(colGradientEdgingWidth, FGradientEdgingWidth);
        SetBool(colGradientGammaCorrected, FGradientGammaCorrected);
    }
    WriteKindColumns(Row);
}

void TImgShape::ReadShadowCells(const TRow& Row, const std::array<int, 6>& Col)
{
    using namespace ka;
    // Col maps the six settings to cells, so the same reads serve the property row
    // (RowShadowColumns) and a preset row (PresetShadowColumns).
    FShadowAngle = ReadClampedCell(Row, Col[0], FShadowAngle, -MaxAngle, MaxAngle);
    FShadowDistance = ReadClampedCell(Row, Col[1], FShadowDistance, -MaxEffectDistance, MaxEffectDistance);
    FShadowZoomValue = ReadClampedCell(Row, Col[2], FShadowZoomValue, MinShadowZoom, MaxShadowZoom);
    // Both blur sizes, here and in ReadReflectCells, take ka::MaxBlurPasses as their upper bound.
    FShadowBlurSize = ReadClampedCell(Row, Col[3], FShadowBlurSize, 0, ka::MaxBlurPasses);
    FShadowColor = ReadIntCell(Row, Col[4], FShadowColor);
    FShadowOpacity = ReadClampedCell(Row, Col[5], FShadowOpacity, 0, 255);
}

void TImgShape::ReadReflectCells(const TRow& Row, const std::array<int, 4>& Col)
{
    using namespace ka;
    FReflectDistance = ReadClampedCell(Row, Col[0], FReflectDistance, -MaxEffectDistance, MaxEffectDistance);
    FReflectBlurSize = ReadClampedCell(Row, Col[1], FReflectBlurSize, 0, ka::MaxBlurPasses);
    FReflectOpacity = ReadClampedCell(Row, Col[2], FReflectOpacity, 0, 255);
    // Reflection height is given the range 0..100.
    FReflectHeight = ReadClampedCell(Row, Col[3], FReflectHeight, 0, 100);
}

void TImgShape::ReadGradientCells(const TRow& Row, const std::array<int, 8>& Col)
{
    using namespace ka;
    // These three reads are given no current value, so each field takes whatever text ReadTextCell
    // returns for its cell.
    FGradientColor = ReadTextCell(Row, Col[0]);
    FGradientOpacity = ReadTextCell(Row, Col[1]);
    FGradientPosition = ReadTextCell(Row, Col[2]);
    // Fill modes are limited to the range 0 to gfTexture.
    FGradientFillMode = ReadChoiceCell(Row, Col[3], FGradientFillMode, 0, int(TGradientFillMode::gfTexture));
    FGradientLinearAngle = ReadClampedCell(Row, Col[4], FGradientLinearAngle, -MaxAngle, MaxAngle);
    // Paths may have been written with either separator.
    FGradientTextureFileName = UnescapeText(ReadTextCell(Row, Col[5])).replace(u'\\', u'/');
    // Edging is read with 0 as its passed value, and 0 then stands for the default: a cell of 0
    // gives DefaultEdgingWidth, while 12 stays 12. Unlike the other fields, the current edging
    // width is not passed on, and the bounds given are 0..255.
    const int Edging = ReadClampedCell(Row, Col[6], 0, 0, MaxEdgingWidth);
    FGradientEdgingWidth = Edging > 0 ? Edging : DefaultEdgingWidth;
    FGradientGammaCorrected = ReadBoolCell(Row, Col[7], FGradientGammaCorrected);
}

// Fills the shadow, reflection and gradient settings from the preset tables named by the mode
// fields. A null table, or a mode of 0 or below, leaves that effect as it is.
void TImgShape::ApplyEffectPresets(const TDataTable* ShadowDT, const TDataTable* ReflectDT,
                                   const TDataTable* ObjGradientDT)
{
    const auto Before = EffectSettings();
    // Each effect on its own: a damaged mode turns off only its effect.
    const auto Apply = [](const TDataTable* Table, int& Mode, const auto& Read) {
        if (!Table || Mode <= 0)
            return;
        if (const TRow* Preset = PresetRow(*Table, Mode))
            Read(*Preset);
        else
            Mode = -1;
    };
    Apply(ShadowDT, FShadowMode, [this](const TRow& Row) { ReadShadowCells(Row, PresetShadowColumns); });
    Apply(ReflectDT, FReflectMode, [this](const TRow& Row) { ReadReflectCells(Row, PresetReflectColumns); });
    Apply(ObjGradientDT, FGradientMode, [this](const TRow& Row) { ReadGradientCells(Row, PresetGradientColumns); });
    // FChanged2 is set only when the settings compare unequal, so a preset that repeats the row's
    // values leaves the flag as it was.
    if (EffectSettings() != Before)
        FChanged2 = true;
}
