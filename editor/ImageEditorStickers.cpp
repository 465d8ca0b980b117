// Stickers and the crop frame in the window: pasting pictures as stickers,
// the sticker's own commands, cropping and the crop ratio.

#include "editor/ImageEditorForm.h"

#include "editor/CropSizes.h"
#include "editor/EditorTexts.h"
#include "editor/PictureFilesFilters.h"
#include "editor/PictureFolder.h"

#include "settings/Global.h"
#include "settings/LangBinding.h"
#include "settings/LangText.h"
#include "document/ImageDraw.h"
#include "objects/CropRatio.h"
#include "objects/ImgShape.h"
#include "platform/Clipboard.h"
#include "raster/KaImageFiles.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>

namespace {

// Message id for the notice that a chosen picture cannot be read.
constexpr TTextId PictureUnreadable{1, 156};
// Config row 1: the saved crop sizes (editor/CropSizes.h).
constexpr int CropSizesCell = 13;

// Returns the crop-sizes cell only if row 1 already reaches it. The row is never grown here, so
// with a shorter row the save entry stays disabled.
TCell* CropSizesSetting()
{
    return ConfigDT && ConfigDT->ItemCount() > 1 && ConfigDT->Items(1)->ItemCount() > CropSizesCell
               ? &ConfigDT->Items(1)->Items(CropSizesCell)
               : nullptr;
}

} // namespace

// The menu offers the picture copied inside the program, the clipboard and a file. Each time the
// menu opens, the first two are enabled only if there is something to paste.
QMenu* TfrmImageEditor::CreatePasteMenu()
{
    auto* Menu = new QMenu(this);
    QAction* Copied = Menu->addAction(QString(), this, [this] {
        Guarded([&] {
            // The copied image is duplicated into a new bitmap, so the paste never takes the
            // shared copy itself.
            if (const TBitmap32* Image = TImageDraw::CopiedImage())
                PasteImageCommand(TBitmap32(*Image), false);
        });
    });
    // The clipboard entry passes an empty bitmap with FromClipboard set. PasteImageCommand then
    // gives Paste a null image, and the document reads the clipboard itself.
    QAction* FromClipboard =
        Menu->addAction(QString(), this, [this] { Guarded([&] { PasteImageCommand(TBitmap32(), true); }); });
    QAction* FromFile = Menu->addAction(QString(), this, [this] {
        Guarded([&] {
            if (std::optional<TBitmap32> Picture = ChoosePicture(LangText(tx::PasteImageFromFile)))
                PasteImageCommand(std::move(*Picture), false);
        });
    });
    BindText(Copied, "text", tx::PasteImage);
    BindText(FromClipboard, "text", tx::PasteImageFromClipboard);
    BindText(FromFile, "text", tx::PasteImageFromFile);
    connect(Menu, &QMenu::aboutToShow, this, [Copied, FromClipboard] {
        Copied->setEnabled(TImageDraw::CopiedImage() != nullptr);
        FromClipboard->setEnabled(ka::ClipboardBitmapSize().has_value());
    });
    return Menu;
}

// Opens in the last picture folder and remembers the chosen file's folder even if the read then
// fails. It returns nothing on cancel, and also on a failed or empty read, after telling the user.
std::optional<TBitmap32> TfrmImageEditor::ChoosePicture(const QString& Title)
{
    const QString Name = QFileDialog::getOpenFileName(this, Title, LastPictureFolder(ConfigDT.get()), OpenPictureFilter());
    if (Name.isEmpty())
        return std::nullopt;
    RememberPictureFolder(ConfigDT.get(), Name);
    TLoadedImage Loaded = ka::ReadImageFile(Name);
    if (Loaded.Status != TImageLoadStatus::lsOk || Loaded.Bitmap.Empty()) {
        Inform(LangText(PictureUnreadable));
        return std::nullopt;
    }
    return std::move(Loaded.Bitmap);
}

void TfrmImageEditor::PasteImageCommand(TBitmap32 Image, bool FromClipboard)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    // The selection or objects are dropped before the paste, and the picture is placed at the
    // centre of the view.
    DropSelectionOrObjects(false);
    const QPoint Centre = ViewCenter();
    Doc->Paste(Centre.x(), Centre.y(), FromClipboard ? nullptr : &Image, FromClipboard, true);
    AfterEdit();
}

void TfrmImageEditor::ReplaceStickerCommand()
{
    TImageDraw* Doc = Document();
    // Acts only while the current shape type is the sticker type shSmall; if the chooser returns
    // nothing, no step is recorded.
    if (!Doc || Doc->ShapeType() != TShapeType::shSmall)
        return;
    if (std::optional<TBitmap32> Picture = ChoosePicture(LangText(tx::EditReplaceBy))) {
        Doc->SmallReplaceBy(*Picture);
        AfterEdit();
    }
}

