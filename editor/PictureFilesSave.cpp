// Save, save as with the JPEG and BMP options, and the save question.

#include "editor/PictureFiles.h"

#include "editor/FileTexts.h"
#include "editor/PictureFilesBusyCursor.h"

#include "settings/Global.h"
#include "settings/LangText.h"
#include "common/KaErrors.h"
#include "common/KaFileUtils.h"
#include "document/DocumentFile.h"
#include "document/ImageDraw.h"
#include "objects/RowCells.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;

namespace {

constexpr int SaveFolderCell = 41;
constexpr int LastPictureCell = 31;
constexpr int AlwaysJpgQuality9Cell = 48;

constexpr int DefaultJpgQuality = 9;
// Property cell of the object table: the original picture file's name.
constexpr int OriginalNameProp = 4;

// The extensions of the save dialog's type filters 1 to 4.
const QString SaveFilterExtensions = u"jpg,png,gif,bmp"_s;
constexpr int JpgFilter = 1;
constexpr int PngFilter = 2;
constexpr int BmpFilter = 4;

// The save dialog's type filter that writes Format; 0 for none.
int FilterOf(TImageFormat Format)
{
    switch (Format) {
    case TImageFormat::ifJpg:
        return 1;
    case TImageFormat::ifPng:
        return 2;
    case TImageFormat::ifGif:
        return 3;
    case TImageFormat::ifBmp:
        return 4;
    default:
        return 0;
    }
}

// The name to write and its type: a typed extension of a type we write
// chooses that type; any other name gets the chosen type's extension.
TSaveChoice WithExtension(const TSaveChoice& Choice)
{
    const QFileInfo Chosen(Choice.FileName);
    const int TypedFilter = FilterOf(ka::ImageFormatOf(Chosen.fileName()));
    if (TypedFilter > 0)
        return {Chosen.absoluteFilePath(), TypedFilter};
    const int Filter = std::clamp(Choice.Filter, JpgFilter, BmpFilter);
    return {ka::EnsureExtension(Chosen.absoluteFilePath(), SaveFilterExtensions, Filter - 1, {}), Filter};
}

} // namespace

bool TPictureFiles::Save()
{
    return Guarded([this] { return FDocument && SaveCurrent(); });
}

bool TPictureFiles::SaveAs()
{
    return Guarded([this] { return FDocument && SaveCurrentAs(); });
}

bool TPictureFiles::SaveCurrent()
{
    // A picture without file, or of a format we cannot write, needs a name.
    const bool HasWritableFile = !FDocument->Profile().isEmpty() && ka::IsWritableFormat(FDocument->FileType());
    if (!HasWritableFile) {
        if (!SaveCurrentAs())
            return false;
    } else {
        if (!MayWriteOverFile())
            return false;
        if (FDocument->FileType() == TImageFormat::ifJpg && !AskJpgOptions())
            return false;
        if (FDocument->FileType() == TImageFormat::ifBmp && !AskBmpOptions(false))
            return false;
        TPictureFilesBusyCursor Busy;
        FHost.EndEffectDrawing();
        FHost.DropSelectionOrObjectsForFiles(true);
        Written(FFileName, [this] { FDocument->Save(); });
        FileWritten();
        FHost.ImageSizeChanged();
    }
    FHost.PictureSaved(FFileName);
    return true;
}

bool TPictureFiles::SaveCurrentAs()
{
    TCell& Folder = Settings().Items(SaveFolderCell);
    // The picture's own type first; pictures without one start at JPEG.
    int OwnFilter = std::max(FilterOf(FDocument->FileType()), JpgFilter);
    QString StartFolder = QDir(Folder.Text()).exists() ? Folder.Text() : QString();
    QString StartName;
    // A file of a type we cannot write is saved beside it under its own
    // name, as a PNG (lossless, with transparency).
    if (!FDocument->Profile().isEmpty() && !ka::IsWritableFormat(FDocument->FileType())) {
        const QFileInfo Own(FFileName);
        StartFolder = Own.absolutePath();
        StartName = Own.completeBaseName() + u".png"_s;
        OwnFilter = PngFilter;
    }
    const auto Choice = FHost.ChooseSaveFile(StartFolder, StartName, OwnFilter);
    if (!Choice || Choice->FileName.isEmpty())
        return false;
    Folder.SetText(QFileInfo(Choice->FileName).absolutePath());
    const auto [Name, Filter] = WithExtension(*Choice);

    // Two entries of one file would each overwrite the other's saves.
    if (RefusedAsOpen(Name))
        return false;
    if (QFileInfo::exists(Name) && FHost.Ask(LangText(1, 152), TAskButtons::YesNo, TAnswer::No) != TAnswer::Yes)
        return false;
    if (Filter == JpgFilter && !AskJpgOptions())
        return false;
    if (Filter == BmpFilter && !AskBmpOptions(true))
        return false;
    {
        TPictureFilesBusyCursor Busy;
        FHost.EndEffectDrawing();
        FHost.DropSelectionOrObjectsForFiles(true);
        Written(Name, [&] { FDocument->SaveAs(Name); });
    }
    TRow& Entry = FList.Row(FList.CurrentIndex());
    Entry.Items(of::FileCell).SetText(Name);
    Entry.Items(of::NewCell).SetAsBool(false);
    FFileName = Name;
    FileWritten();
    ShowCurrentName();
    FHost.ImageSizeChanged();
    Settings().Items(LastPictureCell).SetText(EscapeText(Name));
    return true;
}

