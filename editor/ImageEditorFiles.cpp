// The main window's side of the open pictures: the view and tools a
// document comes back with, the dialogs and questions of the file commands.

#include "editor/ImageEditorForm.h"

#include "editor/BmpOptionDialog.h"
#include "editor/EditorTexts.h"
#include "editor/FileTexts.h"
#include "editor/JpgOptionDialog.h"
#include "editor/NewPictureDialog.h"
#include "editor/PictureFilesBusyCursor.h"
#include "editor/PictureFilesFilters.h"
#include "editor/PictureView.h"

#include "settings/Global.h"
#include "settings/LangBinding.h"
#include "dialogs/KaDialogs.h"
#include "document/ImageDraw.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QDir>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

using namespace Qt::StringLiterals;

namespace {

// Cells of the tool rows and of ConfigDT row 1 that documents take as options.

QMessageBox::StandardButton ButtonOf(TAnswer Answer)
{
    // Any answer other than Yes or No maps to Cancel.
    switch (Answer) {
    case TAnswer::Yes:
        return QMessageBox::Yes;
    case TAnswer::No:
        return QMessageBox::No;
    default:
        return QMessageBox::Cancel;
    }
}

} // namespace

void TfrmImageEditor::DocumentCreated(TImageDraw& Doc)
{
    // The document is given raw pointers to tables owned by the window's presets and catalogues.
    Doc.SetPropDT(FPresets.PropDT.get());
    Doc.SetShadowDT(FPresets.ShadowDT.get());
    Doc.SetReflectDT(FPresets.ReflectDT.get());
    Doc.SetObjGradientDT(FPresets.ObjGradientDT.get());
    Doc.SetBrushDT(FCatalogues.BrushDT.get());
    Doc.SetCropRateIndex(FCropRatioIndex);
    BindDocument(Doc);
    // Refused stickers are reported once, after the handlers are bound.
    if (Doc.RefusedStickerCount() > 0)
        Inform(LangText(tx::StickersRefused).arg(Doc.RefusedStickerCount()));
}

void TfrmImageEditor::DocumentGoing()
{
    FView->SetDocument(nullptr);
}

void TfrmImageEditor::DocumentShown(TImageDraw& Doc, const TParkedView& View)
{
    FView->SetDocument(&Doc);
    // The guide lock is a setting: a picture shown again follows its latest state.
    Doc.SetLockGuides(GuidesLocked());
    // A parked scale is restored with its center, for example 1.255 rounds to 126%.
    if (View.Scale) {
        FView->SetZoomPercent(qRound(*View.Scale * 100));
        FView->CenterOn(View.Center);
    } else if (View.FitWhenLarger && (Doc.Width() > FView->viewport()->width() ||
                                      Doc.Height() > FView->viewport()->height())) {
        // Fitting happens only when the picture is wider or taller than the viewport; otherwise it
        // is shown at 100%.
        FView->FitToWindow();
    } else {
        FView->SetZoomPercent(100);
    }
    // Listeners learn the zoom actually set, whichever branch chose it.
    ZoomChanged(FView->ZoomPercent());
    // The status line and the title tell of this picture only.
    lblXY->clear();
    lblARGB->clear();
    // The box and angle fields are refreshed for this document's current shape.
    ShapeModified();
    setWindowModified(Doc.Changed());
    UpdateImageSizeLabel();
    UpdateCommandState();
    RefreshPanePicture();
}

void TfrmImageEditor::RestoreTool(int Tool, int Kind)
{
    SelectTool(TShapeType(Tool));
    // For the selection tool, Kind is written into its row's style cell before LoadToolStyle reads
    // it; this is skipped if the row does not exist.
    if (FShapeType == TShapeType::shSelection && FPresets.PropDT &&
        int(TShapeType::shSelection) < FPresets.PropDT->ItemCount())
        FPresets.PropDT->Items(int(TShapeType::shSelection))->Items(TImgShape::StyleIdCell).SetValue(Kind);
    LoadToolStyle();
    SyncToolButtons();
}

QPointF TfrmImageEditor::ViewCenterPoint() const
{
    const QRect Client = FView->viewport()->rect();
    const ka::TViewPlacement Place = FView->Placement();
    // The viewport center in picture coordinates: an 800-pixel width, offset 100 and scale 2 give
    // (400 − 100) / 2 = 150.
    return {(Client.width() / 2.0 - Place.Offset.x()) / Place.Scale,
            (Client.height() / 2.0 - Place.Offset.y()) / Place.Scale};
}

double TfrmImageEditor::ViewScale() const
{
    return FView->Scale();
}

int TfrmImageEditor::CurrentToolType() const
{
    return int(FShapeType);
}

int TfrmImageEditor::CurrentSelectionKind() const
{
    return SelectionKind();
}

void TfrmImageEditor::DropSelectionOrObjectsForFiles(bool SaveUndo)
{
    DropSelectionOrObjects(SaveUndo);
}

void TfrmImageEditor::ImageSizeChanged()
{
    UpdateImageSizeLabel();
}

// The gallery and the calling programs learn of saves when they exist.
void TfrmImageEditor::PictureSaved(const QString& FileName)
{
    if (OnPictureSaved)
        OnPictureSaved(FileName);
}

void TfrmImageEditor::ShowGalleryCommand()
{
    Guarded([this] {
        if (OnShowGallery)
            OnShowGallery();
    });
}

