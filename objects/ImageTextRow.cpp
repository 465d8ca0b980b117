// The text columns (40..67) of a text's or callout's property row.

#include "objects/ImageText.h"

#include "objects/RowCells.h"

#include "storage/KaDataTable.h"

namespace {

// These numbers are the cells' fixed places in a stored row; renumbering one makes older rows read
// into the wrong attributes.
enum TTextColumn : int {
    colFontName = 40,
    colFontSize = 41,
    colFontColor = 42,
    colFontBold = 43,
    colFontItalic = 44,
    colFontUnderline = 45,
    colAlignment = 46,
    colLayout = 47,
    colDirectionVertical = 48,
    colFontStroke = 49,
    colFontStrokeColor = 50,
    colPointsZone = 51,
    colPoints = 53,
    colText = 54,
    colFontStrokeEmpty = 55,
    colFontStrokeWidth = 56,
    colTextGradientMode = 59,
    colTextGradientColor = 60,
    colTextGradientOpacity = 61,
    colTextGradientPosition = 62,
    colTextGradientFillMode = 63,
    colTextGradientLinearAngle = 64,
    colTextGradientEdgingWidth = 65,
    colTextGradientGammaCorrected = 66,
    colTextGradientTextureFileName = 67,
};

// Limits for the read helpers below, so a damaged or hand-edited row cannot set extreme values.
constexpr int MaxStrokeWidth = 4096;
constexpr int MaxPresetNumber = 100000;
constexpr int MaxAngle = 360000;
constexpr int MaxEdgingWidth = 255;
constexpr int LastFillMode = 5;

} // namespace

int TImgText::PointsColumn() const
{
    return colPoints;
}

void TImgText::ReadKindColumns(const TRow& Row)
{
    using namespace ka;
    TTextAttributes& A = FAttributes;
    // Font name, text and texture path are unescaped here and escaped on writing. The three
    // gradient strings are kept exactly as stored.
    A.FontName = UnescapeText(ReadTextCell(Row, colFontName));
    // Sizes are limited to 1..MaxFontSize pixels.
    A.FontSize = ReadClampedCell(Row, colFontSize, A.FontSize, 1, MaxFontSize);
    A.FontColor = ReadIntCell(Row, colFontColor, A.FontColor);
    A.FontBold = ReadBoolCell(Row, colFontBold, A.FontBold);
    A.FontItalic = ReadBoolCell(Row, colFontItalic, A.FontItalic);
    A.FontUnderline = ReadBoolCell(Row, colFontUnderline, A.FontUnderline);
    A.Alignment = ReadChoiceCell(Row, colAlignment, A.Alignment, 0, 2);
    A.Layout = ReadChoiceCell(Row, colLayout, A.Layout, 0, 2);
    A.DirectionVertical = ReadBoolCell(Row, colDirectionVertical, A.DirectionVertical);
    // This must be read before FontStrokeEmpty, which depends on it.
    A.FontStroke = ReadBoolCell(Row, colFontStroke, A.FontStroke);
    A.FontStrokeColor = ReadIntCell(Row, colFontStrokeColor, A.FontStrokeColor);
    A.Text = UnescapeText(ReadTextCell(Row, colText));
    // Outlined and hollow letters exclude each other; outlined wins.
    A.FontStrokeEmpty = ReadBoolCell(Row, colFontStrokeEmpty, A.FontStrokeEmpty) && !A.FontStroke;
    // A stored width of 0 is accepted here; painting turns it into 1.
    A.FontStrokeWidth = ReadClampedCell(Row, colFontStrokeWidth, A.FontStrokeWidth, 0, MaxStrokeWidth);
    // The mode is limited to -1 (no gradient letters) up to MaxPresetNumber.
    A.TextGradientMode = ReadChoiceCell(Row, colTextGradientMode, A.TextGradientMode, -1, MaxPresetNumber);
    A.TextGradientColor = ReadTextCell(Row, colTextGradientColor);
    A.TextGradientOpacity = ReadTextCell(Row, colTextGradientOpacity);
    A.TextGradientPosition = ReadTextCell(Row, colTextGradientPosition);
    // The fill mode is limited to 0..LastFillMode; the values 1, 3 and 4 pass but paint no fill.
    A.TextGradientFillMode = ReadChoiceCell(Row, colTextGradientFillMode, A.TextGradientFillMode, 0, LastFillMode);
    A.TextGradientLinearAngle =
        ReadClampedCell(Row, colTextGradientLinearAngle, A.TextGradientLinearAngle, -MaxAngle, MaxAngle);
    A.TextGradientEdgingWidth =
        ReadClampedCell(Row, colTextGradientEdgingWidth, A.TextGradientEdgingWidth, 0, MaxEdgingWidth);
    A.TextGradientGammaCorrected = ReadBoolCell(Row, colTextGradientGammaCorrected, A.TextGradientGammaCorrected);
    // Paths may have been written with either separator.
    A.TextGradientTextureFileName = UnescapeText(ReadTextCell(Row, colTextGradientTextureFileName)).replace(u'\\', u'/');
    // The zone comes before the points: reading them keeps the tail's side.
    FPointsZone = ReadChoiceCell(Row, colPointsZone, FPointsZone, 0, 8);
    // The base class reads its columns last, after FPointsZone is set.
    TImgStyledBox::ReadKindColumns(Row);
}

void TImgText::WriteKindColumns(TRow& Row) const
{
    const TTextAttributes& A = FAttributes;
    // Each helper writes one cell; values go out unclamped, as the attributes hold them.
    const auto Set = [&Row](int Col, int Value) { Row.Items(Col).SetValue(Value); };
    const auto SetBool = [&Row](int Col, bool Value) { Row.Items(Col).SetAsBool(Value); };
    Row.Items(colFontName).SetText(EscapeText(A.FontName));
    Set(colFontSize, A.FontSize);
    Set(colFontColor, A.FontColor);
    SetBool(colFontBold, A.FontBold);
    SetBool(colFontItalic, A.FontItalic);
    SetBool(colFontUnderline, A.FontUnderline);
    Set(colAlignment, A.Alignment);
    Set(colLayout, A.Layout);
    SetBool(colDirectionVertical, A.DirectionVertical);
    SetBool(colFontStroke, A.FontStroke);
    Set(colFontStrokeColor, A.FontStrokeColor);
    Set(colPointsZone, FPointsZone);
    Row.Items(colText).SetText(EscapeText(A.Text));
    SetBool(colFontStrokeEmpty, A.FontStrokeEmpty);
    Set(colFontStrokeWidth, A.FontStrokeWidth);
    Set(colTextGradientMode, A.TextGradientMode);
    Row.Items(colTextGradientColor).SetText(A.TextGradientColor);
    Row.Items(colTextGradientOpacity).SetText(A.TextGradientOpacity);
    Row.Items(colTextGradientPosition).SetText(A.TextGradientPosition);
    Set(colTextGradientFillMode, A.TextGradientFillMode);
    Set(colTextGradientLinearAngle, A.TextGradientLinearAngle);
    Set(colTextGradientEdgingWidth, A.TextGradientEdgingWidth);
    SetBool(colTextGradientGammaCorrected, A.TextGradientGammaCorrected);
    // The path goes out with the forward slashes it was given on reading.
    Row.Items(colTextGradientTextureFileName).SetText(EscapeText(A.TextGradientTextureFileName));
    // The base class writes its columns last, matching the order of ReadKindColumns.
    TImgStyledBox::WriteKindColumns(Row);
}
