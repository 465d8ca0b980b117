/*
 * Computes the thumbnail grid's cell sizes and column count from the slider value and view width,
 * then maps boxes to view rectangles and points back to boxes. Every position subtracts the
 * vertical scroll, so all rectangles are in view coordinates. DroppedOrder and RubberBandSelection
 * apply drag-and-drop and rubber-band rules to this geometry.
 */
#include "gallery/GalleryGrid.h"

#include <algorithm>

namespace gallery {

TGalleryGrid TGalleryGrid::ForSize(int Size, int AvailableWidth)
{
    TGalleryGrid grid;
    // Size 100 gives a 100×75 thumbnail, a 115×106 box and a 127×118 cell; 800 pixels then fit
    // (800 − 12) / 127 = 6 columns.
    const int s = std::clamp(Size, MinThumbSize, MaxThumbSize);
    grid.ThumbWidth = s;
    grid.ThumbHeight = s * 3 / 4;
    grid.ImageWidth = s + 15;
    grid.ImageHeight = grid.ThumbHeight + 31;
    grid.DisplayWidth = s + 27;
    grid.DisplayHeight = grid.ThumbHeight + 43;
    // At least one column, however narrow the view.
    grid.ColCount = std::max((AvailableWidth - GridMargin) / grid.DisplayWidth, 1);
    return grid;
}

QRect TGalleryGrid::BoxRect(int Index, int Scroll) const
{
    return QRect(GridMargin + (Index % ColCount) * DisplayWidth,
                 GridMargin + (Index / ColCount) * DisplayHeight - Scroll, ImageWidth, ImageHeight);
}

int TGalleryGrid::ContentHeight(int Count) const
{
    // Rounds up: 7 boxes in 6 columns take 2 rows, 12 + 2 × 118 = 248. A negative count gives 0
    // rows.
    const int rows = (std::max(Count, 0) + ColCount - 1) / ColCount;
    return GridMargin + rows * DisplayHeight;
}

int TGalleryGrid::BoxAt(QPoint Point, int Scroll, int Count) const
{
    // Adding Scroll maps the point into content coordinates before dividing into cells.
    const int x = Point.x() - GridMargin, y = Point.y() + Scroll - GridMargin;
    if (x < 0 || y < 0)
        return -1;
    const int col = x / DisplayWidth, row = y / DisplayHeight;
    if (col >= ColCount)
        return -1;
    const int index = row * ColCount + col;
    // A point in the gap between a box and the next cell is in no box.
    if (index >= Count || !BoxRect(index, Scroll).contains(Point))
        return -1;
    return index;
}

TDropMode TGalleryGrid::DropModeAt(QPoint Point, int Index, int Scroll) const
{
    const QRect box = BoxRect(Index, Scroll);
    return Point.x() < box.left() + box.width() / 2 ? TDropMode::dmBefore : TDropMode::dmAfter;
}

QRect TGalleryGrid::MarkerRect(int Index, TDropMode Mode, int Scroll) const
{
    const int col = Index % ColCount;
    const int top = GridMargin + (Index / ColCount) * DisplayHeight - Scroll;
    int x = col * DisplayWidth + 6;
    if (Mode == TDropMode::dmAfter)
        // the start of the next cell, or the right of this one at a row's end
        x = col + 1 < ColCount ? (col + 1) * DisplayWidth + 6 : GridMargin + col * DisplayWidth + ImageWidth + 2;
    return QRect(x, top, 2, ImageHeight);
}

std::vector<int> DroppedOrder(int Count, const std::vector<int>& Selected, int Start, int Over, TDropMode Mode,
                              int& Current)
{
    Current = -1;
    if (Selected.empty() || Count <= 0)
        return {};
    int target = Over;
    // Dragging down and dropping before Over lands one row above it: Start 2, Over 5, dmBefore
    // gives target 4; dragging up and dropping after lands one row below.
    if (Start < target && Mode == TDropMode::dmBefore)
        --target;
    else if (Start > target && Mode == TDropMode::dmAfter)
        ++target;
    target = std::clamp(target, 0, Count - 1);

    std::vector<int> order(static_cast<size_t>(Count));
    for (int i = 0; i < Count; ++i)
        order[size_t(i)] = i;
    const auto move = [&order](int From, int To) {
        const int row = order[size_t(From)];
        order.erase(order.begin() + From);
        order.insert(order.begin() + To, row);
    };
    // Rows from above the target each land on it, pushing the earlier ones
    // up; rows from below follow them in their old order.
    int fromAbove = 0, fromBelow = 0;
    // Count 5, Selected {1,3}, Start 1, Over 4, dmAfter: target 4, row 1 gives [0,2,3,4,1], row 3
    // gives [0,2,4,1,3], Current 4.
    for (const int row : Selected) {
        // Out-of-range entries in Selected are passed over.
        if (row < 0 || row >= Count)
            continue;
        if (row <= target)
            move(row - fromAbove++, target);
        else
            move(row, target + fromBelow++ + (fromAbove > 0 ? 1 : 0));
    }
    Current = target;
    return order;
}

std::vector<bool> RubberBandSelection(const TGalleryGrid& Grid, QRect Band, int Scroll, int Count)
{
    // A negative Count gives an empty result and no loop.
    std::vector<bool> selected(size_t(std::max(Count, 0)), false);
    const QRect band = Band.normalized();
    for (int i = 0; i < Count; ++i) {
        QRect box = Grid.BoxRect(i, Scroll);
        box.setHeight(box.height() - NameBand);
        const QRect overlap = box.intersected(band);
        if (overlap.isEmpty())
            continue;
        // For a box 115 wide, an overlap of 29 pixels counts (116 > 115) and 28 does not.
        selected[size_t(i)] = overlap.width() * 4 > box.width() || overlap.height() * 4 > box.height();
    }
    return selected;
}

} // namespace gallery
