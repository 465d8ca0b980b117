#pragma once
// Where the gallery keeps things below its folder, and the columns of its
// tables.
//
//   Catalog.dat         the catalogue: one row per category (row index = id)
//   <id>.dat            the item table of category id: one row per picture
//   Files/<n>.<ext>     stored picture number n (bmp, png, jpg or gif)
//   Files/<n>.<ext>.qlda  its document, when it has one
//   Backup.db           pack of the folder's tables (daily backup)
//   Catalog.lock        held while a holder changes the tables

#include "storage/KaDataTable.h"

#include <QtCore/QString>

namespace gallery {

// Catalogue cells.
inline constexpr int CatPosition = 0;
inline constexpr int CatParent = 1;
inline constexpr int CatName = 2;
inline constexpr int CatType = 3;
inline constexpr int CatDeleted = 4;
inline constexpr int CatCount = 5;
inline constexpr int CatExpanded = 6;
inline constexpr int CatProtected = 9;
inline constexpr int CatCells = 10;
// Catalogue properties.
inline constexpr int CatPropCurrent = 0;
inline constexpr int CatPropCounter = 3;
inline constexpr int CatProps = 10;

// Item table cells.
inline constexpr int ItemName = 0;
inline constexpr int ItemFormat = 1;
inline constexpr int ItemSize = 2;
inline constexpr int ItemAdded = 4;
inline constexpr int ItemModified = 5;
inline constexpr int ItemStoredName = 6;
inline constexpr int ItemSelected = 9;
inline constexpr int ItemHover = 10;
inline constexpr int ItemNumber = 11;
inline constexpr int ItemHandedOver = 13;
inline constexpr int ItemWidth = 14;
inline constexpr int ItemHeight = 15;
inline constexpr int ItemCells = 16;
// Item table properties.
inline constexpr int ItemPropDatesSet = 5;
inline constexpr int ItemPropNeedsSort = 6;
inline constexpr int ItemProps = 10;

// The longest category name, in characters.
inline constexpr int MaxCategoryName = 30;

// Folder is the gallery folder with a trailing "/".
QString CatalogFile(const QString& Folder);
QString ItemTableFile(const QString& Folder, int Id);
QString FilesFolder(const QString& Folder);
QString BackupFile(const QString& Folder);
QString LockFile(const QString& Folder);
// "dir" -> "dir/"; an empty text stays empty.
QString WithSlash(const QString& Folder);

// Tables read back the way they were written: empty key, the default
// settings of a new table, the catalogue's names and the item tables'
// display and stored names encoded.
std::unique_ptr<TDataTable> NewCatalogTable();
std::unique_ptr<TDataTable> NewItemTable();

// Whether Name is a stored picture name: a plain file number (no leading
// zero) and one of the picture extensions. Item tables are outside input,
// and only such a name may be opened, deleted or handed on.
bool IsStoredFileName(const QString& Name);
// The file number of a stored name, 0 when Name is not one.
int StoredFileNumber(const QString& Name);

// Cells read from tables that may be short or damaged: missing or
// malformed cells read as empty, 0 or false.
QString CellText(const TRow& Row, int Col);
qint64 CellNumber(const TRow& Row, int Col);
bool CellBool(const TRow& Row, int Col);
// Pads Row with empty cells up to Count.
void EnsureCells(TRow& Row, int Count);

} // namespace gallery
