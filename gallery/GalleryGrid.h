#pragma once
// The geometry of the gallery's thumbnail grid, and the two pieces of logic
// that work on it without a window: where a drag of selected pictures puts
// them, and which pictures a rubber band selects.

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <vector>

namespace gallery {

// The thumbnail-size slider's range and start value.
inline constexpr int MinThumbSize = 60;
inline constexpr int MaxThumbSize = 200;
// The band under each thumbnail that holds its name.
inline constexpr int NameBand = 20;
// Left and top margin of the grid inside the scroll area.
inline constexpr int GridMargin = 12;

// Where a dragged picture lands beside the picture under the pointer.
enum class TDropMode { dmBefore = 1, dmAfter = 2 };

struct TGalleryGrid {
    int ThumbWidth = 0, ThumbHeight = 0;     // the largest thumbnail
    int ImageWidth = 0, ImageHeight = 0;     // a picture's box
    int DisplayWidth = 0, DisplayHeight = 0; // a grid cell: box and gap
    int ColCount = 1;

    // The grid for slider value Size in a view AvailableWidth pixels wide.
    static TGalleryGrid ForSize(int Size, int AvailableWidth);

    // Box Index's rectangle in view coordinates, the view scrolled by Scroll.
    QRect BoxRect(int Index, int Scroll) const;
    // The height of Count boxes with their margins.
    int ContentHeight(int Count) const;
    // The box under Point (view coordinates), -1 when none of the Count.
    int BoxAt(QPoint Point, int Scroll, int Count) const;
    // The drop mode of Point over box Index: its left half is "before".
    TDropMode DropModeAt(QPoint Point, int Index, int Scroll) const;
    // The 2-pixel insertion marker for a drop on box Index.
    QRect MarkerRect(int Index, TDropMode Mode, int Scroll) const;
};

// The row order after the rows Selected (ascending, any count) were dragged
// from row Start onto row Over in Mode, among Count rows: Order[i] is the
// old index of the row now at i. Current receives the drop target row;
// Order is empty (nothing moves) when Selected is.
std::vector<int> DroppedOrder(int Count, const std::vector<int>& Selected, int Start, int Over, TDropMode Mode,
                              int& Current);

// Which of Count boxes a rubber band Band (view coordinates) selects: a box
// without its name band counts when the band overlaps it by more than a
// quarter of its width or more than a quarter of its height.
std::vector<bool> RubberBandSelection(const TGalleryGrid& Grid, QRect Band, int Scroll, int Count);

} // namespace gallery
