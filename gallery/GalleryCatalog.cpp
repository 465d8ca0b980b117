/*
 * Loads, caches and changes the gallery's tables. Each table sits in a TTableSlot with the file
 * stamp it was read at: Items reads a table once, while RunChange takes the lock, rereads the
 * catalogue if needed, runs the work and writes every slot marked Dirty, marking such slots Stale
 * when the work fails. Loading fills in missing cells and properties, maps each file number to its
 * category in FCategoryOfFile and sets a damaged file aside by throwing EGalleryTableDamaged. The
 * current category and expanded nodes stay in memory until SaveViewState writes them in a change.
 */
#include "gallery/GalleryCatalog.h"

#include "common/KaErrors.h"
#include "common/KaFileUtils.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryLock.h"
#include "gallery/GalleryTableFiles.h"

#include <QtCore/QDir>

#include <optional>

using namespace Qt::StringLiterals;
using namespace gallery;

TGalleryCatalog::TGalleryCatalog(const QString& Folder, const QStringList& DefaultNames, const TGalleryClock& Clock)
    : FFolder(WithSlash(Folder)), FDefaultNames(DefaultNames), FClock(Clock)
{
    // Checked before anything is created; the constructor then fails with EInOutError.
    if (FFolder.isEmpty())
        throw EInOutError("no gallery folder is set");
    // Tested before mkpath creates the picture folder, so the first opening is still recognised.
    FFirstRun = !QFileInfo(FilesFolder()).isDir();
    if (!QDir().mkpath(FilesFolder()))
        throw EInOutError(u"cannot create the gallery folder \"%1\""_s.arg(FilesFolder()).toStdString());
    // A new gallery gets its default catalogue written at once, so that
    // every holder sees the same categories.
    TakeInOrphans();
    // The stored current category is used only while it is still a live category, else the first
    // of the tree, or -1 without categories.
    const int stored = FCatalog.Table->Props(CatPropCurrent).TryValue().value_or(-1);
    const auto tree = Tree();
    FCurrent = IsCategory(stored) ? stored : (tree.empty() ? -1 : tree.front().Id);
}

TGalleryCatalog::~TGalleryCatalog() = default;

QString TGalleryCatalog::FilesFolder() const
{
    return gallery::FilesFolder(FFolder);
}

QString TGalleryCatalog::ItemTableFileOf(int Id) const
{
    return ItemTableFile(FFolder, Id);
}

// --- changes under the lock ---------------------------------------------------

void TGalleryCatalog::RunChange(const std::function<void()>& Work)
{
    // The lock is held for the whole change; FInChange tells SetDamagedAside that it need not take
    // it again. SyncCatalog runs first so Work sees what other holders wrote.
    TGalleryLock lock(FFolder);
    FInChange = true;
    try {
        SyncCatalog();
        Work();
        SaveDirty();
    } catch (...) {
        FInChange = false;
        ForgetUnsaved();
        throw;
    }
    FInChange = false;
}

void TGalleryCatalog::SaveDirty()
{
    auto save = [](TTableSlot& slot, const QString& fileName) {
        if (!slot.Dirty)
            return;
        slot.Table->SaveAs(fileName);
        // Taking the stamp of its own write keeps the next sync from rereading this table.
        slot.Stamp = StampOf(fileName);
        slot.Dirty = false;
    };
    for (size_t id = 0; id < FItems.size(); ++id)
        if (FItems[id].Table)
            save(FItems[id], ItemTableFileOf(int(id)));
    // Item tables are written first and the catalogue last.
    save(FCatalog, CatalogFile(FFolder));
}

// A change that failed half-way leaves its tables as they are on disk: they
// are read again when next needed.
void TGalleryCatalog::ForgetUnsaved()
{
    auto forget = [](TTableSlot& slot) {
        // Stale forces a reread even when the stamp still matches the file.
        if (slot.Dirty)
            slot.Stale = true;
        slot.Dirty = false;
    };
    forget(FCatalog);
    for (TTableSlot& slot : FItems)
        forget(slot);
}

bool TGalleryCatalog::SyncCatalog()
{
    // Rereads when there is no table, it is Stale or the file's stamp differs; true when it
    // reread.
    if (FCatalog.Table && !FCatalog.Stale && FCatalog.Stamp == StampOf(CatalogFile(FFolder)))
        return false;
    LoadCatalog();
    return true;
}

