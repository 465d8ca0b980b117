#pragma once
// The pictures of the open-file strip: a thumbnail (80 x 60) and a hover
// preview (348 x 224) per entry. Pictures with a file are decoded at their
// reduced size by a lower-priority thread; a picture without file (its name
// is generated, never a path) shows its document as parked.

#include "editor/PictureFilesList.h"

#include "gallery/GalleryThumbnail.h"
#include "raster/Bitmap32.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>

class TImageDraw;
class TReadImageThread;

namespace strip {
inline constexpr QSize ThumbSize(80, 60);
inline constexpr QSize PreviewSize(348, 224);
} // namespace strip

// The strip's pictures of Picture (a document's composed bitmap).
TEntryPictures EntryPicturesOf(const TBitmap32& Picture, quint64 Generation);

// Runs on the worker: the job's file decoded at the preview's size; an
// error gives no picture.
TThumbResult MakeEntryPreview(const TThumbJob& Job);

class TOpenFileThumbs : public QObject {
    Q_OBJECT
public:
    // CurrentDocument gives the current picture's document (null when
    // none); Maker runs on the worker thread (MakeEntryPreview, or a
    // stand-in in tests).
    TOpenFileThumbs(TPictureFilesList& List, std::function<const TImageDraw*()> CurrentDocument,
                    std::function<TThumbResult(const TThumbJob&)> Maker = MakeEntryPreview, QObject* Parent = nullptr);
    ~TOpenFileThumbs() override;

    // Asks for the pictures every entry lacks.
    void Request();
    // A finished picture: kept by the entry it was asked for, when that
    // entry still wants it (same file, same request); else dropped.
    void Deliver(const TThumbResult& Result);

    // An entry's pictures arrived.
    std::function<void(int Entry)> OnMade;

private:
    TPictureFilesList& FList;
    std::function<const TImageDraw*()> FCurrentDocument;
    std::unique_ptr<TReadImageThread> FWorker;
};
