#pragma once
// The editor's open pictures: the open-file list, the one current document
// and the file commands (new, open, save, save as, switch, close, dropped
// and handed-over files).
//
// Only the current picture has a document. Making another picture current
// parks the current one in its entry (its unsaved changes as an in-memory
// document stream, its history, view and tool) and builds a new document
// from the entry's stream, its files or a new-picture description. The new
// document is built before the current one goes, so a picture that cannot
// be built is refused and the current picture stays as it was.
//
// Every command catches its own errors and tells the user; none throws.

#include "editor/PictureFilesHost.h"
#include "editor/PictureFilesList.h"

#include "document/DocumentSource.h"
#include "settings/ErrorText.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class TImageDraw;

// Pixels of a picture that has no file: a capture or the clipboard's
// picture, or a pattern tiled over a new one.
struct TPictureSource {
    TBitmap32 Bitmap;
    TBitmap32 Pattern;
    // Take the clipboard's picture when Bitmap is empty.
    bool FromClipboard = false;
};

class TPictureFiles {
public:
    // Loads the open-file list from ListFileName.
    TPictureFiles(TPictureFilesHost& Host, const QString& ListFileName);
    ~TPictureFiles();
    TPictureFiles(const TPictureFiles&) = delete;
    TPictureFiles& operator=(const TPictureFiles&) = delete;

    // The current document; null only before the first picture.
    TImageDraw* Document() const { return FDocument.get(); }
    // Cell 1 of the current entry.
    const QString& FileName() const { return FFileName; }
    TPictureFilesList& List() { return FList; }
    // The program that handed the current picture over: 1 the gallery, 2
    // the sibling program, 0 none.
    int CalledAppId() const { return FCalledAppId; }

    // The first picture when the window is first shown. Args are the
    // command-line arguments after the program: a picture file and the
    // calling program's id. Whatever is refused, a picture is current
    // afterwards (a new one at worst).
    void FirstPicture(const QStringList& Args);

    // Makes a picture current: FileName, or a new picture for an empty
    // name. IsNew: the entry's picture has no file yet. The current picture
    // is parked first. False when nothing changed (already current, refused,
    // or the document could not be built).
    bool ActivatePicture(const QString& FileName, bool IsNew, TPictureSource Source = {});
    // Parks the current document in its entry.
    void SaveToStream();
    // Cell 15 of the current entry: the document's OnChanged reports here.
    void SetCurrentChanged(bool Changed);

    // --- commands
    bool NewPicture();
    bool Open();
    bool OpenImageFile(const QString& FileName);
    bool Save();
    bool SaveAs();
    // The original image as it was opened: written to a file of its own, or
    // replaced by the picture as it is now (after a question). Both need
    // the picture's document file.
    bool HasOriginalCommands() const;
    bool ExportOriginal();
    bool ReplaceOriginal();
    // Asks about unsaved changes of the current picture and, with All, of
    // every other open picture; false when the user cancelled or a save
    // failed.
    bool QuerySaveChanges(bool All);
    // Makes entry Index current.
    bool SwitchTo(int Index);
    // Closes entry Index after its save question; the next entry (or a new
    // picture) becomes current when it was the current one.
    bool CloseEntry(int Index);
    // Closes entry Index and deletes its picture file and document file,
    // after the user agreed. A picture without file deletes nothing.
    bool DeleteEntry(int Index);
    // Moves entry From to position To (reordering on the strip).
    bool MoveEntry(int From, int To);
    // Opens the first dropped picture; false when none was accepted.
    bool OpenDroppedFiles(const QList<QUrl>& Urls);
    // A path another program handed over; on success the program's id
    // becomes CalledAppId.
    bool OpenHandedOver(const QString& Path, std::optional<int> CallerId);

    // Writes the open-file list; throws EInOutError.
    void SaveList();

    // The entries, their order, the current one or a changed mark changed:
    // the strip draws itself again.
    std::function<void()> OnListChanged;

    // The dropped files that may be opened: local plain files whose
    // extension is exactly one of the picture extensions.
    static QStringList AcceptedDroppedFiles(const QList<QUrl>& Urls);

private:
    // What became of a picture's document file when it was opened.
    struct TDocumentFileOutcome {
        // Built from it; null when it was kept aside (the picture file opens
        // as it is) or when the user refused both.
        std::unique_ptr<TImageDraw> Document;
        bool Refused = false;
    };

    static TRow& Settings(); // ConfigDT row 1
    void Park();
    bool Activate(const QString& FileName, bool IsNew, TPictureSource Source);
    // The picture file From.ImageFile with a document file beside it
    // (editor/PictureFilesDocument.cpp).
    TDocumentFileOutcome OpenDocumentFile(const TDocumentSource& From);
    bool SaveCurrent();
    bool SaveCurrentAs();
    // Runs Write, which writes the picture Name; its failure is rethrown
    // as a message that names the picture.
    void Written(const QString& Name, const std::function<void()>& Write);
    // Adds the entry when missing and makes it current; its index.
    int AddOpenFileEntry(const QString& FileName);
    void AttachHistory(int Entry);
    void RememberUndoSelection();
    TParkedView ParkedViewOf(int Entry) const;
    bool AskJpgOptions();
    bool AskBmpOptions(bool Force);
    bool AskAboutCurrent();
    // Name is the file of an open entry: the user is told, true.
    bool RefusedAsOpen(const QString& Name);
    // Removes entry Index; when it was current the one after it (else the
    // one before it, else a new picture) becomes current.
    bool RemoveEntry(int Index);
    // The current picture's file as written now; the strip makes its
    // pictures again.
    void FileWritten();
    // Whether another program changed the current picture's file since it
    // was read or saved here; asks whether to write over it then.
    bool MayWriteOverFile();
    void ListChanged();
    void ShowCurrentName();
    // Runs a command: its errors are told to the user and give false.
    template <typename F> bool Guarded(F&& Command);

    TPictureFilesHost& FHost;
    TPictureFilesList FList;
    std::unique_ptr<TImageDraw> FDocument;
    QString FFileName;
    int FCalledAppId = 0;
};

template <typename F> bool TPictureFiles::Guarded(F&& Command)
{
    try {
        return Command();
    } catch (const std::exception& Error) {
        FHost.Inform(ErrorText(Error));
        return false;
    }
}