bool TGalleryCatalog::SyncItems(int Id)
{
    TTableSlot& slot = FItems[size_t(Id)];
    // Id must index FItems; callers check the category first.
    if (!slot.Table || slot.Stale || slot.Stamp != StampOf(ItemTableFileOf(Id))) {
        LoadItems(Id);
        return true;
    }
    return false;
}

// --- reading the tables -------------------------------------------------------

// A damaged table is kept aside and the change stops there: its rows are
// never written back. Only the file that was read is moved, under the lock.
void TGalleryCatalog::SetDamagedAside(const QString& FileName, const TFileStamp& Read)
{
    std::optional<TGalleryLock> lock;
    // Taken only outside a change, because RunChange already holds the lock.
    if (!FInChange)
        lock.emplace(FFolder);
    // The file is moved only while its stamp is still the one read; if another holder rewrote it
    // meanwhile, it stays and aside is empty.
    const QString aside = StampOf(FileName) == Read ? ka::SetFileAside(FileName) : QString();
    throw EGalleryTableDamaged(FileName, aside);
}

void TGalleryCatalog::LoadCatalog()
{
    const QString fileName = CatalogFile(FFolder);
    // Stamped before reading, so a write during the read shows later as a changed stamp.
    const TFileStamp stamp = StampOf(fileName);
    auto table = NewCatalogTable();
    if (LoadGalleryTable(*table, fileName, TTableKind::tkCatalog) == TTableFileState::tsDamaged)
        SetDamagedAside(fileName, stamp);
    // Reached only for a table that is not damaged, since SetDamagedAside always throws; Dirty and
    // Stale start false.
    FCatalog = {std::move(table), stamp};
    FCatalog.Table->EnsurePropCount(CatProps);
    // A catalogue without rows gets the defaults, marked dirty and written by the next SaveDirty.
    if (FCatalog.Table->ItemCount() == 0)
        ApplyDefaultCatalog();
    for (int i = 0; i < FCatalog.Table->ItemCount(); ++i)
        EnsureCells(*FCatalog.Table->Items(i), CatCells);
    // Tables of categories the catalogue no longer has (a restored older
    // catalogue) are let go.
    for (size_t id = size_t(FCatalog.Table->ItemCount()); id < FItems.size(); ++id)
        FCategoryOfFile.removeIf([id](const auto& entry) { return entry.value() == int(id); });
    // Shrinking drops the slots of those categories; growing adds empty slots read on demand.
    FItems.resize(size_t(FCatalog.Table->ItemCount()));
}

void TGalleryCatalog::ApplyDefaultCatalog()
{
    struct TDefault {
        int Position;
        int Parent;
    };
    // Row 0 and row 4 are top level at positions 0 and 1; rows 1 to 3 are children of row 0. A
    // missing default name becomes empty through value(i).
    static constexpr TDefault defaults[] = {{0, -1}, {0, 0}, {1, 0}, {2, 0}, {1, -1}};
    TDataTable& catalog = *FCatalog.Table;
    for (int i = 0; i < int(std::size(defaults)); ++i)
        catalog.AddItem(std::make_unique<TRow>())
            ->Init(QStringList{QString::number(defaults[i].Position), QString::number(defaults[i].Parent),
                               FDefaultNames.value(i), u"0"_s, u"0"_s, u"0"_s, {}, {}, {}, {}});
    catalog.Props(CatPropCurrent).SetValue(1);
    catalog.Props(CatPropCounter).SetValue(0);
    TouchCatalog();
}

