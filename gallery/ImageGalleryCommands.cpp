// The gallery window's picture commands: menus, renaming, deleting,
// reordering, adding, sorting and the hand-over to the editor.

#include "gallery/ImageGalleryForm.h"

#include "settings/Global.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryGridView.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GallerySettings.h"
#include "gallery/GallerySort.h"
#include "gallery/GalleryTexts.h"
#include "platform/Clipboard.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;
using namespace gallery;

// Resolves a file number to its row in the category table that holds it. A negative ItemId means
// the grid's current picture. Returns nullptr when there is no current picture, when no category
// holds the number, or when its table has no row for it. Category is written only on success.
const TRow* TfrmImageGallery::PictureRow(int ItemId, int* Category)
{
    if (ItemId < 0) {
        const int current = FGrid->Current();
        if (current < 0)
            return nullptr;
        ItemId = FGrid->Pictures()[size_t(current)].Number;
    }
    const int id = FCatalog->FindPicture(ItemId);
    if (id < 0)
        return nullptr;
    const TDataTable& items = FCatalog->Items(id);
    const int row = items.IndexOfValue(ItemNumber, ItemId);
    if (row < 0)
        return nullptr;
    if (Category)
        *Category = id;
    return items.Items(row);
}

// Gives the stored file's path only while it exists as a regular file, otherwise an empty string.
// Callers treat empty as "nothing to act on", so a picture whose file was deleted elsewhere
// disables the file commands.
QString TfrmImageGallery::StoredFile(int ItemId)
{
    const TRow* row = PictureRow(ItemId);
    if (!row)
        return {};
    const QString file = FCatalog->StoredFilePath(*row);
    return QFileInfo(file).isFile() ? file : QString();
}

// Removing comes before the stored-file check, so a picture whose file is gone can still be
// deleted. Every other mode needs the file to exist.
void TfrmImageGallery::EditImage(int ItemId, TImageCommand Mode)
{
    int category = -1;
    const TRow* row = PictureRow(ItemId, &category);
    if (!row)
        return;
    // The number comes from the row, not from ItemId, because ItemId may be -1 (the current
    // picture).
    const int number = int(CellNumber(*row, ItemNumber));
    if (Mode == TImageCommand::icRemove) {
        // The grid is rebuilt only when the removed picture belongs to the category on screen.
        // Dropping its thumbnail keeps a later picture with the same number from showing it.
        const bool shown = category == CurrentCategory();
        FCatalog->RemovePicture(category, number, true);
        FThumbs.Drop(number);
        if (shown)
            RefreshData(false);
        return;
    }
    const QString file = StoredFile(number);
    if (file.isEmpty())
        return; // its stored file is gone: nothing but deleting makes sense
    switch (Mode) {
    case TImageCommand::icRename: {
        // Looks the picture up by number to find its grid index, which StartRename needs to place
        // the edit box.
        const auto& pictures = FGrid->Pictures();
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i].Number == number)
                StartRename(int(i));
        break;
    }
    case TImageCommand::icCopyPicture: {
        const QImage image = ka::LoadBitmapWithAlpha(file);
        if (image.isNull())
            return;
        ka::CopyImageToClipboard(image);
        ShowNotice(LangText(gtx::PictureCopied));
        break;
    }
    case TImageCommand::icOpenFolder:
        // The desktop's file manager, given the folder as one argument.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath())))
            QMessageBox::information(this, AppTitle, LangText(gtx::FolderNotOpened));
        break;
    case TImageCommand::icCopyPath:
        ka::CopyTextToClipboard(QDir::toNativeSeparators(file));
        break;
    // Acts on the whole selection, not just the clicked picture. Selected pictures whose file is
    // missing are left out, and the clipboard stays untouched when none remain.
    case TImageCommand::icCopyFiles: {
        QStringList files;
        for (const int index : FGrid->SelectedIndexes())
            if (const QString f = StoredFile(FGrid->Pictures()[size_t(index)].Number); !f.isEmpty())
                files << f;
        if (!files.isEmpty())
            ka::CopyFilesToClipboard(files);
        break;
    }
    // Already handled before the switch; listed so that every mode has a case.
    case TImageCommand::icRemove:
        break;
    }
}

