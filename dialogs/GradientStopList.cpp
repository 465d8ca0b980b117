/*
 * Parses and writes the three "/"-joined stop cells and keeps the colour, opacity and position
 * lists the same length and in step. FromCells repairs a damaged row so that every index is valid
 * in all three lists. Add and MoveTo keep the lists sorted by position by swapping neighbours, and
 * Remove refuses to go below MinStops.
 */
#include "dialogs/GradientStopList.h"

#include "dialogs/EffectValues.h"

#include "common/KaStrUtils.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

double StopPosition(double Position)
{
    // NaN or infinity would pass through clamp, so they become 0. Example: 0.12345 gives 123.45,
    // rounds to 123, then 0.123.
    if (!std::isfinite(Position))
        return 0;
    return std::nearbyint(std::clamp(Position, 0.0, 1.0) * 1000) / 1000;
}

TGradientStopList TGradientStopList::FromCells(const QString& Colors, const QString& Opacities, const QString& Positions)
{
    TGradientStopList L;
    L.FColors = Colors.split(u'/');
    for (QString& C : L.FColors)
        if (C = C.trimmed(); C.isEmpty())
            C = QStringLiteral("0");
    if (L.FColors.size() > MaxStops)
        L.FColors = L.FColors.mid(0, MaxStops);
    // A single colour such as "255" is repeated to give "255/255". An empty cell splits into one
    // blank item, which became "0" above, so back() always has an item.
    while (L.FColors.size() < MinStops)
        L.FColors << L.FColors.back();
    const QStringList O = Opacities.split(u'/');
    const QStringList P = Positions.split(u'/');
    const int N = L.Count();
    for (int i = 0; i < N; ++i) {
        bool Ok = false;
        // A missing or non-numeric opacity gives 100, and one outside 0..100 is clamped, so 150
        // gives 100.
        const int Percent = i < O.size() ? O[i].trimmed().toInt(&Ok) : 100;
        L.FOpacities.push_back(Ok ? std::clamp(Percent, 0, 100) : 100);
        const std::optional<double> Pos = i < P.size() ? ka::CellTextToFloat(P[i].trimmed()) : std::nullopt;
        // Missing positions are spread evenly: with N = 3, stops 0, 1 and 2 get 0, 0.5 and 1. N is
        // at least MinStops, so N - 1 is never zero.
        L.FPositions.push_back(StopPosition(Pos ? *Pos : double(i) / (N - 1)));
    }
    // Kept in position order, as the editors and the drawing expect.
    for (int i = 1; i < N; ++i)
        for (int j = i; j > 0 && L.FPositions[j] < L.FPositions[j - 1]; --j) {
            std::swap(L.FPositions[j], L.FPositions[j - 1]);
            std::swap(L.FOpacities[j], L.FOpacities[j - 1]);
            L.FColors.swapItemsAt(j, j - 1);
        }
    return L;
}

TGradientStopList TGradientStopList::FromPresetRow(const TRow& Row)
{
    return FromCells(ka::ReadTextCell(Row, 1), ka::ReadTextCell(Row, 2), ka::ReadTextCell(Row, 3));
}

void TGradientStopList::StoreInPresetRow(TRow& Row) const
{
    SetRowCell(Row, 1, ColorCell());
    SetRowCell(Row, 2, OpacityCell());
    SetRowCell(Row, 3, PositionCell());
}

QString TGradientStopList::OpacityCell() const
{
    QStringList Texts;
    for (int O : FOpacities)
        Texts << QString::number(O);
    return Texts.join(u'/');
}

QString TGradientStopList::PositionCell() const
{
    QStringList Texts;
    for (double P : FPositions)
        Texts << ka::FloatToCellText(P);
    return Texts.join(u'/');
}

std::optional<int> TGradientStopList::Add(const QString& Color, double Position)
{
    if (Count() >= MaxStops)
        return std::nullopt;
    FColors << Color;
    FOpacities.push_back(100);
    FPositions.push_back(StopPosition(Position));
    // The new stop is appended and MoveTo walks it into place. With stops at 0, 0.5, 1 and
    // Position 0.25, it ends at index 1.
    return MoveTo(Count() - 1, Position);
}

bool TGradientStopList::Remove(int Index)
{
    if (Count() <= MinStops || Index < 0 || Index >= Count())
        return false;
    FColors.removeAt(Index);
    FOpacities.erase(FOpacities.begin() + Index);
    FPositions.erase(FPositions.begin() + Index);
    return true;
}

int TGradientStopList::MoveTo(int Index, double Position)
{
    FPositions[Index] = StopPosition(Position);
    const auto Swap = [this](int a, int b) {
        std::swap(FPositions[a], FPositions[b]);
        std::swap(FOpacities[a], FOpacities[b]);
        FColors.swapItemsAt(a, b);
    };
    // Only the moved stop can be out of order, so one walk each way restores it. Moving index 0 of
    // 0, 0.5, 1 to 0.9 swaps once and returns 1. Equal positions stop the walk.
    while (Index > 0 && FPositions[Index] < FPositions[Index - 1]) {
        Swap(Index, Index - 1);
        --Index;
    }
    while (Index + 1 < Count() && FPositions[Index] > FPositions[Index + 1]) {
        Swap(Index, Index + 1);
        ++Index;
    }
    return Index;
}

void TGradientStopList::SetOpacity(int Index, int Percent)
{
    FOpacities[Index] = std::clamp(Percent, 0, 100);
}