void TGalleryCatalog::LoadItems(int Id)
{
    const QString fileName = ItemTableFileOf(Id);
    const TFileStamp stamp = StampOf(fileName);
    auto table = NewItemTable();
    if (LoadGalleryTable(*table, fileName, TTableKind::tkItems) == TTableFileState::tsDamaged)
        SetDamagedAside(fileName, stamp);
    TTableSlot& slot = FItems[size_t(Id)];
    slot = {std::move(table), stamp};
    TDataTable& items = *slot.Table;
    items.EnsurePropCount(ItemProps);
    // The old entries of this category go first, so pictures that left it are no longer mapped to
    // it.
    FCategoryOfFile.removeIf([Id](const auto& entry) { return entry.value() == Id; });
    for (int i = 0; i < items.ItemCount(); ++i) {
        TRow& row = *items.Items(i);
        EnsureCells(row, ItemCells);
        for (int col : {ItemSelected, ItemHover, ItemHandedOver})
            row.Items(col).SetAsBool(false);
        // Only numbers from 1 to INT_MAX are mapped; a number found in two tables maps to the one
        // loaded last.
        if (const qint64 n = CellNumber(row, ItemNumber); n > 0 && n <= INT_MAX)
            FCategoryOfFile.insert(int(n), Id);
    }
    // Done once per table: every row gets the current time as added and modified, then the flag is
    // set.
    if (!items.Props(ItemPropDatesSet).TryAsBool().value_or(false)) {
        const QString now = DateTimeNumberText(FClock.Now());
        for (int i = 0; i < items.ItemCount(); ++i) {
            items.Items(i)->Items(ItemAdded).SetText(now);
            items.Items(i)->Items(ItemModified).SetText(now);
        }
        items.Props(ItemPropDatesSet).SetAsBool(true);
        // Written with the next change. A table without rows (a category
        // never filled, whose file does not exist yet) has nothing to keep,
        // and marking it would stop Refresh from taking in pictures another
        // holder adds to it.
        slot.Dirty = items.ItemCount() > 0;
    }
}

const TDataTable& TGalleryCatalog::Items(int Id)
{
    CheckCategory(Id);
    // A table already read is returned as it is, even if the file changed since; Refresh takes
    // such changes in.
    if (!FItems[size_t(Id)].Table)
        LoadItems(Id);
    return *FItems[size_t(Id)].Table;
}

TDataTable& TGalleryCatalog::ItemsForChange(int Id)
{
    CheckCategory(Id);
    // Brings the table up to date with the file before a change edits it.
    SyncItems(Id);
    return *FItems[size_t(Id)].Table;
}

int TGalleryCatalog::CategoryOfFile(int N) const
{
    return FCategoryOfFile.value(N, -1);
}

int TGalleryCatalog::FindPicture(int N)
{
    // Tables are read in tree order only until N is mapped; deleted and unreachable categories are
    // not read.
    for (const TCategoryNode& node : Tree()) {
        if (CategoryOfFile(N) >= 0)
            break;
        Items(node.Id);
    }
    return CategoryOfFile(N);
}

bool TGalleryCatalog::Refresh()
{
    bool changed = SyncCatalog();
    for (size_t id = 0; id < FItems.size(); ++id)
        if (FItems[id].Table && !FItems[id].Dirty)
            changed = SyncItems(int(id)) || changed;
    return changed;
}

// --- view state ---------------------------------------------------------------

void TGalleryCatalog::SetCurrentCategory(int Id)
{
    CheckCategory(Id);
    FCurrent = Id;
    // The flag makes SaveViewState write the current category only when it was set here.
    FCurrentChanged = true;
}

bool TGalleryCatalog::IsExpanded(int Id) const
{
    // A value not yet written wins over the stored flag; a deleted category is never expanded.
    if (const auto it = FExpanded.find(Id); it != FExpanded.end())
        return it->second;
    return IsCategory(Id) && CellBool(CategoryRow(Id), CatExpanded);
}

void TGalleryCatalog::SetExpanded(int Id, bool Expanded)
{
    CheckCategory(Id);
    FExpanded[Id] = Expanded;
}

// Written on top of whatever other holders have written meanwhile, so that
// closing the window never undoes their changes or a restore.
void TGalleryCatalog::SaveViewState()
{
    RunChange([this] {
        TDataTable& catalog = *FCatalog.Table;
        for (const auto& [id, expanded] : FExpanded)
            if (id < catalog.ItemCount())
                catalog.Items(id)->Items(CatExpanded).SetAsBool(expanded);
        if (FCurrentChanged)
            catalog.Props(CatPropCurrent).SetValue(FCurrent);
        for (size_t id = 0; id < FItems.size(); ++id)
            if (FItems[id].Table)
                UpdateCount(int(id));
        TouchCatalog();
    });
    // Cleared only after the change succeeded; when RunChange throws, the unwritten view state
    // stays for a later try.
    FExpanded.clear();
    FCurrentChanged = false;
}
