// The picture's geometry in the window: the image menu with its quarter
// turns, mirrors, free rotation, skew and transform, and the image-size,
// canvas and watermark dialogs. Each command is one step of the history.

#include "editor/ImageEditorForm.h"

#include "editor/EditorTexts.h"
#include "editor/GeometryTexts.h"
#include "editor/ImageCanvasDialog.h"
#include "editor/ImageSizeDialog.h"
#include "editor/ImageWatermarkDialog.h"
#include "editor/PictureFilesBusyCursor.h"

#include "settings/Global.h"
#include "settings/LangBinding.h"
#include "document/ImageDraw.h"
#include "objects/RowCells.h"

#include <QtWidgets/QMenu>

namespace {

// ConfigDT row 3: the watermark (see editor/ImageWatermarkDialog.h).
TRow& WatermarkSettings()
{
    return *ConfigDT->Items(3);
}

} // namespace

QMenu* TfrmImageEditor::CreateImageMenu()
{
    auto* Menu = new QMenu(this);
    const auto Item = [this, Menu](TTextId Text, std::function<void()> Command) {
        BindText(Menu->addAction(QString(), this, [this, Command] { Guarded(Command); }), "text", Text);
    };
    Item(tx::RotateLeft90, [this] { RotateCommand(0); });
    Item(tx::RotateRight90, [this] { RotateCommand(1); });
    Item(tx::Rotate180, [this] { RotateCommand(2); });
    Item(tx::MenuCustomAngle, [this] { TurnOrSkewCommand(TEffectMode::emRotate); });
    Menu->addSeparator();
    Item(tx::FlipHorizontal, [this] { FlipCommand(0); });
    Item(tx::FlipVertical, [this] { FlipCommand(1); });
    Menu->addSeparator();
    Item(tx::MenuSkew, [this] { TurnOrSkewCommand(TEffectMode::emSkew); });
    Item(tx::MenuTransform, [this] { TransformCommand(); });
    Menu->addSeparator();
    Item(tx::MoreImageSize, [this] { ImageSizeCommand(); });
    Item(tx::MenuCanvasSize, [this] { CanvasSizeCommand(); });
    Item(tx::MenuWatermark, [this] { WatermarkCommand(); });
    EnableWithDocument(*Menu);
    return Menu;
}

void TfrmImageEditor::EnableWithDocument(QMenu& Menu)
{
    connect(&Menu, &QMenu::aboutToShow, this, [this, &Menu] {
        for (QAction* A : Menu.actions())
            A->setEnabled(Document() != nullptr);
    });
}

void TfrmImageEditor::GeometryDone()
{
    AfterEdit();
    UpdateImageSizeLabel();
}

void TfrmImageEditor::RotateCommand(int Mode)
{
    TurnOrMirror([Mode](TImageDraw& Doc) { Doc.Rotate(Mode); });
}

void TfrmImageEditor::FlipCommand(int Mode)
{
    TurnOrMirror([Mode](TImageDraw& Doc) { Doc.Flip(Mode); });
}

void TfrmImageEditor::TurnOrMirror(const std::function<void(TImageDraw&)>& Change)
{
    // Text typed in the panel belongs to the step before this one.
    CommitTextEdits();
    // A magic brush works on a copy of the picture as it is now: it ends first.
    EndEffectDrawing();
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    const TOverrideCursor Busy(Qt::WaitCursor);
    // A selection's outline or a crop frame would no longer match the picture.
    DropSelectionOrObjects(false);
    Change(*Doc);
    GeometryDone();
}

void TfrmImageEditor::ImageSizeCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    CommitTextEdits();
    TfrmImageSize Dialog(QSize(Doc->SrcBmp().Width(), Doc->SrcBmp().Height()), this);
    if (Dialog.exec() != QDialog::Accepted)
        return;
    const TOverrideCursor Busy(Qt::WaitCursor);
    DropSelectionOrObjects(false);
    if (Doc->ResizeImage(Dialog.PixelSize().width(), Dialog.PixelSize().height()))
        GeometryDone();
}

void TfrmImageEditor::CanvasSizeCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    CommitTextEdits();
    const TRow& Props = *Doc->DT().PropertyRow();
    TfrmImageCanvas Dialog(QSize(Doc->SrcBmp().Width(), Doc->SrcBmp().Height()),
                           ka::ReadIntCell(Props, TImageDraw::CanvasColorCell, 0xFFFFFF),
                           ka::ReadBoolCell(Props, TImageDraw::CanvasTransparentCell, false), this);
    if (Dialog.exec() != QDialog::Accepted)
        return;
    const TOverrideCursor Busy(Qt::WaitCursor);
    const TCanvasChoice Choice = Dialog.Choice();
    Doc->DT().Props(TImageDraw::CanvasColorCell).SetValue(Choice.CanvasColor);
    Doc->DT().Props(TImageDraw::CanvasTransparentCell).SetAsBool(Choice.Transparent);
    DropSelectionOrObjects(false);
    if (Choice.Relative)
        Doc->ExtendCanvas(Choice.Left, Choice.Right, Choice.Top, Choice.Bottom);
    else
        Doc->ResizeCanvas(Choice.Size.width(), Choice.Size.height());
    // A new canvas colour alone is a change too.
    Doc->InitBitmap();
    Doc->SetChanged(true);
    GeometryDone();
}

void TfrmImageEditor::WatermarkCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    CommitTextEdits();
    const bool WasChanged = Doc->Changed();
    TfrmImageWatermark Dialog(WatermarkSettings(), this);
    // Every change shows at once on the picture.
    connect(&Dialog, &TfrmImageWatermark::SettingsChanged, this, [this, Doc](const TWatermarkSettings& S) {
        Guarded([&] { ShowWatermark(*Doc, S); });
    });
    const bool Ok = Dialog.exec() == QDialog::Accepted;
    // The dialog remembers its choices for the next time; the watermark
    // itself goes into this picture's pixels, as one step of its history.
    if (Ok)
        ShowWatermark(*Doc, Dialog.Current());
    const bool Applied = Ok && Doc->ApplyWatermark();
    Doc->RemoveWatermark();
    Doc->InitBitmap();
    if (Applied) {
        GeometryDone();
        return;
    }
    // Previews changed nothing that stays.
    if (!WasChanged)
        Doc->SetUnchanged();
    Doc->Draw();
}

void TfrmImageEditor::ShowWatermark(TImageDraw& Doc, const TWatermarkSettings& S)
{
    if (S.Enabled)
        Doc.AddWatermark(S.FileName, S.LocationType, S.Location, S.ED1, S.ED2, S.SD1, S.SD2, S.Angle, S.Opacity, S.UseTC,
                         S.TC);
    else
        Doc.RemoveWatermark();
    Doc.InitBitmap();
    Doc.Draw();
}
