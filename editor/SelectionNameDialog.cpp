/*
 * Builds a modal name picker: a caption, a combo box filled with the saved names, and OK and
 * Cancel buttons. ChooseSelectionName runs it and returns the trimmed combo text. OK stays
 * disabled while that text is blank.
 */
#include "editor/SelectionNameDialog.h"

#include "editor/DialogParts.h"
#include "editor/EditorTexts.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmSelectionName::TfrmSelectionName(const QStringList& Names, bool Editable, QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(LangText(Editable ? tx::SaveSelectionCaption : tx::LoadSelectionCaption));
    auto* Column = new QVBoxLayout(this);
    Column->addWidget(new QLabel(LangText(tx::EditSelectionName), this));
    cbName = new QComboBox(this);
    cbName->setEditable(Editable);
    cbName->addItems(Names);
    cbName->setMinimumWidth(240);
    // The editable box is cleared so saving starts from a blank, new name. The read-only box keeps
    // the first saved name as its current entry.
    if (Editable)
        cbName->setCurrentText(QString());
    Column->addWidget(cbName);
    auto* Row = new QHBoxLayout;
    QPushButton* Cancel = nullptr;
    ka::AddOkCancel(*this, *Row, FOk, Cancel);
    Column->addLayout(Row);
    // OK needs a name.
    const auto Follow = [this] { FOk->setEnabled(!Name().isEmpty()); };
    connect(cbName, &QComboBox::currentTextChanged, this, Follow);
    // Run once by hand so OK starts in the right state, for example disabled while the editable
    // box is still empty.
    Follow();
}

QString TfrmSelectionName::Name() const
{
    return cbName->currentText().trimmed();
}

std::optional<QString> ChooseSelectionName(QWidget& Parent, const QStringList& Names, bool Editable)
{
    TfrmSelectionName Dialog(Names, Editable, &Parent);
    // The name is checked again after OK, so an accepted dialog with a blank name still yields
    // none.
    if (Dialog.exec() != QDialog::Accepted || Dialog.Name().isEmpty())
        return std::nullopt;
    return Dialog.Name();
}
