#pragma once
// The ready-made styles of a tool as the style panel shows them: which rows
// of the style table belong to the tool, how many tile columns fit, which
// tiles a page shows, and each tile's picture, drawn by an object of the
// tool's kind with the row's properties.

#include "objects/ShapeType.h"

#include <QtGui/QIcon>

#include <vector>

class TDataTable;
class TRow;

namespace styles {

inline constexpr int TileWidth = 67;
inline constexpr int MaxColumns = 6;
inline constexpr int TileIconWidth = 56;
inline constexpr int TileIconHeight = 40;

struct TStyleTile {
    int StyleId;
    const TRow* Row;
};

// The tool's rows of the style table (cell 1 the tool's kind, cell 2 the
// style id), in table order.
std::vector<TStyleTile> TilesOf(const TDataTable* StyleDT, TShapeType Tool);

// Tile columns that fit Room pixels: at least 1, however narrow, at most 6.
int ColumnCount(int Room);

// The first tile and the tile count of page Page when pages hold Rows rows
// of Columns tiles; Page is kept within the pages there are.
struct TTilePage {
    int First;
    int Count;
    int Page;
    int PageCount;
};
TTilePage PageOf(int TileCount, int Columns, int Rows, int Page);

QIcon TileIcon(TShapeType Tool, const TRow& Row);

} // namespace styles
