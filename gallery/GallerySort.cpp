#include "gallery/GallerySort.h"

#include "common/KaMath.h"
#include "common/KaStrUtils.h"
#include "gallery/GalleryLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using namespace gallery;

namespace {

constexpr double MsecsPerDay = 86'400'000.0;

// Dates compare to the millisecond, so that the text form's last digits
// do not split equal times.
qint64 DateKey(const TRow& Row, int Col)
{
    // Beyond ten thousand years a damaged cell only needs to sort last; "nan"
    // is no date at all and sorts as a cell that is not a number.
    const double read = ka::CellTextToFloatDef(CellText(Row, Col), 0);
    const double days = std::isnan(read) ? 0 : std::clamp(read, -4e6, 4e6);
    return ka::RoundToInt64(days * MsecsPerDay);
}

qint64 SortValue(const TRow& Row, TGallerySortKey Key)
{
    switch (Key) {
    case TGallerySortKey::skAdded:
        return DateKey(Row, ItemAdded);
    case TGallerySortKey::skModified:
        return DateKey(Row, ItemModified);
    case TGallerySortKey::skFormat:
        return CellNumber(Row, ItemFormat);
    case TGallerySortKey::skArea: {
        // Damaged sizes may not overflow the product.
        auto side = [&](int Col) { return std::clamp<qint64>(CellNumber(Row, Col), 0, qint64(1) << 30); };
        return side(ItemWidth) * side(ItemHeight);
    }
    case TGallerySortKey::skFileSize:
        return CellNumber(Row, ItemSize);
    }
    return 0;
}

} // namespace

void SortItemTable(TDataTable& Items, int Key, bool Ascending)
{
    if (Key >= int(TGallerySortKey::skAdded) && Key <= int(TGallerySortKey::skFileSize)) {
        // Each row's key is read once, not at every comparison.
        std::unordered_map<const TRow*, std::pair<qint64, qint64>> keys;
        keys.reserve(size_t(Items.ItemCount()));
        for (int i = 0; i < Items.ItemCount(); ++i) {
            const TRow& row = *Items.Items(i);
            keys.emplace(&row, std::pair{SortValue(row, TGallerySortKey(Key)), CellNumber(row, ItemNumber)});
        }
        Items.Sort(TSortMode::smCustom, [&](const TRow* A, const TRow* B) {
            const auto& [a, na] = keys.at(A);
            const auto& [b, nb] = keys.at(B);
            if (a != b)
                return (a < b) == Ascending ? -1 : 1;
            return na < nb ? -1 : (na > nb ? 1 : 0);
        });
    }
    if (Items.PropCount() > ItemPropNeedsSort)
        Items.Props(ItemPropNeedsSort).SetAsBool(false);
}
