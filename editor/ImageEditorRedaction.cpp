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
    FRedactStyle = Style;
    CommitTextEdits();
    const ka::TRedactParams Params{Style, ForeColor(), ka::MinRedactBlock};
    // A sticker shows its own picture: covering only what lies under it
    // would leave the secret on view and in the files.
    const bool Sticker = Doc->RedactSelectedSticker(Params);
    if (!Doc->Redact(Doc->RedactArea(), Params) && !Sticker) {
        Inform(LangText(tx::RedactNothingToCover));
        return;
    }
    AfterEdit();
}

void TfrmImageEditor::RedactDraggedRectangle()
{
    TImageDraw* Doc = Document();
    if (!Doc || !FRedacting || FShapeType != TShapeType::shSelection || !Doc->SelectionExists() ||
        Doc->ShapeCreating())
        return;
    // The step that follows holds the covered pixels and no selection.
    Doc->Redact(Doc->RedactArea(), {FRedactStyle, ForeColor(), ka::MinRedactBlock});
    Doc->DeleteSelectionCropShape(true);
    Doc->SetModified(true);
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
