/*
 * Turns the style table into the panel's tiles. TilesOf picks the rows whose tool cell matches,
 * and ColumnCount and PageOf do the paging arithmetic. TileIcon draws a preview with a real shape
 * of the tool's kind, given the row's colour, fill and width, placed in a box inset from the icon
 * edges and drawn onto a white bitmap. Text and callout tools take their icon from TextStyleIcon
 * instead.
 */
#include "editor/StyleTiles.h"

#include "editor/TextStyleIcons.h"

#include "objects/ImageLine.h"
#include "objects/ImageLines.h"
#include "objects/ImagePolygon.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeFactory.h"
#include "common/Color32.h"
#include "raster/Bitmap32.h"
#include "storage/KaDataTable.h"

#include <QtGui/QPixmap>

#include <algorithm>
#include <utility>

namespace styles {

namespace {

constexpr int ToolCell = 1;
constexpr int StyleCell = 2;
constexpr int TileBackground = 0xFFFFFF;
constexpr int LightFill = 0xC0FFFF; // light yellow, as a table colour
// A preview line thicker than this hides the shape's style.
constexpr int MaxPreviewWidth = 4;

// Lines run corner to corner; pencil strokes wave across.
void PlacePoints(TImgShape& Shape, const QRect& Box)
{
    if (auto* Line = dynamic_cast<TImgLine*>(&Shape)) {
        // The line runs from the box's bottom-left to its top-right corner, each end given twice.
        const TPoint From{Box.left(), Box.bottom()}, To{Box.right(), Box.top()};
        Line->SetPoints({From, From, To, To});
        Line->CalcPoints(true);
        Line->CalcRect();
        return;
    }
    if (auto* Stroke = dynamic_cast<TImgLines*>(&Shape)) {
        const int Mid = Box.center().y(), Lift = Box.height() / 3;
        for (int X = Box.left(); X <= Box.right(); X += 4)
            Stroke->AddNewPoint(X, Mid + ((X - Box.left()) / 12 % 2 ? Lift : -Lift));
        Stroke->CalcRect();
        return;
    }
    // Other shapes are fitted to the box through their rectangle.
    Shape.SetSRect({Box.left(), Box.top(), Box.right(), Box.bottom()});
    // Set, not computed: polygons compute theirs from corners they have not got yet.
    Shape.SetCenterPoint(TFloatPoint(float(Box.left() + Box.right()) / 2, float(Box.top() + Box.bottom()) / 2));
    Shape.InitPoints(true);
    Shape.CalcPoints(true);
    // Clicked and open polygons have no corners of their own: a sample outline.
    if (auto* Polygon = dynamic_cast<TImgPolygon*>(&Shape); Polygon && Polygon->PointsCount() == 0) {
        const int L = Box.left(), T = Box.top(), W = Box.width(), H = Box.height();
        for (const auto& [X, Y] : {std::pair{0, 3}, {2, 0}, {4, 1}, {4, 4}, {1, 4}})
            Polygon->AddNewPoint(L + W * X / 4, T + H * Y / 4);
        Polygon->CalcRect();
    }
}

} // namespace

std::vector<TStyleTile> TilesOf(const TDataTable* StyleDT, TShapeType Tool)
{
    std::vector<TStyleTile> Tiles;
    if (!StyleDT)
        return Tiles;
    for (int i = 0; i < StyleDT->ItemCount(); ++i) {
        const TRow& Row = *StyleDT->Items(i);
        // A row without a tool cell reads as -1.
        if (ka::ReadIntCell(Row, ToolCell, -1) == int(Tool))
            Tiles.push_back({ka::ReadIntCell(Row, StyleCell, 0), &Row});
    }
    return Tiles;
}

int ColumnCount(int Room)
{
    // Room 215 gives 3 columns, 30 still gives 1, and 600 is capped at 6.
    return std::clamp(Room / TileWidth, 1, MaxColumns);
}

TTilePage PageOf(int TileCount, int Columns, int Rows, int Page)
{
    const int PerPage = std::max(Columns, 1) * std::max(Rows, 1);
    // 7 tiles at 3 per page make 3 pages. No tiles still make 1 page, so the page is always
    // clamped into a valid range.
    const int PageCount = std::max(1, (std::max(TileCount, 0) + PerPage - 1) / PerPage);
    Page = std::clamp(Page, 0, PageCount - 1);
    const int First = Page * PerPage;
    // The count is trimmed on the last page: 7 tiles, page 2, First 6, Count 1.
    return {First, std::clamp(TileCount - First, 0, PerPage), Page, PageCount};
}

QIcon TileIcon(TShapeType Tool, const TRow& Row)
{
    const int Style = ka::ReadIntCell(Row, StyleCell, 0);
    if (Tool == TShapeType::shText || Tool == TShapeType::shCallout)
        return TextStyleIcon(Tool, Style);
    TBitmap32 Bitmap(TileIconWidth, TileIconHeight);
    Bitmap.Clear(ka::TableColorToColor32(TileBackground));
    const std::unique_ptr<TImgShape> Shape = ka::CreateShapeOfType(Tool, nullptr, 0, &Bitmap);
    // A kind for which no shape is made gets a blank white tile.
    if (!Shape)
        return QIcon(QPixmap::fromImage(Bitmap.ToImage()));
    Shape->SetCreating(false);
    Shape->SetStyleId(Style);
    // The colour comes from cell 14, the fill from cell 15, the fill flag from cell 21 and the
    // outline width from cell 18.
    Shape->SetColor(ka::ReadIntCell(Row, 14, 0x0000FF));
    // Rows that leave the fill black get a light one: a black tile hides the shape's style.
    const int Fill = ka::ReadIntCell(Row, 15, 0);
    Shape->SetFillColor(Fill == 0 ? LightFill : Fill);
    Shape->SetIsOutline(true);
    Shape->SetIsFill(ka::ReadBoolCell(Row, 21, false));
    // The width is clamped to 1..4, with 2 when the cell is missing.
    Shape->SetOutWidth(ka::ReadClampedCell(Row, 18, 2, 1, MaxPreviewWidth));
    Shape->SetOpacity(255);
    // Inset 6 pixels at each side and 5 at top and bottom: a 44 by 30 box on the 56 by 40 icon.
    PlacePoints(*Shape, QRect(6, 5, TileIconWidth - 12, TileIconHeight - 10));
    Shape->Draw(&Bitmap);
    return QIcon(QPixmap::fromImage(Bitmap.ToImage()));
}

} // namespace styles
