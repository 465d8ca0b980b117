// Redaction from the picture's menu, and the question after a crop whether
// the original image may keep what was cut away.

#include "editor/ImageEditorForm.h"

#include "editor/EditorTexts.h"

#include "document/ImageDraw.h"

#include <QtWidgets/QMenu>

void TfrmImageEditor::AddRedactItems(QMenu& Menu)
{
    QMenu* Redact = Menu.addMenu(LangText(tx::EditRedact));
    const auto Item = [this, Redact](TTextId Text, ka::TRedactStyle Style) {
        Redact->addAction(LangText(Text), this, [this, Style] { Guarded([this, Style] { RedactCommand(Style); }); });
    };
    Item(tx::RedactSolid, ka::TRedactStyle::Solid);
    Item(tx::RedactMosaic, ka::TRedactStyle::Mosaic);
}

void TfrmImageEditor::RedactCommand(ka::TRedactStyle Style)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    CommitTextEdits();
    const TPixelRegion Area = Doc->RedactArea();
    if (!Doc->Redact(Area, {Style, ForeColor(), ka::MinRedactBlock})) {
        Inform(LangText(tx::RedactNothingToCover));
        return;
    }
    AfterEdit();
}

void TfrmImageEditor::AskToDropCutAway()
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->OriginalHoldsCutAway() || Doc->CutAwayQuestionAsked())
        return;
    Doc->SetCutAwayQuestionAsked();
    if (Ask(LangText(tx::RedactCutAwayQuestion), TAskButtons::YesNo, TAnswer::No) == TAnswer::Yes)
        Doc->DropCutAwayOriginal();
}