void TfrmImageEditor::CropCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->CropEnabled())
        return;
    // The crop frame is removed right after the crop. Then comes the question about the cut-away
    // part, then the step is recorded and the size label is updated.
    Doc->Crop();
    Doc->DeleteCropShape();
    AskToDropCutAway();
    AfterEdit();
    UpdateImageSizeLabel();
}

void TfrmImageEditor::CropRatioCommand(int Index)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    // The index is kept on the form, for the menu check marks, and in the document. Without a crop
    // frame, the ratio only applies to the next frame.
    FCropRatioIndex = Index;
    Doc->SetCropRateIndex(Index);
    // The frame takes the ratio at once, keeping its longer side.
    const TImgShape* Frame = Doc->Shape();
    if (!Frame || Frame->ShapeType() != TShapeType::shCrop)
        return;
    const QSize Size = ka::CropFrameSize(QSize(Frame->Width(), Frame->Height()), Doc->CropFixedRate());
    Doc->ShapeSetSize(Size.width(), Size.height());
    AfterEdit();
}

void TfrmImageEditor::AddCropRatioItems(QMenu& Menu)
{
    // Each entry is checked when its index equals FCropRatioIndex at the moment the menu is
    // filled.
    const auto Choice = [this](QMenu& In, const QString& Text, int Index) {
        QAction* A = In.addAction(Text, this, [this, Index] { Guarded([&] { CropRatioCommand(Index); }); });
        A->setCheckable(true);
        A->setChecked(FCropRatioIndex == Index);
    };
    QMenu* Fixed = Menu.addMenu(LangText(tx::CropRestrainRatio));
    // Fixed ratios use indexes 1 to LastCropRatioIndex inside a submenu. The submenu's own entry
    // is checked when any index above 0 is active; index 0 is the original ratio.
    for (int Index = 1; Index <= ka::LastCropRatioIndex; ++Index)
        Choice(*Fixed, ka::CropRatioLabel(Index), Index);
    Fixed->menuAction()->setCheckable(true);
    Fixed->menuAction()->setChecked(FCropRatioIndex > 0);
    Choice(Menu, LangText(tx::CropNoRestraint), ka::FirstCropRatioIndex);
    Choice(Menu, LangText(tx::CropOriginalRatio), 0);

    TCell* Setting = CropSizesSetting();
    // Saved sizes are parsed from the cell text; with no cell or no sizes, the apply submenu is
    // disabled.
    const std::vector<QSize> Sizes = Setting ? ka::ParseCropSizes(Setting->Text()) : std::vector<QSize>();
    QMenu* Apply = Menu.addMenu(LangText(tx::CropApplySize));
    Apply->setEnabled(!Sizes.empty());
    for (const QSize& Size : Sizes)
        Apply->addAction(QStringLiteral("%1 × %2").arg(Size.width()).arg(Size.height()), this,
                         [this, Size] { Guarded([&] { CropSizeCommand(Size); }); });
    QAction* Save = Menu.addAction(LangText(tx::CropSaveSize), this, [this] {
        Guarded([&] {
            // When clicked, this reads the current crop frame's size, merges it into the parsed
            // list with RememberCropSize and writes the text back. Without a cell or a crop frame
            // it does nothing.
            TCell* Cell = CropSizesSetting();
            const TImgShape* Frame = Document() ? Document()->Shape() : nullptr;
            if (!Cell || !Frame || Frame->ShapeType() != TShapeType::shCrop)
                return;
            std::vector<QSize> Saved = ka::ParseCropSizes(Cell->Text());
            ka::RememberCropSize(Saved, QSize(Frame->Width(), Frame->Height()));
            Cell->SetText(ka::CropSizesText(Saved));
        });
    });
    Save->setEnabled(Setting != nullptr);
}

void TfrmImageEditor::CropSizeCommand(QSize Size)
{
    TImageDraw* Doc = Document();
    // Acts only while the current shape is a crop frame. The index is reset on the form and in the
    // document so both agree.
    if (!Doc || !Doc->Shape() || Doc->Shape()->ShapeType() != TShapeType::shCrop)
        return;
    // A size of its own frees the ratio.
    Doc->ShapeSetSize(Size.width(), Size.height());
    FCropRatioIndex = ka::FirstCropRatioIndex;
    Doc->SetCropRateIndex(FCropRatioIndex);
    AfterEdit();
}
