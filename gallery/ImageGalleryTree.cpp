// The gallery window's category tree: building it, its menu, and pictures
// dropped on a category.

#include "gallery/ImageGalleryForm.h"

#include "settings/Global.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryGridView.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryTexts.h"

#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTreeWidget>

using namespace Qt::StringLiterals;
using namespace gallery;

// FPending stays true for the whole rebuild, including the setCurrentItem call below. Nodes are
// placed by Depth alone, so each node's parent must come earlier in Tree() than the node itself.
void TfrmImageGallery::RefreshTree()
{
    FPending = true;
    tvType->clear();
    std::vector<QTreeWidgetItem*> parents; // the last item at each depth
    std::vector<QTreeWidgetItem*> expanded;
    for (const TCategoryNode& node : FCatalog->Tree()) {
        // A node whose Depth is 0, or skips past the deepest level seen so far, goes to the top
        // level. For example, with depths 0, 1, 2, 1, the fourth node hangs under parents[0], the
        // first node.
        QTreeWidgetItem* parent = node.Depth > 0 && size_t(node.Depth) <= parents.size()
                                      ? parents[size_t(node.Depth - 1)]
                                      : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvType);
        item->setData(0, Qt::UserRole, node.Id);
        const QString name = FCatalog->CategoryName(node.Id);
        // The count in the category's CatCount cell is shown in parentheses only when it is
        // positive, for example "Trips(12)". A count of zero shows the bare name.
        const qint64 count = CellNumber(*FCatalog->Catalog().Items(node.Id), CatCount);
        item->setText(0, count > 0 ? name + u'(' + QString::number(count) + u')' : name);
        // Cutting the list to Depth and then appending keeps parents[d] as the latest item at
        // depth d. Any deeper items left over from an earlier branch are dropped.
        parents.resize(size_t(node.Depth));
        parents.push_back(item);
        if (FCatalog->IsExpanded(node.Id))
            expanded.push_back(item);
    }
    // Expanded once all items are in: an item expands only with its children.
    for (QTreeWidgetItem* item : expanded)
        item->setExpanded(true);
    // The current category is selected again when its item still exists after the rebuild.
    if (QTreeWidgetItem* item = ItemOfCategory(CurrentCategory()))
        tvType->setCurrentItem(item);
    FPending = false;
}

// This is a linear search over every item by the Id stored in UserRole. It returns nullptr when no
// item has that Id.
QTreeWidgetItem* TfrmImageGallery::ItemOfCategory(int Id) const
{
    for (QTreeWidgetItemIterator it(tvType); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == Id)
            return *it;
    return nullptr;
}

void TfrmImageGallery::TreeMenu(QPoint Pos)
{
    QTreeWidgetItem* item = tvType->itemAt(Pos);
    if (!item)
        return;
    const int id = item->data(0, Qt::UserRole).toInt();
    QMenu menu(this);
    // Each menu command runs through Guarded, and is connected to this window.
    const auto entry = [&](const QString& Text, bool Enabled, const std::function<void()>& Command) {
        QAction* action = menu.addAction(Text);
        action->setEnabled(Enabled);
        connect(action, &QAction::triggered, this, [this, Command] { Guarded(Command); });
    };
    entry(LangText(gtx::NewCategory), true, [this, id] { NewCategory(id, false); });
    entry(LangText(gtx::NewSubcategory), true, [this, id] { NewCategory(id, true); });
    entry(LangText(gtx::RenameCategory), true, [this, id] { RenameCategoryOf(id); });
    // Deleting is offered only when the catalog allows it for this category. The tree is rebuilt
    // only when the delete is reported done.
    entry(LangText(gtx::DeleteCategory), FCatalog->CanDeleteCategory(id), [this, id] {
        if (!FCatalog->DeleteCategory(id))
            return;
        RefreshTree();
        // If the current category still exists, -1 is passed. Otherwise the first node of the tree
        // is shown.
        ShowCategory(FCatalog->IsCategory(CurrentCategory()) ? -1 : FCatalog->Tree().front().Id, true);
    });
    menu.exec(tvType->viewport()->mapToGlobal(Pos));
}

void TfrmImageGallery::NewCategory(int Node, bool IsChild)
{
    bool ok = false;
    // The name is trimmed and cut to MaxCategoryName characters. Cancelling, or a name left empty,
    // creates nothing.
    const QString name = QInputDialog::getText(this, AppTitle, LangText(gtx::CategoryNamePrompt), QLineEdit::Normal,
                                               LangText(gtx::NewCategory), &ok)
                             .trimmed()
                             .left(MaxCategoryName);
    if (!ok || name.isEmpty())
        return;
    const int id = FCatalog->CreateCategory(Node, name, IsChild);
    // A new subcategory's parent is marked expanded before the rebuild, so the new child is
    // visible.
    if (IsChild)
        FCatalog->SetExpanded(Node, true);
    RefreshTree();
    ShowCategory(id, true);
}

void TfrmImageGallery::RenameCategoryOf(int Id)
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, AppTitle, LangText(gtx::CategoryNamePrompt), QLineEdit::Normal,
                                               FCatalog->CategoryName(Id), &ok)
                             .trimmed();
    // The tree is rebuilt only when RenameCategory reports success.
    if (ok && FCatalog->RenameCategory(Id, name))
        RefreshTree();
}

void TfrmImageGallery::DropOnTree(QPoint Global)
{
    QTreeWidgetItem* item = tvType->itemAt(tvType->viewport()->mapFromGlobal(Global));
    // The drop is ignored unless it lands on an item and inside the visible viewport.
    if (!item || !tvType->viewport()->rect().contains(tvType->viewport()->mapFromGlobal(Global)))
        return;
    const int target = item->data(0, Qt::UserRole).toInt();
    std::vector<int> numbers;
    // Selected grid positions are turned into the pictures' Numbers, which is what MovePictures
    // takes.
    for (const int index : FGrid->SelectedIndexes())
        numbers.push_back(FGrid->Pictures()[size_t(index)].Number);
    // The tree counts and the grid are refreshed only when at least one picture moved.
    if (FCatalog->MovePictures(CurrentCategory(), numbers, target) > 0) {
        RefreshTree();
        RefreshData(false);
    }
}
