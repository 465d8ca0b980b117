// Pictures of the gallery: adding, removing, moving and sorting them.

#include "gallery/GalleryCatalog.h"

#include "common/KaErrors.h"
#include "common/KaFileUtils.h"
#include "common/KaFileWrite.h"
#include "common/KaOutsideFile.h"
#include "common/KaStagedFile.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GallerySort.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

// Pictures and documents larger than this are not copied into the gallery.
constexpr qint64 MaxStoredFileSize = qint64(1) << 30;
constexpr int MaxFileNumber = 999'999'999;

const QString DocumentSuffix = u".qlda"_s;

// What a copy into or out of the gallery says when its source cannot be read.
enum class TCopyDirection { IntoGallery, OutOfGallery };

QByteArray ReadWhole(const QString& FileName, TCopyDirection Direction)
{
    ka::TOutsideFileStatus status;
    if (auto bytes = ka::ReadOutsideFile(FileName, MaxStoredFileSize, &status))
        return *bytes;
    const QString message = Direction == TCopyDirection::IntoGallery ? u"cannot copy \"%1\" into the gallery: it %2"_s
                                                                     : u"cannot export \"%1\" from the gallery: it %2"_s;
    throw EInOutError(message.arg(FileName, ka::OutsideFileProblem(status)).toStdString());
}

} // namespace

QString TGalleryCatalog::StoredFilePath(const TRow& Row) const
{
    const QString name = CellText(Row, ItemStoredName);
    return IsStoredFileName(name) ? FilesFolder() + name : QString();
}

void TGalleryCatalog::RemoveStoredFiles(const TRow& Row) const
{
    // Failures are of no consequence: the row is gone either way.
    if (const QString path = StoredFilePath(Row); !path.isEmpty()) {
        QFile::remove(path);
        QFile::remove(path + DocumentSuffix);
    }
}

// The counter goes up by one; a number whose files exist, or that a table
// read here already uses, is passed over, so that a catalogue restored from
// an older backup never makes a new picture overwrite a newer one. After
// the last number the count starts again at 1: numbers of deleted
// pictures are free again, which only all tables together can tell.
int TGalleryCatalog::NextFileNumber()
{
    const qint64 counter = std::clamp<qint64>(CellNumber(*FCatalog.Table->PropertyRow(), CatPropCounter), 0,
                                              MaxFileNumber);
    bool allRead = false;
    for (qint64 step = 1; step <= MaxFileNumber; ++step) {
        const int n = int((counter + step - 1) % MaxFileNumber + 1);
        if (n <= counter && !allRead) {
            ReadAllTables();
            allRead = true;
        }
        bool used = FCategoryOfFile.contains(n);
        for (const TImageFormat format : {TImageFormat::ifBmp, TImageFormat::ifPng, TImageFormat::ifJpg,
                                          TImageFormat::ifGif}) {
            const QString name = FilesFolder() + QString::number(n) + u'.' + ka::FormatExtension(format);
            used = used || QFileInfo::exists(name) || QFileInfo::exists(name + DocumentSuffix);
        }
        if (!used)
            return n;
    }
    throw EInOutError("the gallery has used up its picture numbers");
}

void TGalleryCatalog::UpdateCount(int Id)
{
    if (FItems[size_t(Id)].Table && IsCategory(Id))
        CategoryRow(Id).Items(CatCount).SetValue(FItems[size_t(Id)].Table->ItemCount());
}

