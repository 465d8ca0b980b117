/*
 * Pure arithmetic for the strip's grid, built from fixed box and cell sizes: column and row
 * counts, each box's rectangle moved up by Scroll, hit tests, the drop target of a drag and the
 * scroll limits. The caller passes Columns, Scroll and Entries each time, so painting and hit
 * testing agree only when they use the same values.
 */
#include "editor/OpenFileStripGeometry.h"

#include <algorithm>

namespace strip {

namespace {
constexpr int BoxLeft = 6;
constexpr int BoxTop = 4;
constexpr int MarkerLeft = 3;
// A box scrolled into view from above keeps a little of the row before it.
constexpr int ScrollMargin = 6;
// The close icon's area in box coordinates.
constexpr int CloseRight = 3;
constexpr int CloseWidth = 10;
constexpr int CloseTop = 2;
constexpr int CloseBottom = 11;
} // namespace

int ColumnCount(int Width, int ScrollBarWidth)
{
    // Example: width 300 beside a 17-pixel bar gives (300 - 17 + 3) / 92 = 3 columns, and width 50
    // gives 0, which is raised to 1.
    return std::max(1, (Width - ScrollBarWidth + 3) / CellWidth);
}

int RowCount(int Entries, int Columns)
{
    // Rounds up, so 7 entries in 3 columns make 3 rows; a negative count counts as 0, and Columns
    // must be at least 1.
    return (std::max(0, Entries) + Columns - 1) / Columns;
}

QRect BoxRect(int Index, int Columns, int Scroll)
{
    return {(Index % Columns) * CellWidth + BoxLeft, (Index / Columns) * CellHeight - Scroll + BoxTop, BoxWidth,
            BoxHeight};
}

int CellAt(QPoint Point, int Columns, int Scroll, int Entries)
{
    // Integer division rounds toward zero, so without this check a point at x = -50 would fall in
    // column 0.
    if (Point.x() < 0 || Point.y() + Scroll < 0)
        return -1;
    const int Column = Point.x() / CellWidth;
    if (Column >= Columns)
        return -1;
    // Point (100, 75) with Scroll 0 and 3 columns lies in row 1 and column 1, which is entry 4.
    const int Index = (Point.y() + Scroll) / CellHeight * Columns + Column;
    return Index < Entries ? Index : -1;
}

int BoxAt(QPoint Point, int Columns, int Scroll, int Entries)
{
    const int Index = CellAt(Point, Columns, Scroll, Entries);
    // A cell includes its gap, so a point in the 6 pixels left of a box or the 4 above it is in
    // the cell but not in the box.
    return Index >= 0 && BoxRect(Index, Columns, Scroll).contains(Point) ? Index : -1;
}

bool InCloseArea(QPoint InBox)
{
    return InBox.x() >= BoxWidth - CloseRight - CloseWidth && InBox.x() <= BoxWidth - CloseRight &&
           InBox.y() >= CloseTop && InBox.y() <= CloseBottom;
}

TDropSide DropSideAt(int XInBox)
{
    return XInBox < BoxWidth / 2 ? TDropSide::Before : TDropSide::After;
}

int DropTarget(int Start, int Over, TDropSide Side)
{
    // Moving forward, Before lands one short of Over (Start 1, Over 4 gives 3); moving back, After
    // lands one past it (Start 5, Over 2 gives 3).
    if (Start < Over && Side == TDropSide::Before)
        return Over - 1;
    if (Start > Over && Side == TDropSide::After)
        return Over + 1;
    return Over;
}

std::optional<int> ScrollToShow(int Index, int Columns, int Scroll, int Height)
{
    const int Row = Index / Columns;
    const int Top = BoxRect(Index, Columns, Scroll).top();
    int To = Scroll;
    // A box above the top gets its row with ScrollMargin of the row before it. A box too low
    // becomes the last full row: Height 210 and row 5 give 70 * (5 - 3 + 1) = 210.
    if (Top < 0)
        To = std::max(0, Row * CellHeight - ScrollMargin);
    else if (Top > Height - CellHeight)
        To = std::max(0, CellHeight * (Row - Height / CellHeight + 1));
    return To != Scroll ? std::optional<int>(To) : std::nullopt;
}

int MaxScroll(int Entries, int Columns, int Height)
{
    return std::max(0, RowCount(Entries, Columns) * CellHeight - Height);
}

int ExpandedHeight(int Entries, int Columns)
{
    // At most ExpandedRows rows (210) and never below CollapsedHeight, so one row of 70 still
    // gives 72.
    return std::max(CollapsedHeight, std::min(ExpandedRows * CellHeight, RowCount(Entries, Columns) * CellHeight));
}

QPoint MarkerOrigin(int Over, TDropSide Side, int Columns, int Scroll)
{
    const int Column = Over % Columns + (Side == TDropSide::After ? 1 : 0);
    return {Column * CellWidth + MarkerLeft, (Over / Columns) * CellHeight - Scroll + BoxTop};
}

} // namespace strip
