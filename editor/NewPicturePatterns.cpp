/*
 * Builds the list of patterns the new-picture dialog offers: four tiles drawn with QPainter come
 * first, then each package row that carries picture data, named by its title cell or else its file
 * name. Drawn renders one 16-pixel tile on white and turns it into a TBitmap32, so every built-in
 * pattern has the same size and background. NewPicturePatterns starts from BuiltInPatterns, so a
 * package that yields no rows still leaves the drawn four.
 */
#include "editor/NewPicturePatterns.h"

#include "editor/FileTexts.h"

#include "raster/KaPackages.h"
#include "objects/RowCells.h"
#include "settings/Global.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>

#include <algorithm>
#include <functional>

namespace {

// Cell holding the package entry's file path; its base name names a pattern whose title cell is
// empty.
constexpr int PackageNameCell = 14;
// The pattern's title: this cell in Chinese, two further in English.
constexpr int TitleCell = 2;
// Edge length in pixels of every drawn tile; the shapes below are placed in these units so they
// repeat when tiled.
constexpr int Tile = 16;

// Paints Draw on a Tile×Tile ARGB image filled white and returns it as a TBitmap32. The painter is
// ended before conversion so the drawing has reached the image.
TBitmap32 Drawn(const std::function<void(QPainter&)>& Draw)
{
    QImage Image(Tile, Tile, QImage::Format_ARGB32);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    Draw(Painter);
    Painter.end();
    return TBitmap32::FromImage(Image);
}

} // namespace

std::vector<TPatternChoice> BuiltInPatterns()
{
    // One light grey-blue ink for all four tiles, so they differ only in shape.
    const QColor Ink(200, 208, 220);
    std::vector<TPatternChoice> Patterns;
    // Checks: two ink squares on the diagonal, 0..7 and 8..15 on both axes for a 16-pixel tile,
    // which gives a checkerboard when tiled.
    Patterns.push_back({LangText(tx::PatternChecks), Drawn([&](QPainter& P) {
                            P.fillRect(0, 0, Tile / 2, Tile / 2, Ink);
                            P.fillRect(Tile / 2, Tile / 2, Tile / 2, Tile / 2, Ink);
                        })});
    Patterns.push_back({LangText(tx::PatternStripes), Drawn([&](QPainter& P) {
                            P.setPen(QPen(Ink, 3));
                            // Two strokes so the stripes run on across tile edges.
                            P.drawLine(-4, Tile + 4, Tile + 4, -4);
                            // This stroke and the next cover the bottom-right and top-left
                            // corners, where the neighbouring tiles' stripe crosses.
                            P.drawLine(Tile - 4, Tile + 4, Tile + 4, Tile - 4);
                            P.drawLine(-4, 4, 4, -4);
                        })});
    Patterns.push_back({LangText(tx::PatternDots), Drawn([&](QPainter& P) {
                            P.setRenderHint(QPainter::Antialiasing);
                            P.setPen(Qt::NoPen);
                            P.setBrush(Ink);
                            // An 8-pixel dot centred in the tile, leaving 4 pixels of white on
                            // each side.
                            P.drawEllipse(QRectF(4, 4, 8, 8));
                        })});
    Patterns.push_back({LangText(tx::PatternBricks), Drawn([&](QPainter& P) {
                            P.setPen(Ink);
                            // Bricks: mortar rows at y 7 and 15, a joint at x 8 in the top half
                            // and at x 0 in the bottom half, so the rows are offset by half a
                            // brick.
                            P.drawLine(0, Tile / 2 - 1, Tile, Tile / 2 - 1);
                            P.drawLine(0, Tile - 1, Tile, Tile - 1);
                            P.drawLine(Tile / 2, 0, Tile / 2, Tile / 2 - 1);
                            P.drawLine(0, Tile / 2, 0, Tile - 1);
                        })});
    return Patterns;
}

std::vector<TPatternChoice> NewPicturePatterns(const QString& PackageFile)
{
    // Built-ins go first, so they win over a package picture with the same name.
    std::vector<TPatternChoice> Patterns = BuiltInPatterns();
    TDataTable Package;
    // Whatever this leaves in Package is used; no result is checked here, so an unreadable file
    // just gives fewer or no rows.
    LoadPatternPackage(Package, PackageFile);
    // Case-insensitive search over Patterns as it grows, so duplicates between package rows are
    // dropped too; of "Dots" and "dots" the first is kept.
    const auto Listed = [&Patterns](const QString& Name) {
        return std::any_of(Patterns.begin(), Patterns.end(), [&](const TPatternChoice& P) {
            return P.Name.compare(Name, Qt::CaseInsensitive) == 0;
        });
    };
    for (int i = 0; i < Package.ItemCount(); ++i) {
        const TRow& Row = *Package.Items(i);
        const TRowPictures* Pictures = RowPictures(Row);
        // Rows without picture data are skipped; there is nothing to tile.
        if (!Pictures || Pictures->Data.Empty())
            continue;
        // The name in the language shown, else the picture's file name.
        QString Name = ka::ReadTextCell(Row, TitleCell + LangIndex);
        if (Name.isEmpty())
            Name = QFileInfo(ka::ReadTextCell(Row, PackageNameCell)).completeBaseName();
        // A built-in pattern of the same name is shown once.
        if (!Listed(Name))
            Patterns.push_back({Name, Pictures->Data});
    }
    return Patterns;
}