void TfrmImageEditor::OpenGalleryPicture(const QString& FileName)
{
    Guarded([&] {
        if (FFiles->OpenImageFile(FileName))
            BringToFront();
    });
}

void TfrmImageEditor::InsertImageFiles(const QStringList& FileNames)
{
    Guarded([&] {
        // With no document open, only the last file is opened and the others are ignored; if that
        // open fails, all the files are inserted into whatever document is current then.
        if (!Document() && !FileNames.isEmpty() && FFiles->OpenImageFile(FileNames.last()))
            return; // nothing open: the picture opens instead
        for (const QString& Name : FileNames) {
            TLoadedImage Loaded = ka::ReadImageFile(Name);
            // Files that fail to load, or that load empty, are skipped without a message.
            if (Loaded.Status == TImageLoadStatus::lsOk && !Loaded.Bitmap.Empty())
                PasteImageCommand(std::move(Loaded.Bitmap), false);
        }
        BringToFront();
    });
}

void TfrmImageEditor::Inform(const QString& Text)
{
    // Messages and questions may come while a file command shows the
    // hourglass; the user answers them with the arrow.
    const TOverrideCursor Arrow(Qt::ArrowCursor);
    // The arrow cursor holds only while Arrow lives, that is, until the message box closes.
    ka::ShowInfo(Text, AppTitle);
}

TAnswer TfrmImageEditor::Ask(const QString& Text, TAskButtons Buttons, TAnswer Default)
{
    const TOverrideCursor Arrow(Qt::ArrowCursor);
    // Yes and No are always offered; Cancel only for YesNoCancel.
    QMessageBox::StandardButtons Offered = QMessageBox::Yes | QMessageBox::No;
    if (Buttons == TAskButtons::YesNoCancel)
        Offered |= QMessageBox::Cancel;
    // Any result other than Yes or No, even when Cancel was not offered, comes back as Cancel.
    switch (QMessageBox::question(this, AppTitle, Text, Offered, ButtonOf(Default))) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    default:
        return TAnswer::Cancel;
    }
}

std::optional<QString> TfrmImageEditor::ChooseOpenFile(const QString& Folder)
{
    const QString Name = QFileDialog::getOpenFileName(this, LangText(tx::CmdOpen), Folder, OpenPictureFilter());
    // An empty name means the dialog was cancelled.
    if (Name.isEmpty())
        return std::nullopt;
    return Name;
}

std::optional<TSaveChoice> TfrmImageEditor::ChooseSaveFile(const QString& Folder, const QString& Name, int Filter)
{
    const QStringList Filters = SavePictureFilters();
    // Filter is 1-based; an out-of-range number, 0 for example, gives an empty string, so no
    // filter is preselected.
    QString Chosen = Filters.value(Filter - 1);
    const QString Start = Name.isEmpty() ? Folder : QDir(Folder).filePath(Name);
    // The dialog asks no overwrite question itself.
    const QString File = QFileDialog::getSaveFileName(this, LangText(tx::CmdSaveAs), Start, Filters.join(u";;"), &Chosen,
                                                      QFileDialog::DontConfirmOverwrite);
    if (File.isEmpty())
        return std::nullopt;
    // The chosen filter goes back 1-based; one not found in the list gives -1 + 1 = 0.
    return TSaveChoice{File, int(Filters.indexOf(Chosen)) + 1};
}

std::optional<TNewPicture> TfrmImageEditor::AskNewPicture()
{
    TfrmImageNew Dialog(this);
    if (Dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Dialog.Choice();
}

std::optional<TJpgChoice> TfrmImageEditor::AskJpgOptions(const TImageDraw& Doc, int Quality)
{
    TfrmJpgOption Dialog(Doc, Quality, this);
    if (Dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Dialog.Choice();
}

std::optional<int> TfrmImageEditor::AskBmpBits()
{
    TfrmBmpOption Dialog(this);
    if (Dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Dialog.Bits();
}

void TfrmImageEditor::NewCommand()
{
    FFiles->NewPicture();
}

void TfrmImageEditor::OpenCommand()
{
    FFiles->Open();
}

void TfrmImageEditor::SaveCommand()
{
    FFiles->Save();
}

void TfrmImageEditor::SaveAsCommand()
{
    FFiles->SaveAs();
}

void TfrmImageEditor::ClosePictureCommand()
{
    // Only the current entry of the open-file list is closed.
    FFiles->CloseEntry(FFiles->List().CurrentIndex());
}

void TfrmImageEditor::AddOriginalMenuItems(QMenu& Menu)
{
    QAction* Export = Menu.addAction(QString(), this, [this] { Guarded([this] { FFiles->ExportOriginal(); }); });
    BindText(Export, "text", tx::ExportOriginal);
    QAction* Replace = Menu.addAction(QString(), this, [this] { Guarded([this] { FFiles->ReplaceOriginal(); }); });
    BindText(Replace, "text", tx::ReplaceOriginal);
    // Both items are enabled or disabled afresh each time the menu is about to show.
    connect(&Menu, &QMenu::aboutToShow, this, [this, Export, Replace] {
        const bool Enabled = FFiles->HasOriginalCommands();
        Export->setEnabled(Enabled);
        Replace->setEnabled(Enabled);
    });
}
