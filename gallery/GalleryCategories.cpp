// The category tree of the gallery catalogue.

#include "gallery/GalleryCatalog.h"

#include "common/KaFileUtils.h"
#include "gallery/GalleryLayout.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace gallery;

// Performs no range check: the callers here pass ids that IsCategory accepted or that Children,
// Tree or AppendCategory handed out.
TRow& TGalleryCatalog::CategoryRow(int Id) const
{
    return *FCatalog.Table->Items(Id);
}

bool TGalleryCatalog::IsCategory(int Id) const
{
    // A row flagged deleted stays in the table, so an id is also a row index and later categories
    // keep their ids after a delete.
    return Id >= 0 && Id < FCatalog.Table->ItemCount() && !CellBool(CategoryRow(Id), CatDeleted);
}

void TGalleryCatalog::CheckCategory(int Id) const
{
    // Thrown inside RunChange by the changing methods below, before any row is touched.
    if (!IsCategory(Id))
        throw std::out_of_range(u"the gallery has no category %1"_s.arg(Id).toStdString());
}

QString TGalleryCatalog::CategoryName(int Id) const
{
    // Gives an empty string for any id that is not a live category.
    return IsCategory(Id) ? CellText(CategoryRow(Id), CatName) : QString();
}

int TGalleryCatalog::ParentOf(int Id) const
{
    // Gives -1 both for a top-level category, whose stored parent is -1, and for an id that is not
    // a category.
    return IsCategory(Id) ? int(CellNumber(CategoryRow(Id), CatParent)) : -1;
}

std::vector<int> TGalleryCatalog::Children(int ParentId) const
{
    // Pairs of (stored position, id), so the sort below orders by position.
    std::vector<std::pair<qint64, int>> children;
    // ParentId -1 gathers the top level; a row naming itself as its parent is never its own child.
    for (int id = 0; id < FCatalog.Table->ItemCount(); ++id)
        if (IsCategory(id) && id != ParentId && CellNumber(CategoryRow(id), CatParent) == ParentId)
            children.emplace_back(CellNumber(CategoryRow(id), CatPosition), id);
    // Rows are gathered in id order and the sort is stable, so equal positions stay in id order:
    // (1,3),(1,5),(0,7) gives 7, 3, 5.
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> ids;
    ids.reserve(children.size());
    for (const auto& child : children)
        ids.push_back(child.second);
    return ids;
}

