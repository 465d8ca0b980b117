// TfrmImageEditor: text recognition on the picture ("Copy Text"), finding
// and redacting secrets, and the text of a text capture.

#include "editor/FindSecretsDialog.h"
#include "editor/ImageEditorForm.h"
#include "editor/TextNotice.h"
#include "editor/TextReading.h"
#include "editor/TextTexts.h"

#include "document/ImageDraw.h"
#include "objects/ImageSelection.h"
#include "text/TextRecognition.h"

#include <QtWidgets/QMenu>

// Each menu item runs its command inside Guarded, the same wrapper the window uses for its signal
// handlers.
void TfrmImageEditor::AddTextItems(QMenu& Menu)
{
    Menu.addAction(LangText(tx::EditCopyText), this, [this] { Guarded([this] { CopyTextCommand(); }); });
    Menu.addAction(LangText(tx::EditFindSecrets), this, [this] { Guarded([this] { FindSecretsCommand(); }); });
}

namespace {

// Reads with RunWithCancel; missing recognition data is told, naming the
// package. False when cancelled or told.
bool ReadTold(QWidget* Parent, const std::function<void(const std::atomic_bool&)>& Work,
              const std::function<void(const QString&)>& Inform)
{
    // Only ETextDataMissing is caught here. The result of RunWithCancel, including its own cancel
    // result, is returned unchanged, and any other exception goes on to the caller.
    try {
        return RunWithCancel(Parent, LangText(tx::ReadingText), Work);
    } catch (const ka::ETextDataMissing& e) {
        Inform(LangText(tx::TextDataMissing).arg(e.Package()));
        return false;
    }
}

} // namespace

void TfrmImageEditor::CopyTextCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    // Ends any text-panel or in-place edit first, so the read sees the document after that edit
    // has made its step.
    CommitTextEdits();
    // What the picture shows, objects included: the selection's part, or all.
    QRect Region = Doc->Bitmap().BoundsRect();
    // A region selection that is still being dragged out is ignored, and the whole bitmap is read
    // instead.
    if (const TImgSelection* Selection = Doc->RegionSelection(); Selection && !Selection->Creating())
        Region = Selection->RegionHandle().Bounds();
    CopyTextOf(Doc->Bitmap(), Region, this);
}

void TfrmImageEditor::FindSecretsCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    CommitTextEdits();
    std::vector<ka::TTextSource> Sources = ka::TextSources(*Doc);
    std::vector<ka::TReadSource> Read;
    const auto Inform = [this](const QString& Text) { this->Inform(Text); };
    // Read is filled inside the work lambda. When ReadTold returns false, because the read was
    // cancelled or the data was missing, no dialog opens.
    if (!ReadTold(this, [&](const std::atomic_bool& Cancelled) {
            Read = ka::ReadTextSources(std::move(Sources), ProgramTextLanguage(), &Cancelled);
        }, Inform))
        return;
    TfrmFindSecrets Dialog(std::move(Read), SecretWords(), *View(), this);
    const bool Ok = Dialog.exec() == QDialog::Accepted;
    // The words are stored whether the dialog was accepted or cancelled.
    StoreSecretWords(Dialog.Words());
    // The dialog is modal: the picture is still the one read.
    if (Ok && Document() == Doc && ka::RedactSecrets(*Doc, Dialog.Ticked(), {Dialog.Style(), ForeColor(), ka::MinRedactBlock}))
        AfterEdit();
}

void TfrmImageEditor::DeliverCapturedText(const QImage& Capture)
{
    const TBitmap32 Picture = TBitmap32::FromImage(Capture);
    // While the window is hidden, the reading progress is shown with no parent widget.
    CopyTextOf(Picture, Picture.BoundsRect(), isVisible() ? this : nullptr);
}

void TfrmImageEditor::CopyTextOf(TBitmap32 Picture, const QRect& Region, QWidget* Over)
{
    ka::TReadText Read;
    const auto Inform = [this](const QString& Text) { this->Inform(Text); };
    if (!ReadTold(Over, [&](const std::atomic_bool& Cancelled) {
            Read = ka::RecognizeText(Picture, Region, ProgramTextLanguage(), &Cancelled);
        }, Inform))
        return;
    // An empty result is told to the user, and nothing is shown as copied.
    if (const QString Text = Read.Text(); Text.isEmpty())
        this->Inform(LangText(tx::NoTextFound));
    else
        ShowCopiedText(Text);
}
