// Saving the document: the flattened picture into the picture file, the
// editable document into the document file beside it, or into a stream
// that parks it in memory.

#include "document/ImageDraw.h"

#include "objects/RowCells.h"

#include "common/KaErrors.h"
#include "common/KaStagedFile.h"
#include "raster/BitmapDraw.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr int FileMonthCell = 2;
constexpr int FileDayCell = 3;
constexpr int FileYearCell = 4;
constexpr int FileFirstSaveCell = 5;
// The quality the JPEG options offer when none was chosen.
constexpr int DefaultJpegQuality = 9;

// The first save's date stays for the life of the document file.
void StampFirstSave(TRow& Info)
{
    const QDateTime Now = QDateTime::currentDateTime();
    if (ka::ReadChoiceCell(Info, FileYearCell, 0, 0, 9999) == 0) {
        Info.Items(FileYearCell).SetValue(Now.date().year());
        Info.Items(FileMonthCell).SetValue(Now.date().month());
        Info.Items(FileDayCell).SetValue(Now.date().day());
    }
    if (Info.Items(FileFirstSaveCell).Text().isEmpty()) {
        // Days since 1899-12-30 with the time as fraction; "." whatever the locale.
        const QDateTime Epoch(QDate(1899, 12, 30), QTime(0, 0), Now.timeSpec());
        const double Days = double(Epoch.msecsTo(Now)) / 86'400'000.0;
        Info.Items(FileFirstSaveCell).SetText(QString::number(Days, 'f', 8));
    }
    Info.Items(ka::FileVersionCell).SetValue(ka::DocumentVersion);
}

} // namespace

TBitmap32 TImageDraw::FlattenForSaving()
{
    TBitmap32 Picture = FSrcBmp;
    ka::DrawBitmap(FWMBmp, Picture, QPoint(0, 0));
    // Objects only: a live region selection or crop frame is no part of the picture.
    DrawTo(Picture);
    const bool KeepsAlpha = FFileType == TImageFormat::ifPng || FFileType == TImageFormat::ifGif;
    if (KeepsAlpha && FCanvasTransparent)
        return Picture;
    return MergedOnto(std::move(Picture), FCanvasColor);
}

TBitmap32 TImageDraw::MergedOnto(TBitmap32 Picture, TColor32 Canvas)
{
    TBitmap32 Flat(Picture.Width(), Picture.Height());
    Flat.Clear(Canvas);
    Picture.SetDrawMode(TDrawMode::dmBlend);
    Picture.SetCombineMode(TCombineMode::cmMerge);
    ka::DrawBitmap(Picture, Flat, QPoint(0, 0));
    return Flat;
}

void TImageDraw::Save()
{
    // Nothing is written for a format without writer: the editor asks for
    // another name, and the document must not look saved meanwhile.
    if (!ka::IsWritableFormat(FFileType))
        throw EInOutError("Pictures of this format cannot be saved; choose BMP, PNG, JPEG or GIF.");
    TRow& Info = *FFileDT.Items(0);
    int Option = 0;
    int BitsPerPixel = 8;
    switch (FFileType) {
    case TImageFormat::ifPng:
        Option = FCanvasTransparent ? -1 : 0;
        BitsPerPixel = FCanvasTransparent ? 32 : 24;
        break;
    case TImageFormat::ifJpg:
        Option = ka::ReadChoiceCell(Info, ka::FileJpegQualityCell, DefaultJpegQuality, 1, 10);
        BitsPerPixel = 24;
        break;
    case TImageFormat::ifBmp:
        Option = ka::ReadChoiceCell(Info, ka::FileBmpBitsCell, 0, 0, 32);
        BitsPerPixel = Option;
        break;
    default:
        break;
    }
    Info.Items(ka::FileBitsPerPixelCell).SetValue(BitsPerPixel);
    FSrcBmpBitsPixelPer = BitsPerPixel;
    if (FNotSaveDataFile) {
        ka::SaveBitmap32(FlattenForSaving(), FFileName, FFileType, Option, ka::TWriteTarget::wtUserFile);
        // Left in place it would bring the earlier picture back on the next open.
        if (QFile::exists(FProfile) && !QFile::remove(FProfile))
            throw EInOutError("The picture was saved, but the old document file " + FProfile.toStdString()
                              + " could not be removed.");
    } else {
        SavePictureWithDocument(Option);
    }
    SetUnchanged();
}

void TImageDraw::SaveAs(const QString& FileName)
{
    const auto Before = std::tuple(FFileName, FFileType, FProfile);
    FFileName = FileName;
    FFileType = ka::ImageFormatOf(FileName);
    FProfile = FileName + u".qlda"_s;
    try {
        Save();
    } catch (...) {
        // Not saved: the document still belongs to its old file.
        std::tie(FFileName, FFileType, FProfile) = Before;
        throw;
    }
}

// Both files are written in full under names of their own first; then the
// document is put in place, and the picture after it. A save cut off at any
// point leaves the old pair, the new pair, or a new document beside the old
// picture, never a new picture beside an old document: the document holds
// its own pictures and objects, so it opens whole and the next save brings
// the picture up to date. Written after the picture, the document is never
// older than it, which is how opening tells a picture changed since.
void TImageDraw::SavePictureWithDocument(int Option)
{
    ka::TStagedFile Picture(FFileName, ka::TWriteTarget::wtUserFile);
    Picture.Write(ka::EncodeBitmap32(FlattenForSaving(), FFileType, Option, FFileName));
    ShapesToRows();
    StampFirstSave(*FFileDT.Items(0));
    ka::TStagedFile Document(FProfile, ka::TWriteTarget::wtUserFile);
    Document.Write(ka::WriteDocument({FDT, FFileDT, FSelectionDT}, FOriBmp, FOriBmpFileMS, FSrcBmp, StickerImages(),
                                     ka::TDocumentLayout::File));
    Document.Commit();
    Picture.Commit();
}

QByteArray TImageDraw::SaveToStream()
{
    // Pixels lifted by a region selection have no place in the stream: they
    // are put down first, else parking would lose them.
    FlattenSelectionBitmap(true);
    ShapesToRows();
    return ka::WriteDocument({FDT, FFileDT, FSelectionDT}, FOriBmp, FOriBmpFileMS, FSrcBmp, StickerImages(),
                              ka::TDocumentLayout::Stream);
}