std::vector<TCategoryNode> TGalleryCatalog::Tree() const
{
    // Every row is looked at once: the children of all categories are
    // gathered in one pass and sorted once. A damaged catalogue may link
    // categories in a ring or to a parent that does not exist: such rows are
    // never reached, and none is shown twice.
    const int count = FCatalog.Table->ItemCount();
    // Slot k+1 holds the children of category k, which shifts parent -1 to slot 0.
    std::vector<std::vector<std::pair<qint64, int>>> children(size_t(count) + 1); // [0]: the top level
    for (int id = 0; id < count; ++id) {
        if (!IsCategory(id))
            continue;
        const qint64 parent = CellNumber(CategoryRow(id), CatParent);
        // Rows skipped here, and rows whose parent is deleted or sits in a ring, are in no bucket
        // reached from slot 0.
        if (parent == id || parent < -1 || parent >= count)
            continue;
        children[size_t(parent + 1)].emplace_back(CellNumber(CategoryRow(id), CatPosition), id);
    }
    for (auto& siblings : children)
        std::stable_sort(siblings.begin(), siblings.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<TCategoryNode> tree;
    std::vector<bool> seen(size_t(count), false);
    // Depth first without recursion: a chain of thousands of categories
    // must not exhaust the stack.
    std::vector<std::pair<int, size_t>> stack{{-1, 0}}; // (category, next child)
    while (!stack.empty()) {
        // These references must be used before emplace_back below, which may reallocate the stack;
        // that is why next is advanced first.
        auto& [parent, next] = stack.back();
        const auto& siblings = children[size_t(parent + 1)];
        if (next >= siblings.size()) {
            stack.pop_back();
            continue;
        }
        const int id = siblings[next++].second;
        if (seen[size_t(id)])
            continue;
        seen[size_t(id)] = true;
        // Depth is the stack size less the top-level entry: a top-level category gets 0, its child
        // 1.
        tree.push_back({id, int(stack.size()) - 1});
        stack.emplace_back(id, 0);
    }
    return tree;
}

int TGalleryCatalog::FindCategory(const QString& Name) const
{
    // Searches in tree order, so with duplicate names the first one shown wins; categories the
    // tree never reaches are not found.
    for (const TCategoryNode& node : Tree())
        if (CategoryName(node.Id) == Name)
            return node.Id;
    return -1;
}

bool TGalleryCatalog::IsWithin(int Id, int Ancestor) const
{
    // At most one step per row: a ring of parents ends the walk.
    for (int steps = 0; IsCategory(Id) && steps <= FCatalog.Table->ItemCount(); ++steps) {
        // Checked before the first step, so a category counts as within itself; MoveCategory
        // relies on this to refuse a drop onto itself.
        if (Id == Ancestor)
            return true;
        Id = ParentOf(Id);
    }
    return false;
}

int TGalleryCatalog::RootOf(int Id) const
{
    // Stops at the first parent that is not a live category; an id that is not a category is
    // returned unchanged.
    for (int steps = 0; IsCategory(ParentOf(Id)) && steps <= FCatalog.Table->ItemCount(); ++steps)
        Id = ParentOf(Id);
    return Id;
}

QString TGalleryCatalog::CategoryPath(int Id, const QString& Join) const
{
    QStringList names;
    // Names are prepended so the root comes first: "Cats" under "Animals" with Join " / " gives
    // "Animals / Cats".
    for (int steps = 0; IsCategory(Id) && steps <= FCatalog.Table->ItemCount(); ++steps) {
        names.prepend(CategoryName(Id));
        Id = ParentOf(Id);
    }
    return names.join(Join);
}

void TGalleryCatalog::RenumberSiblings(const std::vector<int>& Siblings)
{
    // Rewrites positions as 0, 1, 2… in vector order, closing any gaps.
    for (size_t i = 0; i < Siblings.size(); ++i)
        CategoryRow(Siblings[i]).Items(CatPosition).SetValue(int(i));
}

int TGalleryCatalog::AppendCategory(int Parent, const QString& Name)
{
    // Read before the row is added, so the new category is not among them and is placed last.
    std::vector<int> siblings = Children(Parent);
    TDataTable& catalog = *FCatalog.Table;
    // The new row's index, which becomes its id.
    const int id = catalog.ItemCount();
    // A table of that id left by a catalogue kept aside or restored is not
    // the new category's: it is kept aside too, and its pictures are taken
    // in as recovered ones at the next opening.
    if (QFileInfo(ItemTableFileOf(id)).exists() || QFileInfo(ItemTableFileOf(id)).isSymLink())
        ka::SetFileAside(ItemTableFileOf(id));
    catalog.AddItem(std::make_unique<TRow>())
        ->Init(QStringList{QString::number(siblings.size()), QString::number(Parent), Name, u"0"_s, u"0"_s, {}, {}, {},
                           {}, {}});
    // FItems keeps one slot per catalogue row, indexed by category id.
    FItems.resize(size_t(catalog.ItemCount()));
    siblings.push_back(id);
    RenumberSiblings(siblings);
    TouchCatalog();
    return id;
}

int TGalleryCatalog::CreateCategory(int Node, const QString& Name, bool IsChild)
{
    int id = -1;
    RunChange([&] {
        if (Node >= 0)
            CheckCategory(Node);
        // A child goes under Node; a sibling takes Node's parent; Node -1 means the top level.
        id = AppendCategory(IsChild ? Node : (Node >= 0 ? ParentOf(Node) : -1), Name);
    });
    return id;
}

int TGalleryCatalog::FindOrCreateCategory(const QString& Name)
{
    int id = -1;
    RunChange([&] {
        id = FindCategory(Name);
        if (id < 0) {
            const std::vector<int> top = Children(-1);
            // A new category goes under the first top-level category, or at the top level when
            // there is none.
            id = AppendCategory(top.empty() ? -1 : top.front(), Name);
        }
    });
    return id;
}

bool TGalleryCatalog::RenameCategory(int Id, const QString& Name)
{
    // Counted in code points, so a character outside the Basic Multilingual Plane counts once; a
    // refused name returns false without RunChange.
    const qsizetype length = Name.toUcs4().size();
    if (length == 0 || length > MaxCategoryName)
        return false;
    RunChange([&] {
        CheckCategory(Id);
        CategoryRow(Id).Items(CatName).SetText(Name);
        TouchCatalog();
    });
    return true;
}

bool TGalleryCatalog::CanDeleteCategory(int Id) const
{
    // Only a leaf that is not protected, and only while the tree shows at least two categories.
    return IsCategory(Id) && Children(Id).empty() && Tree().size() >= 2 && !CellBool(CategoryRow(Id), CatProtected);
}

bool TGalleryCatalog::DeleteCategory(int Id)
{
    bool deleted = false;
    RunChange([&] {
        if (!CanDeleteCategory(Id))
            return;
        // Fetched before the table file is removed; its rows' stored files are then removed last
        // row first.
        const TDataTable& items = ItemsForChange(Id);
        QFile::remove(ItemTableFileOf(Id));
        for (int row = items.ItemCount() - 1; row >= 0; --row)
            RemoveStoredFiles(*items.Items(row));
        FCategoryOfFile.removeIf([Id](const auto& entry) { return entry.value() == Id; });
        // The slot is emptied but the row stays, flagged deleted, so other ids do not move.
        FItems[size_t(Id)] = {};
        CategoryRow(Id).Items(CatDeleted).SetAsBool(true);
        TouchCatalog();
        if (FCurrent == Id) {
            const auto tree = Tree();
            // The current category falls back to the first one in tree order, or -1 when none is
            // left.
            FCurrent = tree.empty() ? -1 : tree.front().Id;
        }
        deleted = true;
    });
    return deleted;
}

bool TGalleryCatalog::MoveCategory(int Id, int Target, TCategoryDrop Mode)
{
    bool moved = false;
    RunChange([&] {
        // Moving a category onto itself or into its own subtree would form a ring.
        if (!IsCategory(Id) || !IsCategory(Target) || IsWithin(Target, Id))
            return;
        const int parent = Mode == TCategoryDrop::cdChild ? Target : ParentOf(Target);
        std::vector<int> siblings = Children(parent);
        // Removing Id first keeps it from appearing twice when it moves within the same parent.
        std::erase(siblings, Id);
        // For cdChild the category goes last among the target's children.
        auto at = siblings.end();
        if (Mode != TCategoryDrop::cdChild) {
            at = std::find(siblings.begin(), siblings.end(), Target);
            if (Mode == TCategoryDrop::cdAfter && at != siblings.end())
                ++at;
        }
        siblings.insert(at, Id);
        CategoryRow(Id).Items(CatParent).SetValue(parent);
        RenumberSiblings(siblings);
        TouchCatalog();
        moved = true;
    });
    return moved;
}