TAddedPicture TGalleryCatalog::AddPicture(const QString& FileName, int Id, int ToIndex)
{
    if (Id == -1)
        Id = FCurrent;
    CheckCategory(Id);
    TLoadedImage picture = ka::ReadImageFile(FileName);
    if (picture.Status != TImageLoadStatus::lsOk || picture.Bitmap.Width() == 0 || picture.Bitmap.Height() == 0) {
        TAddedPicture refused;
        refused.Refusal.Status =
            picture.Status == TImageLoadStatus::lsOk ? TImageLoadStatus::lsUnreadable : picture.Status;
        refused.Refusal.Format = picture.Format;
        refused.Refusal.Size = picture.Size;
        return refused;
    }

    // BMP, PNG, JPEG and GIF keep their bytes; anything else is stored as
    // PNG, with its alpha when it has some.
    TImageFormat format = ka::ImageFormatOf(FileName);
    // Staged before the lock is taken, so that the lock is held only for
    // renames and tables.
    const QString shownName = FilesFolder() + QFileInfo(FileName).fileName();
    ka::TStagedFile staged(shownName, ka::TWriteTarget::wtOwnFile);
    if (ka::IsWritableFormat(format)) {
        staged.Write(ReadWhole(FileName, TCopyDirection::IntoGallery));
    } else {
        format = TImageFormat::ifPng;
        staged.Write(ka::EncodeBitmap32(picture.Bitmap, format, picture.HasAlpha ? -1 : 0, shownName));
    }
    std::unique_ptr<ka::TStagedFile> document;
    if (QFileInfo(FileName + DocumentSuffix).isFile()) {
        document = std::make_unique<ka::TStagedFile>(shownName + DocumentSuffix, ka::TWriteTarget::wtOwnFile);
        document->Write(ReadWhole(FileName + DocumentSuffix, TCopyDirection::IntoGallery));
    }

    TAddedPicture added;
    RunChange([&] {
        TDataTable& items = ItemsForChange(Id);
        const int n = NextFileNumber();
        FCatalog.Table->Props(CatPropCounter).SetValue(n);
        TouchCatalog();
        const QString storedName = QString::number(n) + u'.' + ka::FormatExtension(format);
        const QString storedFile = FilesFolder() + storedName;
        staged.CommitAs(storedFile);
        if (document)
            document->CommitAs(storedFile + DocumentSuffix);

        // The row joins its table before its texts are set, so that they
        // are encoded as the table's columns want.
        const bool atEnd = ToIndex < 0 || ToIndex >= items.ItemCount();
        TRow& row = *(atEnd ? items.AddItem(std::make_unique<TRow>())
                            : items.InsertItem(ToIndex, std::make_unique<TRow>()));
        const QString now = DateTimeNumberText(FClock.Now());
        row.Init(QStringList{ka::NameWithoutExt(FileName), u"0"_s, u"0"_s, {}, now, now, storedName});
        EnsureCells(row, ItemCells);
        row.Items(ItemFormat).SetValue(int(format));
        row.Items(ItemWidth).SetValue(picture.Bitmap.Width());
        row.Items(ItemHeight).SetValue(picture.Bitmap.Height());
        row.Items(ItemNumber).SetValue(n);
        row.Items(ItemSize).SetText(QString::number(ka::FileSizeOf(storedFile)));
        TouchItems(Id);
        FCategoryOfFile.insert(n, Id);
        UpdateCount(Id);
        added.FileNumber = n;
        added.StoredFile = storedFile;
        added.Refusal.Status = TImageLoadStatus::lsOk;
    });
    return added;
}

bool TGalleryCatalog::RemovePicture(int Id, int N, bool DeleteFiles)
{
    bool removed = false;
    RunChange([&] {
        TDataTable& items = ItemsForChange(Id);
        const int row = items.IndexOfValue(ItemNumber, N);
        if (row < 0)
            return;
        if (DeleteFiles)
            RemoveStoredFiles(*items.Items(row));
        items.RemoveItemByIndex(row);
        FCategoryOfFile.remove(N);
        TouchItems(Id);
        UpdateCount(Id);
        TouchCatalog();
        removed = true;
    });
    return removed;
}

int TGalleryCatalog::MovePictures(int FromId, const std::vector<int>& Numbers, int ToId)
{
    if (FromId == ToId)
        return 0;
    int moved = 0;
    RunChange([&] {
        TDataTable& from = ItemsForChange(FromId);
        TDataTable& to = ItemsForChange(ToId);
        for (int row = from.ItemCount() - 1; row >= 0; --row) {
            const int n = int(CellNumber(*from.Items(row), ItemNumber));
            if (std::find(Numbers.begin(), Numbers.end(), n) == Numbers.end())
                continue;
            to.AddItemCopy(*from.Items(row));
            from.RemoveItemByIndex(row);
            FCategoryOfFile.insert(n, ToId);
            ++moved;
        }
        if (moved == 0)
            return;
        to.Props(ItemPropNeedsSort).SetAsBool(true);
        TouchItems(FromId);
        TouchItems(ToId);
        UpdateCount(FromId);
        UpdateCount(ToId);
        TouchCatalog();
    });
    return moved;
}

QString TGalleryCatalog::ExportPicture(int N, const QString& Target)
{
    QString source;
    if (const int id = FindPicture(N); id >= 0) {
        const TDataTable& items = Items(id);
        if (const int row = items.IndexOfValue(ItemNumber, N); row >= 0)
            source = StoredFilePath(*items.Items(row));
    }
    if (source.isEmpty())
        throw EInOutError(u"the gallery has no picture %1"_s.arg(N).toStdString());
    const QString target =
        QFileInfo(Target).isDir() ? WithSlash(Target) + QFileInfo(source).fileName() : Target;
    ka::WriteFileAtomically(target, ReadWhole(source, TCopyDirection::OutOfGallery), ka::TWriteTarget::wtUserFile);
    if (QFileInfo(source + DocumentSuffix).isFile())
        ka::WriteFileAtomically(target + DocumentSuffix, ReadWhole(source + DocumentSuffix, TCopyDirection::OutOfGallery),
                                ka::TWriteTarget::wtUserFile);
    return target;
}

void TGalleryCatalog::SortPictures(int Id, int Key, bool Ascending)
{
    RunChange([&] {
        SortItemTable(ItemsForChange(Id), Key, Ascending);
        TouchItems(Id);
    });
}
