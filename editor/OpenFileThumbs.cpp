/*
 * Fills each open entry's thumbnail and preview and copies their sizes into the entry's row cells.
 * Request walks the list: an entry with a file becomes a job for the worker, while a new picture
 * without a file is drawn straight from the current document. Deliver receives the worker's
 * results through the Done connection and keeps one only when the entry still lists that file, is
 * not yet Made and has the same Generation as the job. OnMade, when set, is called for each entry
 * whose pictures were set.
 */
#include "editor/OpenFileThumbs.h"

#include "document/ImageDraw.h"
#include "gallery/ReadImageThread.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QImage Fitted(const TBitmap32& Picture, QSize Box)
{
    TBitmap32 Small;
    ka::FitBitmap(Picture, Small, Box.width(), Box.height());
    // Copying the pixels lets the QImage outlive the local bitmap it was read from.
    return Small.ConstView().copy();
}

void SetPreviewCells(TRow& Row, const QString& Type, qint64 Bytes, QSize Size)
{
    Row.Items(of::TypeCell).SetText(Type);
    Row.Items(of::FileSizeCell).SetText(QString::number(Bytes));
    if (Size.isValid() && !Size.isEmpty()) {
        Row.Items(of::WidthCell).SetValue(Size.width());
        Row.Items(of::HeightCell).SetValue(Size.height());
    }
}

void SetThumbCells(TRow& Row, const TEntryPictures& Shown)
{
    Row.Items(of::ThumbWidthCell).SetValue(Shown.Thumb.width());
    Row.Items(of::ThumbHeightCell).SetValue(Shown.Thumb.height());
}

} // namespace

TEntryPictures EntryPicturesOf(const TBitmap32& Picture, quint64 Generation)
{
    TEntryPictures Shown;
    Shown.Generation = Generation;
    // Made is set even for an empty picture, so Request does not ask for it again; its thumbnail
    // and preview stay null.
    Shown.Made = true;
    if (Picture.Empty())
        return Shown;
    TBitmap32 Preview;
    ka::FitBitmap(Picture, Preview, strip::PreviewSize.width(), strip::PreviewSize.height());
    // The thumbnail is fitted from the already reduced preview, not from the full picture.
    Shown.Thumb = Fitted(Preview, strip::ThumbSize);
    Shown.Preview = Preview.ConstView().copy();
    return Shown;
}

TThumbResult MakeEntryPreview(const TThumbJob& Job)
{
    TThumbResult Result;
    Result.Job = Job;
    TBitmap32 Preview;
    int Width = 0, Height = 0;
    if (!ka::LoadThumbnail(Job.FileName, Preview, Job.Box.width(), Job.Box.height(), false, Width, Height)) {
        Result.Error = true;
        return Result;
    }
    Result.ImageSize = QSize(Width, Height);
    Result.Thumbnail = Preview.ConstView().copy();
    return Result;
}

TOpenFileThumbs::TOpenFileThumbs(TPictureFilesList& List, std::function<const TImageDraw*()> CurrentDocument,
                                 std::function<TThumbResult(const TThumbJob&)> Maker, QObject* Parent)
    : QObject(Parent)
    , FList(List)
    , FCurrentDocument(std::move(CurrentDocument))
    , FWorker(std::make_unique<TReadImageThread>(std::move(Maker)))
{
    connect(FWorker.get(), &TReadImageThread::Done, this, &TOpenFileThumbs::Deliver);
}

TOpenFileThumbs::~TOpenFileThumbs()
{
    FWorker->Stop();
}

void TOpenFileThumbs::Request()
{
    TPictureFilesList& List = FList;
    std::vector<TThumbJob> Jobs;
    for (int i = 0; i < List.Count(); ++i) {
        TEntryPictures& Shown = List.Parked(i).Shown;
        // Entries already Made are skipped, so a repeated Request asks only for what is still
        // missing.
        if (Shown.Made)
            continue;
        if (List.IsNew(i)) {
            // Parked ones got theirs when parked; the current one shows its document.
            const TImageDraw* Current = i == List.CurrentIndex() ? FCurrentDocument() : nullptr;
            if (Current) {
                Shown = EntryPicturesOf(Current->Bitmap(), Shown.Generation + 1);
                SetThumbCells(List.Row(i), Shown);
                if (OnMade)
                    OnMade(i);
            }
            continue;
        }
        TThumbJob Job;
        Job.FileName = List.FileName(i);
        Job.Box = strip::PreviewSize;
        Job.Generation = Shown.Generation;
        Jobs.push_back(Job);
    }
    FWorker->Post(std::move(Jobs));
}

void TOpenFileThumbs::Deliver(const TThumbResult& Result)
{
    TPictureFilesList& List = FList;
    // The entry is looked up again by file name. A file that is no longer listed, or an entry that
    // is now a new picture, drops the result.
    const int Entry = List.IndexOf(Result.Job.FileName);
    if (Entry < 0 || List.IsNew(Entry))
        return;
    TEntryPictures& Shown = List.Parked(Entry).Shown;
    if (Shown.Made || Shown.Generation != Result.Job.Generation)
        return;
    Shown.Made = true;
    TRow& Row = List.Row(Entry);
    // A failed or empty decode still marks the entry Made, with null pictures, type "-" and size
    // -1, so it is not asked for again.
    if (Result.Error || Result.Thumbnail.isNull()) {
        Shown.Thumb = Shown.Preview = QImage();
        SetPreviewCells(Row, u"-"_s, -1, {});
    } else {
        Shown.Preview = Result.Thumbnail;
        Shown.Thumb = Fitted(TBitmap32::FromImage(Result.Thumbnail), strip::ThumbSize);
        const QFileInfo File(Result.Job.FileName);
        SetPreviewCells(Row, File.suffix().toUpper(), File.size(), Result.ImageSize);
    }
    SetThumbCells(Row, Shown);
    if (OnMade)
        OnMade(Entry);
}
