#pragma once
// The gradient tool's choices as the gradient table keeps them: the chosen
// gradient and the mode in its properties, each gradient's colours,
// opacities and positions in its row. Free of widgets, so the panel and the
// fill read the same values.

#include "common/Color32.h"
#include "raster/KaGradients.h"

#include <QtCore/QString>

class TDataTable;

namespace gradtool {

// Modes 0 linear, 1 radial, 3 reflected, 4 diamond; mode 2 paints nothing
// and is never offered.
inline constexpr int ModeCount = 5;
bool IsModeOffered(int Mode);

// A missing or damaged table reads as linear and the first gradient.
int Mode(const TDataTable* Gradients);
void StoreMode(TDataTable* Gradients, int Mode);
// The chosen row, within the table's rows (0 when it has none).
int Chosen(const TDataTable* Gradients);
void StoreChosen(TDataTable* Gradients, int Index);

// The stops of row Index, "ForeColor" and "BackColor" standing for the
// panel's two colours, at Opacity (0..255). Without such a row: plain fore
// to back.
// The name of row Index in the language of LangIndex (0 Chinese, 2 English).
QString Name(const TDataTable* Gradients, int Index, int LangIndex);

TGradientStops Stops(const TDataTable* Gradients, int Index, TColor32 Fore, TColor32 Back, int Opacity);

} // namespace gradtool
