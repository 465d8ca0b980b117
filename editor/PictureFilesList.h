#pragma once
// The open-file list: one row per open picture, newest first, kept in
// "OpenFile.db" between runs. Beside each row lives what a picture keeps
// while another one is current (TParkedPicture, owned by the row).

#include "gallery/GalleryFileStamp.h"
#include "storage/KaDataTable.h"

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QImage>
#include <QtCore/QString>

#include <memory>

namespace of {
inline constexpr int CellCount = 20;
// Cells of an entry.
inline constexpr int FileCell = 1;          // path, or the generated name of a picture without file
inline constexpr int TypeCell = 2;          // hover preview: extension in upper case
inline constexpr int FileSizeCell = 3;      // hover preview: bytes, -1 unknown
inline constexpr int AntialiasingCell = 4;
inline constexpr int WidthCell = 6;         // hover preview: picture size
inline constexpr int HeightCell = 7;
inline constexpr int ThumbWidthCell = 8;
inline constexpr int ThumbHeightCell = 9;
inline constexpr int CenterXCell = 10;      // picture point at the view's centre
inline constexpr int CenterYCell = 11;
inline constexpr int ZoomCell = 12;         // decimal text; empty before the first parking
inline constexpr int SelectionKindCell = 13;
inline constexpr int UndoIndexCell = 14;
inline constexpr int ChangedCell = 15;
inline constexpr int NewCell = 16;          // never saved to a file
inline constexpr int CurrentCell = 17;
inline constexpr int HoveredCell = 18;
inline constexpr int ToolCell = 19;
} // namespace of

// What the open-file strip shows of an entry: a thumbnail and a larger hover
// preview, made off the user-interface thread. Made stays set when the file
// gave no picture (both empty), so it is not read again and again.
struct TEntryPictures {
    QImage Thumb;
    QImage Preview;
    bool Made = false;
    // Counts the requests: a result of an older request is dropped.
    quint64 Generation = 0;
};

// What an entry keeps while its picture is not current.
struct TParkedPicture {
    // The document as it was parked with unsaved changes; empty when it was
    // parked unchanged or never parked.
    QByteArray Stream;
    TDataTable UndoDT;
    // The picture file as last read or written here: a file that differs
    // now was changed by another program meanwhile.
    TFileStamp Stamp;
    TEntryPictures Shown;
};

class TPictureFilesList {
public:
    TPictureFilesList();

    // Reads the list and drops what cannot come back: entries of pictures
    // never saved and of files that are gone. Unsaved changes, zoom and
    // history do not survive a restart. A damaged file gives an empty list.
    void Load(const QString& FileName);
    // Throws EInOutError; the previous file is then left whole.
    void Save();

    TDataTable& Table() { return FTable; }
    int Count() const { return FTable.ItemCount(); }
    TRow& Row(int Index) const { return *FTable.Items(Index); }
    TParkedPicture& Parked(int Index) const;
    QString FileName(int Index) const;
    bool IsNew(int Index) const;
    // The entry whose cell 1 is exactly Name; -1 when none.
    int IndexOf(const QString& Name) const;
    // The entry marked current; -1 when none.
    int CurrentIndex() const;
    // Marks Index current and every other entry not current.
    void SetCurrent(int Index);

    // A new entry at the top, with an empty history; a picture without file
    // is marked new and shows NewSize.
    void InsertEntry(const QString& Name, bool IsNew, QSize NewSize);
    void Remove(int Index);
    // Moves entry From to position To, its picture data with it.
    void Move(int From, int To);

    // Base followed by the smallest number from 1 up that no entry has,
    // with a blank between them unless the language is Chinese.
    QString NewPictureName(const QString& Base, int LanguageIndex) const;

private:
    static void AttachParked(TRow& Row);
    TDataTable FTable;
};
