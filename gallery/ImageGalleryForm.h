#pragma once
// The gallery window: the category tree on the left, the thumbnail grid of
// the shown category on the right, a header bar (sort, thumbnail size, add,
// edit, insert) and a status line. Pictures go to the editor through the
// two hand-over callbacks the program connects.

#include "gallery/GalleryThumbs.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QSlider;
class QSplitter;
class QToolButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TGalleryCatalog;
class TGalleryGridView;
class TGalleryWatcher;
class TReadImageThread;
class TRow;
class TThumbnailCache;

// Picture commands on one picture (EditImage's modes).
enum class TImageCommand {
    icRename = 9,
    icCopyPicture = 10,
    icOpenFolder = 11,
    icRemove = 12,
    icCopyPath = 14,
    icCopyFiles = 15,
};

class TfrmImageGallery : public QWidget {
    Q_OBJECT
public:
    // Opens the gallery in Folder (the gallery folder); Cache is where
    // thumbnails are kept between openings.
    TfrmImageGallery(const QString& Folder, std::unique_ptr<TThumbnailCache> Cache, QWidget* Parent = nullptr);
    ~TfrmImageGallery() override;

    // "Edit": the stored file of one picture opens in the editor.
    std::function<void(const QString& FileName)> OnEditPicture;
    // "Insert": the stored files of the selected pictures go into the
    // picture being edited, last selected first.
    std::function<void(const QStringList& FileNames)> OnInsertPictures;

    TGalleryCatalog& Catalog() { return *FCatalog; }
    TGalleryGridView& Grid() { return *FGrid; }
    int CurrentCategory() const;

    // Shows category Index (-1: the one shown) and starts reading its
    // thumbnails.
    void ShowCategory(int Index, bool IsToTop);
    void RefreshData(bool IsToTop);
    // A picture command on picture ItemId (its file number; -1: the current
    // picture of the shown category).
    void EditImage(int ItemId, TImageCommand Mode);
    // A picture inside the gallery was saved by the editor: the pictures
    // handed to the editor are read again.
    void WMDoImage();
    // Hands the reader the thumbnails the shown category lacks.
    void DoReadImage();
    void SetThumbSize(int Size);
    // Adds picture files to the shown category.
    void CreateFromImageFiles(const QStringList& Files, bool ShowMessages);

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void CreateLayout();
    QWidget* CreateHeaderBar();
    void ConnectGrid();
    void Guarded(const std::function<void()>& Command);

    // category tree
    void RefreshTree();
    QTreeWidgetItem* ItemOfCategory(int Id) const;
    void TreeMenu(QPoint Pos);
    void NewCategory(int Node, bool IsChild);
    void RenameCategoryOf(int Id);
    void DropOnTree(QPoint Global);

    // pictures
    const TRow* PictureRow(int ItemId, int* Category = nullptr);
    QString StoredFile(int ItemId);
    void ThumbDone(const TThumbResult& Result);
    void SelectionChanged();
    void UpdateStatus();
    // Text in the status line for a few seconds, then the picture's line again.
    void ShowNotice(const QString& Text);
    void PictureMenu(int Index, QPoint Global);
    void GroupMenu(QPoint Global);
    void Reordered(const std::vector<int>& Order, int Current);
    void StartRename(int Index);
    void CommitRename();
    void DeleteSelected();
    void EditCommand();
    void InsertCommand();
    void AddCommand();
    void RestoreCommand();
    void SortMenu();
    void SortImages();

    // The gallery in Folder; a damaged table is kept aside and the user told.
    std::unique_ptr<TGalleryCatalog> OpenCatalog(const QString& Folder);

    std::unique_ptr<TGalleryCatalog> FCatalog;
    std::unique_ptr<TThumbnailCache> FCache;
    TGalleryThumbs FThumbs;
    std::unique_ptr<TReadImageThread> FReadImageThread;
    bool FPending = false; // pictures are being added or the tree rebuilt
    int FRenaming = -1;    // the file number being renamed, or -1
    QSet<int> FHandedOver; // pictures opened in the editor from here

    TGalleryWatcher* FWatcher = nullptr;
    QSplitter* FSplitter = nullptr;
    QTreeWidget* tvType = nullptr;
    TGalleryGridView* FGrid = nullptr;
    QSlider* sliderImageSize = nullptr;
    QToolButton* sbSortMode = nullptr;
    QToolButton* sbAdd = nullptr;
    QToolButton* sbRestore = nullptr;
    QToolButton* sbEdit = nullptr;
    QToolButton* sbInsert = nullptr;
    QLabel* lblMsg = nullptr;
    QTimer* FNoticeTimer = nullptr; // child
    QLineEdit* editName = nullptr;
};
