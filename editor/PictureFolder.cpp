/*
 * Reads and stores the folder of the last chosen picture in cell 40 of row 1 of a configuration
 * table. Both functions do nothing when the table is null or has fewer than two rows. Storing
 * keeps only the absolute folder of the file and marks the table changed.
 */
#include "editor/PictureFolder.h"

#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <QtCore/QFileInfo>

namespace {

constexpr int FolderRow = 1;
constexpr int FolderCell = 40;

TRow* FolderRowOf(const TDataTable* Config)
{
    return Config && Config->ItemCount() > FolderRow ? Config->Items(FolderRow) : nullptr;
}

} // namespace

QString LastPictureFolder(const TDataTable* Config)
{
    const TRow* Row = FolderRowOf(Config);
    // A row too short to hold cell 40 reads as no folder, the same as an empty cell.
    return Row && Row->ItemCount() > FolderCell ? Row->Items(FolderCell).Text() : QString();
}

void RememberPictureFolder(TDataTable* Config, const QString& FileName)
{
    TRow* Row = FolderRowOf(Config);
    if (!Row || FileName.isEmpty())
        return;
    // Row 1 may hold fewer than 41 cells, so it is grown before cell 40 is written.
    ka::EnsureCellCount(*Row, FolderCell + 1);
    Row->Items(FolderCell).SetText(QFileInfo(FileName).absolutePath());
    Config->SetDataChanged(true);
}
