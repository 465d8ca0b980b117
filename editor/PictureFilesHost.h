#pragma once
// What the file commands need from the main window: the view, the tool
// state, message boxes and the modal dialogs. The window implements it;
// tests fake it, so the commands run without a display.

#include "raster/Bitmap32.h"

#include <QtCore/QPointF>
#include <QtCore/QString>

#include <optional>

class TImageDraw;

enum class TAnswer { Yes, No, Cancel };
enum class TAskButtons { YesNo, YesNoCancel };

// How a picture becomes visible again.
struct TParkedView {
    // The zoom it was parked with; none when it was never parked (then
    // 100 %, or fitted when FitWhenLarger and the picture is larger than
    // the view).
    std::optional<double> Scale;
    // The picture point to bring to the view's centre with Scale.
    QPoint Center;
    bool FitWhenLarger = false;
};

struct TSaveChoice {
    QString FileName;
    // The chosen type filter: 1 JPEG, 2 PNG, 3 GIF, 4 BMP.
    int Filter = 1;
};

// What the new-picture dialog decided beyond the settings it stores itself.
struct TNewPicture {
    bool FromClipboard = false;
    // Tiled over the new picture; empty for a colour or transparent one.
    TBitmap32 Pattern;
};

struct TJpgChoice {
    int Quality = 9; // 1..10
    bool SameNextTime = false;
};

class TPictureFilesHost {
public:
    virtual ~TPictureFilesHost() = default;

    // --- the current document

    // A new document was built and is about to become current: give it the
    // preset tables and the editing options, bind its events. OnChanged is
    // bound already; chain it rather than replace it.
    virtual void DocumentCreated(TImageDraw& Document) = 0;
    // The current picture is about to be put aside: edits still in
    // progress end now and make their steps of its history.
    virtual void FinishEdits() {}
    // The current document is destroyed right after this: nothing may keep
    // pointing at it.
    virtual void DocumentGoing() = 0;
    // The new document is current, its history attached and drawn: show
    // it in the view as View says and refresh the effect previews.
    virtual void DocumentShown(TImageDraw& Document, const TParkedView& View) = 0;
    // Then the tool that was current for the picture (a TShapeType
    // ordinal) and the selection tool's kind: select it, refresh the panels.
    virtual void RestoreTool(int Tool, int SelectionKind) = 0;
    // The picture point at the centre of the view, and the zoom factor.
    virtual QPointF ViewCenterPoint() const = 0;
    virtual double ViewScale() const = 0;
    virtual int CurrentToolType() const = 0;
    virtual int CurrentSelectionKind() const = 0;
    virtual void EndEffectDrawing() = 0;
    virtual void DropSelectionOrObjectsForFiles(bool SaveUndo) = 0;
    // The picture's name without folder; the window adds its own title.
    virtual void SetPictureCaption(const QString& Name) = 0;
    // The document's size or bit depth may have changed (status bar).
    virtual void ImageSizeChanged() = 0;
    // After a successful save: tell the gallery or the calling program.
    virtual void PictureSaved(const QString& FileName) = 0;

    // --- the user

    virtual void Inform(const QString& Text) = 0;
    virtual TAnswer Ask(const QString& Text, TAskButtons Buttons, TAnswer Default) = 0;
    // File dialogs starting in Folder (empty: the dialog's own choice); the
    // save dialog offers Name and type filter Filter (1 to 4) first.
    virtual std::optional<QString> ChooseOpenFile(const QString& Folder) = 0;
    virtual std::optional<TSaveChoice> ChooseSaveFile(const QString& Folder, const QString& Name, int Filter) = 0;
    // The new-picture dialog; on OK it has stored the size and background
    // in the configuration.
    virtual std::optional<TNewPicture> AskNewPicture() = 0;
    virtual std::optional<TJpgChoice> AskJpgOptions(const TImageDraw& Document, int Quality) = 0;
    // Bits per pixel of a BMP file.
    virtual std::optional<int> AskBmpBits() = 0;
};
