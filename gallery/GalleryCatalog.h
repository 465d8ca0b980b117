#pragma once
// The gallery's data: the catalogue of categories, the item table of each
// category and the stored pictures (see GalleryLayout.h for the files).
//
// The gallery window, a capture and quillet-cli may each hold one of these
// for the same folder. Every change therefore runs under the gallery's lock
// file: it first takes in any table another holder (or a restore) has
// written since this object read it, then changes and writes the tables it
// touched before the lock goes. Tables are replaced whole by renaming, so a
// watcher of the gallery folder (QFileSystemWatcher) sees each change; the
// watcher calls Refresh and redraws.
//
// Categories are catalogue rows and are never removed: deleting one sets a
// flag, so ids are never reused. Pictures are addressed by their file
// number, which stays the same however the rows of their table move.

#include "gallery/GalleryClock.h"
#include "gallery/GalleryFileStamp.h"
#include "raster/KaImageFiles.h"
#include "storage/KaDataTable.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Where a dragged category lands beside or in the target.
enum class TCategoryDrop { cdBefore = 1, cdAfter = 2, cdChild = 3 };

struct TCategoryNode {
    int Id;
    int Depth; // 0 for a top-level category
};

struct TAddedPicture {
    int FileNumber = -1; // -1: the file is not a picture the program reads
    QString StoredFile;  // the picture's path in the gallery
    // Why a file was not added: its status, the format of its content and
    // the size its header declares.
    TLoadedImage Refusal;
};

class TGalleryCatalog {
public:
    // Where DefaultNames may name the category that pictures no table
    // lists are registered in when the gallery opens.
    static constexpr int RecoveredCategoryIndex = 5;

    // Opens the gallery in Folder, creating its picture folder, and the
    // default catalogue (five categories named by DefaultNames) when there
    // is none. Stale staged copies of killed saves are removed, and pictures
    // that no table lists are registered (TakeInOrphans). Throws
    // EInOutError when the folder cannot be written, EGalleryTableDamaged
    // (after keeping the file aside) when a table is damaged.
    TGalleryCatalog(const QString& Folder, const QStringList& DefaultNames,
                    const TGalleryClock& Clock = SystemClock());
    ~TGalleryCatalog();
    TGalleryCatalog(const TGalleryCatalog&) = delete;
    TGalleryCatalog& operator=(const TGalleryCatalog&) = delete;

    const QString& Folder() const { return FFolder; }
    QString FilesFolder() const;
    // The picture folder did not exist yet: the first opening of this gallery.
    bool IsFirstRun() const { return FFirstRun; }

    // --- categories
    const TDataTable& Catalog() const { return *FCatalog.Table; }
    bool IsCategory(int Id) const; // a catalogue row not deleted
    QString CategoryName(int Id) const;
    int ParentOf(int Id) const;
    // Live children of ParentId (-1: the top level) in their shown order.
    std::vector<int> Children(int ParentId) const;
    // Every category reachable from the top, depth first in shown order.
    std::vector<TCategoryNode> Tree() const;
    // The first category in tree order called Name (case counts); -1.
    int FindCategory(const QString& Name) const;
    // Names from the top-level ancestor down to Id, joined by Join.
    QString CategoryPath(int Id, const QString& Join) const;
    int RootOf(int Id) const;
    // Id is Ancestor or lies below it.
    bool IsWithin(int Id, int Ancestor) const;

    // A new category as the last child of Node (IsChild) or as the last
    // sibling of Node (Node -1: the top level); returns its id.
    int CreateCategory(int Node, const QString& Name, bool IsChild);
    // The first category called Name in tree order; when there is none, a
    // new one of that name as the last child of the first top-level
    // category (top-level itself in a gallery without categories).
    int FindOrCreateCategory(const QString& Name);
    // False, changing nothing, for an empty name or one longer than
    // MaxCategoryName characters.
    bool RenameCategory(int Id, const QString& Name);
    // Not offered for a category with children, the last category or a
    // protected one.
    bool CanDeleteCategory(int Id) const;
    // Removes the category's table file, pictures and documents and flags
    // its row; false when it may not be deleted.
    bool DeleteCategory(int Id);
    // False, changing nothing, when Target is Id or lies below it.
    bool MoveCategory(int Id, int Target, TCategoryDrop Mode);

