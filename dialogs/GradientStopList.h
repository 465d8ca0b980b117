#pragma once
// The stops of a gradient as the stop editors change them: three parallel
// lists (colours, opacities in per cent, positions 0..1) kept the same
// length and in position order. Stored as three "/"-joined cells.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

class TRow;

class TGradientStopList {
public:
    static constexpr int MaxStops = 20;
    static constexpr int MinStops = 2;

    // From the three cells of a table. A damaged row (lists of unequal
    // length, words where numbers belong, more than 20 stops, fewer than
    // two) gives a usable list: the colours decide the count; a missing
    // opacity is 100 and missing positions are spread evenly.
    static TGradientStopList FromCells(const QString& Colors, const QString& Opacities, const QString& Positions);

    // Cells 1 to 3 of a preset row (gradient tool and custom gradients).
    static TGradientStopList FromPresetRow(const TRow& Row);
    void StoreInPresetRow(TRow& Row) const;

    int Count() const { return int(FColors.size()); }
    const QString& Color(int i) const { return FColors[i]; }
    int Opacity(int i) const { return FOpacities[i]; }
    double Position(int i) const { return FPositions[i]; }

    QString ColorCell() const { return FColors.join(u'/'); }
    QString OpacityCell() const;
    QString PositionCell() const;

    // A new stop (opacity 100) put in order; its index, or none with 20 stops.
    std::optional<int> Add(const QString& Color, double Position);
    // False with two stops left. The stop before it is then the one to select.
    bool Remove(int Index);
    // Moves stop Index to Position (rounded to 3 decimals, within 0..1),
    // past its neighbours if need be, all three lists together; its new index.
    int MoveTo(int Index, double Position);
    void SetColor(int Index, const QString& Color) { FColors[Index] = Color; }
    void SetOpacity(int Index, int Percent);

private:
    QStringList FColors;
    std::vector<int> FOpacities;
    std::vector<double> FPositions;
};

// Position rounded to the 3 decimals the lists keep, within 0..1.
double StopPosition(double Position);
