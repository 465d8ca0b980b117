// Changes the gallery window makes to a category's pictures in place: their
// order after a drag, and their shown names.

#include "gallery/GalleryCatalog.h"

#include "gallery/GalleryLayout.h"

using namespace gallery;

bool TGalleryCatalog::ReorderPictures(int Id, const std::vector<int>& Numbers)
{
    bool changed = false;
    RunChange([&] {
        TDataTable& items = ItemsForChange(Id);
        int next = 0;
        for (const int n : Numbers) {
            const int row = items.IndexOfValue(ItemNumber, n);
            if (row < next) // absent, or named twice
                continue;
            if (row != next) {
                items.MoveItem(row, next);
                changed = true;
            }
            ++next;
        }
        if (changed)
            TouchItems(Id);
    });
    return changed;
}

bool TGalleryCatalog::RenamePicture(int Id, int N, const QString& Name)
{
    bool renamed = false;
    RunChange([&] {
        TDataTable& items = ItemsForChange(Id);
        const int row = items.IndexOfValue(ItemNumber, N);
        if (row < 0 || CellText(*items.Items(row), ItemName) == Name)
            return;
        TRow& item = *items.Items(row);
        EnsureCells(item, ItemCells);
        item.Items(ItemName).SetText(Name);
        TouchItems(Id);
        renamed = true;
    });
    return renamed;
}
