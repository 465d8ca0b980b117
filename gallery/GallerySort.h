#pragma once
// The order of the pictures of a category.

class TDataTable;

// The sort keys, as the settings store them (0 to 4).
enum class TGallerySortKey { skAdded, skModified, skFormat, skArea, skFileSize };

// Sorts an item table by Key (any other value leaves the order as it is),
// ascending or descending; pictures that compare equal always follow their
// file numbers upwards, whatever the direction. Clears the table's
// "needs sorting" flag.
void SortItemTable(TDataTable& Items, int Key, bool Ascending);
