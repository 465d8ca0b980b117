// Text in the main window: the text panel's changes and typing into a text
// box or callout in place. An edit of the text makes its step of the
// history when it is finished, not at every key.

#include "editor/ImageEditorForm.h"

#include "editor/InPlaceText.h"
#include "editor/PictureView.h"
#include "editor/TextPanel.h"

#include "document/ImageDraw.h"
#include "objects/ImageText.h"

void TfrmImageEditor::ConnectTextEditing()
{
    FInPlace = new TInPlaceText(FView);
    connect(FInPlace, &TInPlaceText::TextEdited, this,
            [this](const QString& Text) { Guarded([&] { InPlaceTextEdited(Text); }); });
    connect(FTextPanel, &TTextPanel::PropertyChanged, this, [this](const QString& Name, int Value) {
        Guarded([&] { TextPanelChanged(Name, QString::number(Value), true); });
    });
    connect(FTextPanel, &TTextPanel::TextPropertyChanged, this, [this](const QString& Name, const QString& Value) {
        // The text makes its step when its edit is finished.
        Guarded([&] { TextPanelChanged(Name, Value, Name != u"Text"); });
    });
    connect(FTextPanel, &TTextPanel::TextCommitted, this, [this] {
        Guarded([&] {
            if (TImageDraw* Doc = Document())
                Doc->SaveUndo();
        });
    });
}

void TfrmImageEditor::BeginInPlaceText(int ShapeId, QPointF PicturePoint)
{
    TImageDraw* Doc = Document();
    CommitTextEdits();
    // The text sent from here goes to this object alone.
    Doc->ClickShape(TSelectMode::selOne, ShapeId);
    Doc->Draw();
    FView->setFocus();
    FInPlace->Begin(*Doc, ShapeId, PicturePoint);
}

void TfrmImageEditor::EndInPlaceText()
{
    if (!FInPlace->Active())
        return;
    const bool Changed = FInPlace->End();
    if (TImageDraw* Doc = Document(); Doc && Changed)
        Doc->SaveUndo();
    UpdateCommandState();
}

void TfrmImageEditor::CommitTextEdits()
{
    FTextPanel->CommitText();
    EndInPlaceText();
}

void TfrmImageEditor::InPlaceTextEdited(const QString& Text)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    Doc->SetPropertyStr(QStringLiteral("Text"), Text, true);
    ShowTextAttributes();
}

void TfrmImageEditor::ShowTextAttributes()
{
    const TImageDraw* Doc = Document();
    const auto* Text = Doc ? dynamic_cast<const TImgText*>(Doc->Shape()) : nullptr;
    if (Text && Text->Selected())
        FTextPanel->ShowAttributes(Text->ShapeType(), Text->StyleId(), Text->Attributes());
}
