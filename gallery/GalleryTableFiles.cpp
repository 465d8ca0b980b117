/*
 * Loads a gallery table, then checks every row and, for the catalogue, two property cells against
 * the shape the gallery writes. A file that loads but holds rows of another shape is reported as
 * tsDamaged. The file also builds the message of the exception for such a table, which adds a
 * restore hint only when the file was kept aside.
 */
#include "gallery/GalleryTableFiles.h"

#include "gallery/GalleryLayout.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace gallery {

namespace {

// Surrounding spaces are ignored. An empty cell passes only when MayBeEmpty is set, and text such
// as "12a", or a number beyond 64 bits, fails.
bool IsNumberText(const QString& Text, bool MayBeEmpty)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return MayBeEmpty;
    bool ok = false;
    t.toLongLong(&ok);
    return ok;
}

bool NumberCellsFit(const TRow& Row, std::initializer_list<int> Cells, bool MayBeEmpty)
{
    for (const int col : Cells)
        if (!IsNumberText(Row.Items(col).StoredText(), MayBeEmpty))
            return false;
    return true;
}

// Every row the gallery writes has all its cells, and its numbers are numbers.
bool RowFits(const TRow& Row, TTableKind Kind)
{
    // Catalogue rows must hold numbers in position and parent, while type and count may be blank;
    // item rows require only the picture number.
    if (Kind == TTableKind::tkCatalog)
        return Row.ItemCount() >= CatCells && NumberCellsFit(Row, {CatPosition, CatParent}, false) &&
               NumberCellsFit(Row, {CatType, CatCount}, true);
    return Row.ItemCount() >= ItemCells && NumberCellsFit(Row, {ItemNumber}, false) &&
           NumberCellsFit(Row, {ItemFormat, ItemSize, ItemWidth, ItemHeight}, true);
}

} // namespace

TTableFileState LoadGalleryTable(TDataTable& Table, const QString& FileName, TTableKind Kind)
{
    const TTableFileState state = Table.Load(FileName);
    // Any state other than tsRead is passed on without checking the rows.
    if (state != TTableFileState::tsRead)
        return state;
    for (int i = 0; i < Table.ItemCount(); ++i)
        if (!RowFits(*Table.Items(i), Kind))
            return TTableFileState::tsDamaged;
    if (Kind == TTableKind::tkCatalog)
        for (const int col : {CatPropCurrent, CatPropCounter})
            if (!IsNumberText(CellText(*Table.PropertyRow(), col), true))
                return TTableFileState::tsDamaged;
    return state;
}

EGalleryTableDamaged::EGalleryTableDamaged(const QString& Table, const QString& Aside)
    : EInOutError((Aside.isEmpty()
                       ? u"the gallery table \"%1\" is damaged; nothing was written over it"_s.arg(Table)
                       : u"the gallery table \"%1\" is damaged; it was kept as \"%2\" and nothing was written over "
                         u"it. An earlier state can be restored from a backup (quillet-cli gallery restore --list)"_s
                             .arg(Table, Aside))
                      .toStdString())
    , FTable(Table)
    , FAside(Aside)
{
}

} // namespace gallery
