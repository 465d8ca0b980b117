/*
 * Converts between a configuration row's cells and TPrintSettings. Reading checks each cell and
 * falls back to the defaults of a fresh TPrintSettings; storing writes only the four margin cells.
 */
#include "dialogs/PrintSettingsCells.h"

#include "common/KaStrUtils.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MinMarginCm = 0.01, MaxMarginCm = 999;

// A cell past the row's end is read as empty text. A finite value is clamped to 0.01–999 cm, so 0
// reads as 0.01, and NaN or infinity gives Default.
double ReadMargin(const TRow& Row, int Cell, double Default)
{
    const double Cm = ka::CellTextToFloatDef(Row.ItemCount() > Cell ? Row.Items(Cell).Text() : QString(), Default);
    return std::isfinite(Cm) ? std::clamp(Cm, MinMarginCm, MaxMarginCm) : Default;
}

} // namespace

TPrintSettings ReadPrintSettings(const TRow& Row)
{
    TPrintSettings S;
    S.Position = ka::ReadClampedCell(Row, 0, 0, 0, 8);
    S.SizeMode = TPrintSizeMode(ka::ReadClampedCell(Row, 1, 1, 0, 2));
    S.FitMode = TPrintFitMode(ka::ReadClampedCell(Row, 2, 0, 0, 2));
    S.MarginTopCm = ReadMargin(Row, 3, S.MarginTopCm);
    S.MarginBottomCm = ReadMargin(Row, 4, S.MarginBottomCm);
    S.MarginLeftCm = ReadMargin(Row, 5, S.MarginLeftCm);
    S.MarginRightCm = ReadMargin(Row, 6, S.MarginRightCm);
    return S;
}

void StorePrintMargins(TRow& Row, const TPrintSettings& S)
{
    // Pads a short row with empty cells so that cells 3 to 6 exist. Cells 0 to 2 keep whatever
    // they held.
    while (Row.ItemCount() < 7)
        Row.AddItem(QString());
    Row.Items(3).SetText(ka::FloatToCellText(S.MarginTopCm));
    Row.Items(4).SetText(ka::FloatToCellText(S.MarginBottomCm));
    Row.Items(5).SetText(ka::FloatToCellText(S.MarginLeftCm));
    Row.Items(6).SetText(ka::FloatToCellText(S.MarginRightCm));
}
