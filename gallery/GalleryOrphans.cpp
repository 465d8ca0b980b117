// Pictures of the picture folder that no table lists: an add killed after
// its picture was put in place but before its row was written, a damaged
// table kept aside, a restored older backup. Each is registered in the
// category of recovered pictures, so that none is lost or overwritten.

#include "gallery/GalleryCatalog.h"

#include "common/KaFileUtils.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryTidy.h"

#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

// The category's name when the caller gives none (DefaultNames' sixth).
const QString RecoveredName = u"Recovered Pictures"_s;

} // namespace

// Reading every table takes time in a large gallery, so it is done only when
// the catalogue's picture counts (kept with every change) and the picture
// folder disagree, or a category with pictures has lost its table.
bool TGalleryCatalog::MayHaveOrphans(int StoredFiles) const
{
    qint64 listed = 0;
    for (int id = 0; id < FCatalog.Table->ItemCount(); ++id) {
        if (!IsCategory(id))
            continue;
        const qint64 count = CellNumber(CategoryRow(id), CatCount);
        if (count > 0 && !QFileInfo::exists(ItemTableFileOf(id)))
            return true;
        listed += count;
    }
    return listed != StoredFiles;
}

void TGalleryCatalog::ReadAllTables()
{
    for (int id = 0; id < FCatalog.Table->ItemCount(); ++id)
        if (IsCategory(id))
            ItemsForChange(id);
}

void TGalleryCatalog::TakeInOrphans()
{
    RunChange([this] { RegisterOrphans(); });
}

void TGalleryCatalog::RegisterOrphans()
{
    RemoveStaleStagedFiles(FilesFolder());
    RemoveStaleStagedFiles(FFolder);
    const std::optional<QStringList> names = ka::ListFiles(FilesFolder(), u"*"_s, false);
    if (!names)
        return;
    QStringList stored;
    for (const QString& name : *names)
        if (StoredFileNumber(name) > 0)
            stored << name;
    if (!MayHaveOrphans(int(stored.size())))
        return;
    ReadAllTables();
    // The counts are right again, so the next opening reads no more than it needs.
    for (int id = 0; id < FCatalog.Table->ItemCount(); ++id)
        UpdateCount(id);
    TouchCatalog();
    QStringList orphans;
    for (const QString& name : std::as_const(stored))
        if (!FCategoryOfFile.contains(StoredFileNumber(name)))
            orphans << name;
    if (orphans.isEmpty())
        return;

    const QString categoryName = FDefaultNames.value(RecoveredCategoryIndex, RecoveredName);
    int id = FindCategory(categoryName);
    if (id < 0)
        id = AppendCategory(-1, categoryName);
    TDataTable& items = ItemsForChange(id);
    for (const QString& name : std::as_const(orphans)) {
        const QString file = FilesFolder() + name;
        const QString added = DateTimeNumberText(QFileInfo(file).lastModified());
        const TLoadedImage header = ka::ReadImageHeader(file);
        TRow& row = *items.AddItem(std::make_unique<TRow>());
        row.Init(QStringList{ka::NameWithoutExt(name), u"0"_s, u"0"_s, {}, added, added, name});
        EnsureCells(row, ItemCells);
        row.Items(ItemFormat).SetValue(int(ka::ImageFormatOf(name)));
        row.Items(ItemWidth).SetValue(header.Size.width());
        row.Items(ItemHeight).SetValue(header.Size.height());
        row.Items(ItemNumber).SetValue(StoredFileNumber(name));
        row.Items(ItemSize).SetText(QString::number(ka::FileSizeOf(file)));
        FCategoryOfFile.insert(StoredFileNumber(name), id);
    }
    items.Props(ItemPropNeedsSort).SetAsBool(true);
    TouchItems(id);
    UpdateCount(id);
    TouchCatalog();
}