// Index is a grid index and is used without a bounds check. Copy, Edit, Rename and Copy files need
// exactly one selected picture, an existing file and a thumbnail that was readable. Copy path
// needs only one selected picture with an existing file, and Open folder needs one selected
// picture that is not unreadable.
void TfrmImageGallery::PictureMenu(int Index, QPoint Global)
{
    const int number = FGrid->Pictures()[size_t(Index)].Number;
    const bool one = FGrid->SelectedCount() == 1;
    const bool exists = !StoredFile(number).isEmpty();
    const bool unreadable = FGrid->Pictures()[size_t(Index)].Unreadable;
    QMenu menu(this);
    const auto item = [&](TTextId Text, bool Enabled, const std::function<void()>& Command) {
        QAction* action = menu.addAction(LangText(Text));
        action->setEnabled(Enabled);
        // Command is copied into the slot, because the parameter refers to a temporary that ends
        // when item returns. Guarded turns a thrown error into a message box.
        connect(action, &QAction::triggered, this, [this, Command] { Guarded(Command); });
    };
    const bool usable = one && exists && !unreadable;
    item(gtx::CopyPicture, usable, [this, number] { EditImage(number, TImageCommand::icCopyPicture); });
    item(gtx::Edit, usable, [this] { EditCommand(); });
    item(gtx::Rename, usable, [this, number] { EditImage(number, TImageCommand::icRename); });
    item(gtx::CopyFiles, usable, [this, number] { EditImage(number, TImageCommand::icCopyFiles); });
    item(gtx::CopyFilePath, one && exists, [this, number] { EditImage(number, TImageCommand::icCopyPath); });
    item(gtx::OpenFolder, one && !unreadable, [this, number] { EditImage(number, TImageCommand::icOpenFolder); });
    menu.addSeparator();
    // Delete is always enabled and removes the whole selection.
    item(gtx::Delete, true, [this] { DeleteSelected(); });
    menu.exec(Global);
}

// Menu for a click outside any picture. SelectImage(-1) selects every picture, and passing true
// inverts the selection instead.
void TfrmImageGallery::GroupMenu(QPoint Global)
{
    QMenu menu(this);
    connect(menu.addAction(LangText(gtx::SelectAll)), &QAction::triggered, this, [this] { FGrid->SelectImage(-1); });
    connect(menu.addAction(LangText(gtx::InvertSelection)), &QAction::triggered, this,
            [this] { FGrid->SelectImage(-1, true); });
    menu.exec(Global);
}

// A pending rename is committed first, so it cannot target a picture about to go. File numbers are
// gathered before any removal, because removing changes the grid's indexes. They are removed from
// the last selected index to the first, and the grid is rebuilt once at the end.
void TfrmImageGallery::DeleteSelected()
{
    CommitRename();
    std::vector<int> numbers;
    for (const int index : FGrid->SelectedIndexes())
        numbers.push_back(FGrid->Pictures()[size_t(index)].Number);
    const int id = CurrentCategory();
    for (auto n = numbers.rbegin(); n != numbers.rend(); ++n) {
        FCatalog->RemovePicture(id, *n, true);
        FThumbs.Drop(*n);
    }
    RefreshData(false);
}

// Order lists old grid indexes in their new order. For example, {2,0,1} moves the third picture to
// the front. Selection flags are read in that same order before RefreshData rebuilds the grid, so
// they line up with the new positions.
void TfrmImageGallery::Reordered(const std::vector<int>& Order, int Current)
{
    CommitRename();
    const auto& pictures = FGrid->Pictures();
    std::vector<int> numbers;
    std::vector<bool> selected;
    for (const int old : Order) {
        numbers.push_back(pictures[size_t(old)].Number);
        selected.push_back(pictures[size_t(old)].Selected);
    }
    FCatalog->ReorderPictures(CurrentCategory(), numbers);
    RefreshData(false);
    // The moved pictures stay selected, the drop target current.
    FGrid->SetSelection(selected);
    FGrid->SetCurrent(Current);
}

