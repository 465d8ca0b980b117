/*
 * Reads typed values from a property row's cells, giving the caller's default for a cell that is
 * absent or does not parse, and pads a row with empty cells. Each reader checks the column against
 * the row's cell count before it touches a cell.
 */
#include "objects/RowCells.h"

#include "common/KaStrUtils.h"
#include "storage/KaDataTable.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ka {

namespace {

std::optional<int> CellInt(const TRow& Row, int Col)
{
    // A negative or past-the-end column counts as missing, the same as a cell that does not parse.
    if (Col < 0 || Col >= Row.ItemCount())
        return std::nullopt;
    return Row.Items(Col).TryValue();
}

} // namespace

int ReadIntCell(const TRow& Row, int Col, int Default)
{
    return CellInt(Row, Col).value_or(Default);
}

int ReadClampedCell(const TRow& Row, int Col, int Default, int Min, int Max)
{
    const std::optional<int> V = CellInt(Row, Col);
    // With Min 0 and Max 14, a stored 20 gives 14 here, but the default in ReadChoiceCell.
    return V ? std::clamp(*V, Min, Max) : Default;
}

int ReadChoiceCell(const TRow& Row, int Col, int Default, int Min, int Max)
{
    const std::optional<int> V = CellInt(Row, Col);
    return V && *V >= Min && *V <= Max ? *V : Default;
}

bool ReadBoolCell(const TRow& Row, int Col, bool Default)
{
    if (Col < 0 || Col >= Row.ItemCount())
        return Default;
    return Row.Items(Col).TryAsBool().value_or(Default);
}

double ReadFloatCell(const TRow& Row, int Col, double Default, double Limit)
{
    if (Col < 0 || Col >= Row.ItemCount())
        return Default;
    const std::optional<double> V = CellTextToFloat(Row.Items(Col).Text());
    // NaN and infinity give Default; finite values beyond Limit are clamped, so 1e9 with Limit
    // 1000 gives 1000.
    return V && std::isfinite(*V) ? std::clamp(*V, -Limit, Limit) : Default;
}

QString ReadTextCell(const TRow& Row, int Col)
{
    return Col >= 0 && Col < Row.ItemCount() ? Row.Items(Col).Text() : QString();
}

void EnsureCellCount(TRow& Row, int Count)
{
    while (Row.ItemCount() < Count)
        Row.AddItem(QString());
}

} // namespace ka
