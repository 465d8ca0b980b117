/*
 * Builds the gallery's file and folder paths by appending fixed names to a folder text, makes
 * empty catalogue and item tables, recognises stored picture names, and reads table cells without
 * trusting their count or contents.
 */
#include "gallery/GalleryLayout.h"

#include <QtCore/QRegularExpression>

using namespace Qt::StringLiterals;

namespace gallery {

QString CatalogFile(const QString& Folder)
{
    return Folder + u"Catalog.dat"_s;
}

QString ItemTableFile(const QString& Folder, int Id)
{
    return Folder + QString::number(Id) + u".dat"_s;
}

QString FilesFolder(const QString& Folder)
{
    return Folder + u"Files/"_s;
}

QString BackupFile(const QString& Folder)
{
    return Folder + u"Backup.db"_s;
}

QString LockFile(const QString& Folder)
{
    return Folder + u"Catalog.lock"_s;
}

QString WithSlash(const QString& Folder)
{
    // An empty text is returned unchanged.
    if (Folder.isEmpty() || Folder.endsWith(u'/'))
        return Folder;
    return Folder + u'/';
}

std::unique_ptr<TDataTable> NewCatalogTable()
{
    return std::make_unique<TDataTable>(QString(), MakeColumnSet({CatName}));
}

std::unique_ptr<TDataTable> NewItemTable()
{
    return std::make_unique<TDataTable>(QString(), MakeColumnSet({ItemName, ItemStoredName}));
}

int StoredFileNumber(const QString& Name)
{
    // Nine digits keep every number inside an int.
    static const QRegularExpression stored(u"^([1-9][0-9]{0,8})\\.(bmp|png|jpg|gif)$"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = stored.match(Name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool IsStoredFileName(const QString& Name)
{
    return StoredFileNumber(Name) > 0;
}

QString CellText(const TRow& Row, int Col)
{
    return Col < Row.ItemCount() ? Row.Items(Col).Text() : QString();
}

qint64 CellNumber(const TRow& Row, int Col)
{
    // Surrounding spaces are trimmed; text that is no number reads as 0, as does a missing cell.
    return Col < Row.ItemCount() ? Row.Items(Col).StoredText().trimmed().toLongLong() : 0;
}

bool CellBool(const TRow& Row, int Col)
{
    // A cell that cannot be read as a boolean counts as false.
    return Col < Row.ItemCount() && Row.Items(Col).TryAsBool().value_or(false);
}

void EnsureCells(TRow& Row, int Count)
{
    while (Row.ItemCount() < Count)
        Row.AddItem(QString());
}

} // namespace gallery