// Any other rename is committed first. Out-of-range indexes and pictures without a stored file are
// ignored.
void TfrmImageGallery::StartRename(int Index)
{
    CommitRename();
    if (Index < 0 || Index >= int(FGrid->Pictures().size()))
        return;
    const TGridPicture& picture = FGrid->Pictures()[size_t(Index)];
    if (StoredFile(picture.Number).isEmpty())
        return;
    const QRect box = FGrid->BoxRect(Index);
    // Covers the name band at the bottom of the box. The edit is inset one pixel on each side and
    // is 18 pixels high.
    editName->setGeometry(box.left() + 1, box.bottom() + 1 - NameBand, box.width() - 2, 18);
    editName->setText(picture.Name);
    editName->selectAll();
    editName->show();
    editName->raise();
    editName->setFocus();
    // Set last; CommitRename reads it to know which picture the text belongs to.
    FRenaming = picture.Number;
}

// FRenaming is cleared before the edit is hidden. A second call, such as editingFinished on focus
// loss, then returns at once. If the picture was removed meanwhile, the text is dropped.
void TfrmImageGallery::CommitRename()
{
    if (FRenaming < 0)
        return;
    const int number = FRenaming;
    FRenaming = -1;
    editName->hide();
    int category = -1;
    if (!PictureRow(number, &category))
        return;
    // The grid is rebuilt only when the rename took effect in the shown category. Selection and
    // current picture are restored by position.
    if (FCatalog->RenamePicture(category, number, editName->text()) && category == CurrentCategory()) {
        const int current = FGrid->Current();
        const std::vector<int> selected = FGrid->SelectedIndexes();
        std::vector<bool> keep(FGrid->Pictures().size(), false);
        for (const int i : selected)
            keep[size_t(i)] = true;
        RefreshData(false);
        FGrid->SetSelection(keep);
        FGrid->SetCurrent(current);
    }
}

// Needs a current picture and exactly one selected. The number is remembered in FHandedOver so
// WMDoImage can re-read its thumbnail after the editor saves. The window closes after the
// hand-over.
void TfrmImageGallery::EditCommand()
{
    int category = -1;
    const TRow* row = PictureRow(-1, &category);
    if (!row || FGrid->SelectedCount() != 1)
        return;
    const QString file = StoredFile(int(CellNumber(*row, ItemNumber)));
    if (file.isEmpty() || !OnEditPicture)
        return;
    FHandedOver.insert(int(CellNumber(*row, ItemNumber)));
    OnEditPicture(file);
    close();
}

// Walks the selected indexes from last to first, leaving out pictures whose file is gone. With no
// file or no callback nothing happens; otherwise the window closes.
void TfrmImageGallery::InsertCommand()
{
    QStringList files;
    const std::vector<int> selected = FGrid->SelectedIndexes();
    for (auto i = selected.rbegin(); i != selected.rend(); ++i)
        if (const QString f = StoredFile(FGrid->Pictures()[size_t(*i)].Number); !f.isEmpty())
            files << f;
    if (files.isEmpty() || !OnInsertPictures)
        return;
    OnInsertPictures(files);
    close();
}

void TfrmImageGallery::AddCommand()
{
    const QString filter = LangText(gtx::PictureFiles) +
                           u" (*.bmp *.jpg *.jpeg *.png *.gif *.wmf *.emf *.ico *.webp *.tif *.tiff)"_s;
    // The list is empty when the dialog is cancelled.
    const QStringList files = QFileDialog::getOpenFileNames(this, LangText(gtx::Add), QString(), filter);
    if (!files.isEmpty())
        CreateFromImageFiles(files, true);
}

