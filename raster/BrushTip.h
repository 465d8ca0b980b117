#pragma once
// Brush styles of the brush and clone-stamp tools: a tip picture (dark
// paints, light leaves alone) and the spacing of the tips along a stroke.
// Until brush media ship, the tools offer built-in round tips.

#include "raster/Bitmap32.h"
#include "storage/KaDataTable.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TBrushStyle {
    TBitmap32 Tip;             // empty: a style without a tip picture
    bool FixedSpacing = false; // Spacing is the step itself
    int Spacing = 4;           // the step when fixed, else the divisor of the tip width
    int Addend = 1;            // added to width / divisor
};

namespace ka {

// The style of a brush-table row (cells 8 fixed spacing, 9 spacing or
// divisor, 10 addend; the tip is the row's picture). A row whose divisor
// is below 1 is refused: it would divide by zero when painting.
std::optional<TBrushStyle> BrushStyleOfRow(const TRow& Row);

// The built-in round tips: 0 a hard disc, 1 a soft one whose edge fades
// out (style 1 also gets a margin around the tip, see TipMargin).
const std::vector<TBrushStyle>& BuiltInBrushStyles();

// The distance between two tips of a stroke of tip width Width; nullopt
// for a style whose divisor is below 1.
std::optional<int> BrushStep(const TBrushStyle& Style, int Width);

// The margin around a tip of width Width: round(0.3 x Width) for style
// index 1, else 0.
int TipMargin(int StyleIndex, int Width);

// The flow (1..100) as the master alpha of each tip: round(flow x 2.55).
std::uint8_t FlowAlpha(int Flow);

// The style's tip as coverage (0..255) over a Side x Side square: the tip
// picture inverted, scaled to the square with the draft resampler and
// weighed by intensity (red x 61 + green x 174 + blue x 21) >> 8. Empty
// for a style without a tip picture.
std::vector<std::uint8_t> TipCoverage(const TBrushStyle& Style, int Side);

} // namespace ka
