#pragma once
// Reading the gallery's tables so that damage is noticed. A table file that
// was overwritten or cut short reads as junk rows, and writing those back
// would lose the category's pictures for good. Such a file is kept aside
// ("Catalog.dat.old", "3.dat.old-2" ...) and the reader is told.

#include "common/KaErrors.h"
#include "storage/KaDataTable.h"

#include <QtCore/QString>

namespace gallery {

enum class TTableKind { tkCatalog, tkItems };

// Loads a catalogue or item table (made by NewCatalogTable / NewItemTable).
// tsDamaged also for a file that deciphers into rows the gallery never
// writes: a row with too few cells, or a number cell that holds no number.
TTableFileState LoadGalleryTable(TDataTable& Table, const QString& FileName, TTableKind Kind);

// A table that could not be read: it was moved to Aside (empty when another
// holder had replaced it meanwhile), and nothing was written over it.
class EGalleryTableDamaged : public EInOutError {
public:
    EGalleryTableDamaged(const QString& Table, const QString& Aside);
    const QString& Table() const { return FTable; }
    const QString& Aside() const { return FAside; }

private:
    QString FTable;
    QString FAside;
};

} // namespace gallery
