/*
 * Builds brush styles from brush-table rows or from two built-in round tips, and turns a style
 * into what a stroke needs: the step between tips, a margin, the flow's alpha and an 8-bit
 * coverage mask. A tip picture is dark where paint goes, so TipCoverage inverts it before weighing
 * intensity, making dark pixels high coverage. Style index 1 in TipMargin is the soft tip in
 * BuiltInBrushStyles' order.
 */
#include "raster/BrushTip.h"

#include "raster/KaPackages.h"
#include "raster/Resample.h"

#include "common/KaMath.h"

#include <algorithm>
#include <cmath>

namespace ka {

namespace {

// Cell indices in a brush-table row. A row too short to hold a cell gets false or 0 for it, so a
// row with neither cell 8 nor cell 9 is refused for its zero divisor.
constexpr int FixedSpacingCell = 8;
constexpr int SpacingCell = 9;
constexpr int AddendCell = 10;
// The built-in tips are drawn this large and scaled to the tool's width.
constexpr int BuiltInTipSide = 128;

// A white square with a black disc; Soft lets the outer part of the radius
// fade to white.
TBitmap32 RoundTip(bool Soft)
{
    TBitmap32 Tip(BuiltInTipSide, BuiltInTipSide);
    // For a 128-pixel tip, C is 63.5 (between the two middle pixels) and R is 64, so D reaches 1
    // where the disc meets the square's edges.
    const double C = (BuiltInTipSide - 1) / 2.0, R = BuiltInTipSide / 2.0;
    for (int Y = 0; Y < BuiltInTipSide; ++Y)
        for (int X = 0; X < BuiltInTipSide; ++X) {
            const double D = std::hypot(X - C, Y - C) / R;
            // Coverage of paint: a hard disc, or one fading from half the radius.
            const double Paint = Soft ? std::clamp((1.0 - D) * 2.0, 0.0, 1.0) : (D <= 1.0 ? 1.0 : 0.0);
            // The grey level is the inverse of paint: full paint gives 0 (black) and none gives
            // 255 (white), and the pixel stays opaque.
            const int V = 255 - RoundToInt(Paint * 255);
            Tip.SetPixel(X, Y, 0xFF000000u | TColor32(V) << 16 | TColor32(V) << 8 | TColor32(V));
        }
    return Tip;
}

} // namespace

std::optional<TBrushStyle> BrushStyleOfRow(const TRow& Row)
{
    TBrushStyle Style;
    // AsBool and Value can throw EConvertError for cells that do not convert, and that refuses the
    // whole row.
    try {
        Style.FixedSpacing = Row.ItemCount() > FixedSpacingCell && Row.Items(FixedSpacingCell).AsBool();
        Style.Spacing = Row.ItemCount() > SpacingCell ? Row.Items(SpacingCell).Value() : 0;
        Style.Addend = Row.ItemCount() > AddendCell ? Row.Items(AddendCell).Value() : 0;
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    // A fixed-spacing row keeps any Spacing, 0 included, because BrushStep never divides by it.
    if (!Style.FixedSpacing && Style.Spacing < 1)
        return std::nullopt;
    // Without pictures Tip stays empty, and TipCoverage then returns no coverage.
    if (const TRowPictures* Pictures = RowPictures(Row))
        Style.Tip = Pictures->Data;
    return Style;
}

const std::vector<TBrushStyle>& BuiltInBrushStyles()
{
    // Built once, on the first call. Entries are {tip, not fixed, divisor, addend 1}: at width 20
    // the hard tip steps 20 / 4 + 1 = 6 and the soft one 20 / 5 + 1 = 5.
    static const std::vector<TBrushStyle> Styles = {
        {RoundTip(false), false, 4, 1},
        {RoundTip(true), false, 5, 1},
    };
    return Styles;
}

std::optional<int> BrushStep(const TBrushStyle& Style, int Width)
{
    if (Style.FixedSpacing)
        return Style.Spacing;
    if (Style.Spacing < 1)
        return std::nullopt;
    // Integer division: width 10 with divisor 4 gives 2 + 1 = 3, and a width below the divisor
    // gives the addend alone.
    return Width / Style.Spacing + Style.Addend;
}

int TipMargin(int StyleIndex, int Width)
{
    // For example, width 10 gives a margin of 3 pixels for the soft tip.
    return StyleIndex == 1 ? RoundToInt(Width * 0.3) : 0;
}

std::uint8_t FlowAlpha(int Flow)
{
    // 2.55 is not exact in binary: flow 50 gives 127.49..., so 127.
    return std::uint8_t(std::clamp(RoundToInt(std::clamp(Flow, 0, 100) * 2.55), 0, 255));
}

std::vector<std::uint8_t> TipCoverage(const TBrushStyle& Style, int Side)
{
    if (Style.Tip.Empty() || Side < 1)
        return {};
    // Only the RGB bits are inverted; the alpha byte is carried over unchanged.
    TBitmap32 Inverted = Style.Tip;
    TColor32* P = Inverted.Bits();
    for (qsizetype i = 0, n = qsizetype(Inverted.Width()) * Inverted.Height(); i < n; ++i)
        P[i] = (P[i] & 0xFF000000u) | (~P[i] & 0x00FFFFFFu);
    TBitmap32 Scaled;
    StretchBitmap(Inverted, Scaled, Side, Side, TResampler::Draft);
    std::vector<std::uint8_t> Coverage(size_t(Side) * size_t(Side));
    const TColor32* S = std::as_const(Scaled).Bits();
    for (size_t i = 0; i < Coverage.size(); ++i) {
        const TColor32 C = S[i];
        // The weights add up to 256, so >> 8 takes white to 255 × 256 >> 8 = 255 and black to 0.
        Coverage[i] = std::uint8_t((((C >> 16) & 0xFF) * 61 + ((C >> 8) & 0xFF) * 174 + (C & 0xFF) * 21) >> 8);
    }
    return Coverage;
}

} // namespace ka