// FPending makes the tree handlers ignore their signals while pictures are added. repaint() draws
// the progress text at once, since the loop does not return to the event loop. The exception path
// restores the cursor and pending state before rethrowing.
void TfrmImageGallery::CreateFromImageFiles(const QStringList& Files, bool ShowMessages)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FPending = true;
    FGrid->SetPending(true);
    QStringList refused;
    try {
        for (int i = 0; i < Files.size(); ++i) {
            lblMsg->setText(u"%1 / %2"_s.arg(i + 1).arg(Files.size()));
            lblMsg->repaint();
            // A negative FileNumber means the file was refused. Its path is kept for the closing
            // message.
            if (FCatalog->AddPicture(Files[i]).FileNumber < 0)
                refused << QDir::toNativeSeparators(Files[i]);
        }
    } catch (...) {
        FPending = false;
        FGrid->SetPending(false);
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    FPending = false;
    FGrid->SetPending(false);
    QGuiApplication::restoreOverrideCursor();
    // -1 redisplays the current category, now including the added pictures.
    ShowCategory(-1, true);
    if (ShowMessages && !refused.isEmpty())
        QMessageBox::information(this, AppTitle, LangText(gtx::NotAPicture) + u"\n\n"_s + refused.join(u'\n'));
}

// The key stored in SettingSortKey is the position in keys, so 3 means picture size. A key shows
// checked only while automatic sorting is on. Choosing a key saves it and sorts once, even without
// automatic sorting. A direction sorts only when automatic sorting is on.
void TfrmImageGallery::SortMenu()
{
    QMenu menu(this);
    const bool autoSort = BoolSetting(SettingSortAuto, false);
    const int key = Setting(SettingSortKey, 0);
    const bool ascending = BoolSetting(SettingSortAscending, true);
    const TTextId keys[] = {gtx::SortAdded, gtx::SortModified, gtx::SortType, gtx::SortPictureSize,
                            gtx::SortFileSize};
    for (int k = 0; k < 5; ++k) {
        QAction* action = menu.addAction(LangText(keys[k]));
        action->setCheckable(true);
        action->setChecked(autoSort && key == k);
        connect(action, &QAction::triggered, this, [this, k] {
            Guarded([&] {
                SetSetting(SettingSortKey, k);
                SortImages();
                RefreshData(true);
            });
        });
    }
    menu.addSeparator();
    for (const bool up : {true, false}) {
        QAction* action = menu.addAction(LangText(up ? gtx::SortAscending : gtx::SortDescending));
        action->setCheckable(true);
        action->setChecked(ascending == up);
        connect(action, &QAction::triggered, this, [this, up] {
            Guarded([&] {
                SetBoolSetting(SettingSortAscending, up);
                if (BoolSetting(SettingSortAuto, false)) {
                    SortImages();
                    RefreshData(true);
                }
            });
        });
    }
    menu.addSeparator();
    QAction* automatic = menu.addAction(LangText(gtx::SortAuto));
    automatic->setCheckable(true);
    automatic->setChecked(autoSort);
    // Connected after setChecked, so the initial state does not emit toggled. Turning it on sorts
    // at once; turning it off only saves the setting.
    connect(automatic, &QAction::toggled, this, [this](bool On) {
        Guarded([&] {
            SetBoolSetting(SettingSortAuto, On);
            if (On) {
                SortImages();
                RefreshData(true);
            }
        });
    });
    // Opens just below the sort button.
    menu.exec(sbSortMode->mapToGlobal(QPoint(0, sbSortMode->height())));
}

// Sorts the shown category with the saved key and direction, after committing a pending rename.
void TfrmImageGallery::SortImages()
{
    CommitRename();
    FCatalog->SortPictures(CurrentCategory(), Setting(SettingSortKey, 0), BoolSetting(SettingSortAscending, true));
}