void TPictureFiles::Written(const QString& Name, const std::function<void()>& Write)
{
    try {
        Write();
    } catch (const std::exception& Error) {
        // The user hears of the picture in their language; the system's
        // reason comes last, without the name of the file staged on the way.
        const QString Reason = QString::fromUtf8(Error.what()).section(u": "_s, -1);
        throw EInOutError((LangText(tx::PictureNotSaved).arg(QFileInfo(Name).fileName()) + u"\n\n"_s + Reason)
                              .toStdString());
    }
}

bool TPictureFiles::RefusedAsOpen(const QString& Name)
{
    if (FList.IndexOf(Name) < 0)
        return false;
    FHost.Inform(LangText(1, 174) + u" \""_s + Name + u"\" "_s + LangText(1, 175));
    return true;
}

bool TPictureFiles::HasOriginalCommands() const
{
    return FDocument && !FDocument->Profile().isEmpty() && QFileInfo::exists(FDocument->Profile());
}

bool TPictureFiles::ExportOriginal()
{
    return Guarded([this] {
        if (!HasOriginalCommands())
            return false;
        const QString Original = QFileInfo(FDocument->DT().Props(OriginalNameProp).Text()).fileName();
        const QString Folder = QFileInfo(FFileName).absolutePath();
        const auto Choice = FHost.ChooseSaveFile(Folder, Original, FDocument->ExportGetFilterIndex());
        if (!Choice || Choice->FileName.isEmpty())
            return false;
        const QString Name = WithExtension(*Choice).FileName;
        // Over an open picture's file it would undo what that picture saved.
        if (RefusedAsOpen(Name))
            return false;
        if (QFileInfo::exists(Name) && FHost.Ask(LangText(1, 152), TAskButtons::YesNo, TAnswer::No) != TAnswer::Yes)
            return false;
        TPictureFilesBusyCursor Busy;
        Written(Name, [&] { FDocument->ExportOriBmpAs(Name); });
        return true;
    });
}

bool TPictureFiles::ReplaceOriginal()
{
    return Guarded([this] {
        if (!HasOriginalCommands() || FHost.Ask(LangText(1, 127), TAskButtons::YesNo, TAnswer::No) != TAnswer::Yes)
            return false;
        FDocument->SrcBmpToOriBmp();
        return true;
    });
}

void TPictureFiles::FileWritten()
{
    TParkedPicture& Parked = FList.Parked(FList.CurrentIndex());
    Parked.Stamp = StampOf(FFileName);
    Parked.Shown = {{}, {}, false, Parked.Shown.Generation + 1};
    ListChanged();
}

bool TPictureFiles::MayWriteOverFile()
{
    const TFileStamp& Read = FList.Parked(FList.CurrentIndex()).Stamp;
    const TFileStamp Now = StampOf(FFileName);
    // A file gone meanwhile is simply written again.
    if (!Read.Exists || !Now.Exists || Now == Read)
        return true;
    const QString Question = LangText(tx::PictureChangedOnDisk).arg(QFileInfo(FFileName).fileName());
    return FHost.Ask(Question, TAskButtons::YesNo, TAnswer::No) == TAnswer::Yes;
}

bool TPictureFiles::AskJpgOptions()
{
    TRow& Info = *FDocument->FileDT().Items(0);
    if (ka::ReadBoolCell(Settings(), AlwaysJpgQuality9Cell, false)) {
        Info.Items(ka::FileJpegQualityCell).SetValue(DefaultJpgQuality);
        return true;
    }
    if (ka::ReadBoolCell(Info, ka::FileJpegSameNextCell, false))
        return true;
    const auto Choice =
        FHost.AskJpgOptions(*FDocument, ka::ReadChoiceCell(Info, ka::FileJpegQualityCell, DefaultJpgQuality, 1, 10));
    if (!Choice)
        return false;
    Info.Items(ka::FileJpegSameNextCell).SetAsBool(Choice->SameNextTime);
    Info.Items(ka::FileJpegQualityCell).SetValue(std::clamp(Choice->Quality, 1, 10));
    return true;
}

bool TPictureFiles::AskBmpOptions(bool Force)
{
    TRow& Info = *FDocument->FileDT().Items(0);
    if (!Force && FDocument->SrcBmpBitsPixelPer() >= 1) {
        Info.Items(ka::FileBmpBitsCell).SetValue(FDocument->SrcBmpBitsPixelPer());
        return true;
    }
    const auto Bits = FHost.AskBmpBits();
    if (!Bits)
        return false;
    Info.Items(ka::FileBmpBitsCell).SetValue(*Bits);
    return true;
}

bool TPictureFiles::QuerySaveChanges(bool All)
{
    return Guarded([&] {
        if (!FDocument)
            return true;
        if (!AskAboutCurrent())
            return false;
        if (!All)
            return true;
        for (int i = 0; i < FList.Count(); ++i) {
            if (i == FList.CurrentIndex() || !ka::ReadBoolCell(FList.Row(i), of::ChangedCell, false))
                continue;
            // A picture that cannot be built again has nothing left to save.
            if (SwitchTo(i) && !AskAboutCurrent())
                return false;
        }
        return true;
    });
}

bool TPictureFiles::AskAboutCurrent()
{
    const int Current = FList.CurrentIndex();
    if (Current < 0 || !ka::ReadBoolCell(FList.Row(Current), of::ChangedCell, false) || !FDocument->Changed())
        return true;
    const QString Question = LangText(1, 149) + u'"' + FFileName + u'"' + LangText(1, 151);
    switch (FHost.Ask(Question, TAskButtons::YesNoCancel, TAnswer::Yes)) {
    case TAnswer::Cancel:
        return false;
    case TAnswer::Yes:
        return SaveCurrent();
    case TAnswer::No:
        break;
    }
    return true;
}
