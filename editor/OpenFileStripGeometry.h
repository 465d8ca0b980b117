#pragma once
// The arithmetic of the open-file strip: the grid of thumbnail boxes, what
// lies under the pointer, where a dragged entry lands and how far the strip
// scrolls. Coordinates are the strip's own, with Scroll the pixels scrolled
// down.

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <optional>

namespace strip {

inline constexpr int BoxWidth = 86;
inline constexpr int BoxHeight = 66;
inline constexpr int CellWidth = 92;  // a box and the gap to the next one
inline constexpr int CellHeight = 70;
inline constexpr int CollapsedHeight = 72;
inline constexpr int ExpandedRows = 3;
inline constexpr int ScrollStep = 70;

// Where a dragged entry goes relative to the one under the pointer.
enum class TDropSide { Before = 1, After = 2 };

// Boxes per strip row for a strip Width wide beside a scroll bar; at least 1.
int ColumnCount(int Width, int ScrollBarWidth);
int RowCount(int Entries, int Columns);
// Box Index's rectangle.
QRect BoxRect(int Index, int Columns, int Scroll);
// The entry whose box is under Point, or -1 (the gaps belong to none).
int BoxAt(QPoint Point, int Columns, int Scroll, int Entries);
// The entry whose grid cell (box and gap) is under Point, or -1.
int CellAt(QPoint Point, int Columns, int Scroll, int Entries);
// Whether Point (in box coordinates) lies on the close icon's area.
bool InCloseArea(QPoint InBox);
// Left half of a box: before it; right half: after it.
TDropSide DropSideAt(int XInBox);
// The position entry Start takes when dropped on Side of entry Over.
int DropTarget(int Start, int Over, TDropSide Side);
// The scroll position that brings box Index into a strip Height high; none
// when it is visible already.
std::optional<int> ScrollToShow(int Index, int Columns, int Scroll, int Height);
// The largest scroll position.
int MaxScroll(int Entries, int Columns, int Height);
// The height of the expanded strip.
int ExpandedHeight(int Entries, int Columns);
// The drop marker's I-beam: x of its bar's right pixel column and y of its
// top row, for the entry Over and Side.
QPoint MarkerOrigin(int Over, TDropSide Side, int Columns, int Scroll);

} // namespace strip