    // --- the category shown and the expanded nodes: written by SaveViewState
    int CurrentCategory() const { return FCurrent; }
    void SetCurrentCategory(int Id);
    bool IsExpanded(int Id) const;
    void SetExpanded(int Id, bool Expanded);
    void SaveViewState();

    // --- pictures
    // The item table of category Id, read when first asked for.
    const TDataTable& Items(int Id);
    // The category holding file number N among the tables read so far; -1.
    int CategoryOfFile(int N) const;
    // Reads the tables of all categories until N is found; -1 when none has it.
    int FindPicture(int N);
    // Adds the picture file FileName to category Id (-1: the current one)
    // before row ToIndex (-1: at the end). BMP, PNG, JPEG and GIF files are
    // copied; other pictures are stored as PNG. A document beside the file
    // (FileName + ".qlda") goes with it. Throws std::out_of_range for a
    // category that does not exist, EInOutError when the gallery cannot be
    // written.
    TAddedPicture AddPicture(const QString& FileName, int Id = -1, int ToIndex = -1);
    // Removes picture N from category Id, with its files when DeleteFiles;
    // false when the category has no such picture.
    bool RemovePicture(int Id, int N, bool DeleteFiles);
    // Moves the pictures of FromId numbered in Numbers to the end of ToId
    // (last row first); returns how many moved. Nothing when the two are one.
    int MovePictures(int FromId, const std::vector<int>& Numbers, int ToId);
    // Puts the pictures of category Id in the order of Numbers (file
    // numbers); pictures Numbers does not name keep their order after them.
    // False, changing nothing, when the order is already that one.
    bool ReorderPictures(int Id, const std::vector<int>& Numbers);
    // Renames picture N of category Id (its shown name only); false when
    // the category has no such picture or Name is the name it has.
    bool RenamePicture(int Id, int N, const QString& Name);
    // Sorts category Id (see SortItemTable).
    void SortPictures(int Id, int Key, bool Ascending);
    // The path of a row's stored picture; empty when its stored name is not
    // a plain file number with a picture extension.
    QString StoredFilePath(const TRow& Row) const;
    // Copies picture N (and its document) to Target, or into Target when
    // that is a folder; returns the picture's new path. Throws EInOutError
    // when the gallery has no such picture or the copy cannot be written.
    QString ExportPicture(int N, const QString& Target);

    // Takes in tables other holders have written; true when any changed.
    bool Refresh();
    // Removes stale staged copies of killed saves and registers the pictures
    // of the picture folder that no table lists in the category of
    // recovered pictures (opening does this too).
    void TakeInOrphans();

private:
    struct TTableSlot {
        std::unique_ptr<TDataTable> Table;
        TFileStamp Stamp;
        bool Dirty = false; // changed here, not written yet
        bool Stale = false; // a failed change left it unknown: read again
    };

    void RunChange(const std::function<void()>& Work);
    void SaveDirty();
    void ForgetUnsaved();
    bool SyncCatalog();
    bool SyncItems(int Id);
    void LoadCatalog();
    [[noreturn]] void SetDamagedAside(const QString& FileName, const TFileStamp& Read);
    void LoadItems(int Id);
    void ApplyDefaultCatalog();
    TDataTable& ItemsForChange(int Id);
    TRow& CategoryRow(int Id) const;
    void CheckCategory(int Id) const;
    void TouchCatalog() { FCatalog.Dirty = true; }
    void TouchItems(int Id) { FItems[size_t(Id)].Dirty = true; }
    void UpdateCount(int Id);
    void RenumberSiblings(const std::vector<int>& Siblings);
    int AppendCategory(int Parent, const QString& Name);
    void RegisterOrphans();
    bool MayHaveOrphans(int StoredFiles) const;
    void ReadAllTables();
    int NextFileNumber();
    void RemoveStoredFiles(const TRow& Row) const;
    QString ItemTableFileOf(int Id) const;

    QString FFolder;
    QStringList FDefaultNames;
    const TGalleryClock& FClock;
    bool FFirstRun = false;
    bool FInChange = false;
    TTableSlot FCatalog;
    std::vector<TTableSlot> FItems; // indexed by category id
    QHash<int, int> FCategoryOfFile;
    int FCurrent = 0;
    std::map<int, bool> FExpanded; // view state not written yet
    bool FCurrentChanged = false;
};
