// The gradient tool's values in the gradient table.

#include "editor/GradientToolValues.h"

#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <algorithm>

namespace gradtool {

namespace {

// ChosenProp and ModeProp are cells of the table's property row; the other cells belong to each
// gradient's own row. A name lives at NameCell plus the language index, so LangIndex 2 reads cell
// 12.
constexpr int ChosenProp = 1;
constexpr int ModeProp = 2;
constexpr int ColorsCell = 1, OpacitiesCell = 2, PositionsCell = 3;
constexpr int NameCell = 10; // then + LangIndex

// A null table writes nothing. Otherwise the property row is first grown to at least Prop + 1
// cells, so a short row still takes the value at Prop. The table is then marked as changed.
void StoreProp(TDataTable* Gradients, int Prop, int Value)
{
    if (!Gradients)
        return;
    ka::EnsureCellCount(*Gradients->PropertyRow(), Prop + 1);
    Gradients->Props(Prop).SetValue(Value);
    Gradients->SetDataChanged(true);
}

} // namespace

bool IsModeOffered(int Mode)
{
    // With ModeCount 5 this admits 0, 1, 3 and 4 only.
    return Mode >= 0 && Mode < ModeCount && Mode != 2;
}

int Mode(const TDataTable* Gradients)
{
    const int M = Gradients ? ka::ReadIntCell(*Gradients->PropertyRow(), ModeProp, 0) : 0;
    // A stored value outside the offered set, such as 2 or 7, reads as mode 0.
    return IsModeOffered(M) ? M : 0;
}

void StoreMode(TDataTable* Gradients, int Mode)
{
    // An unoffered mode leaves the stored value untouched.
    if (IsModeOffered(Mode))
        StoreProp(Gradients, ModeProp, Mode);
}

int Chosen(const TDataTable* Gradients)
{
    // A table without rows still answers 0, even though no row 0 exists.
    if (!Gradients || Gradients->ItemCount() == 0)
        return 0;
    return ka::ReadClampedCell(*Gradients->PropertyRow(), ChosenProp, 0, 0, Gradients->ItemCount() - 1);
}

void StoreChosen(TDataTable* Gradients, int Index)
{
    // An index outside the rows is ignored rather than clamped.
    if (Gradients && Index >= 0 && Index < Gradients->ItemCount())
        StoreProp(Gradients, ChosenProp, Index);
}

QString Name(const TDataTable* Gradients, int Index, int LangIndex)
{
    if (!Gradients || Index < 0 || Index >= Gradients->ItemCount())
        return {};
    const TRow& Row = *Gradients->Items(Index);
    const int Cell = NameCell + LangIndex;
    // A cell before the row's start (LangIndex below -10) or past its end gives an empty string.
    return Cell >= 0 && Cell < Row.ItemCount() ? Row.Items(Cell).Text() : QString();
}

TGradientStops Stops(const TDataTable* Gradients, int Index, TColor32 Fore, TColor32 Back, int Opacity)
{
    if (!Gradients || Index < 0 || Index >= Gradients->ItemCount())
        return {{0.0f, 1.0f}, {Fore, Back}};
    const TRow& Row = *Gradients->Items(Index);
    // Cells missing from a short row come through as empty text.
    const auto Cell = [&Row](int i) { return i < Row.ItemCount() ? Row.Items(i).Text() : QString(); };
    return ka::BuildGradientStops(Cell(PositionsCell), Cell(OpacitiesCell), Cell(ColorsCell), Back, Fore, Opacity);
}

} // namespace gradtool
