// The feather radius dialog.

#include "editor/FeatherDialog.h"

#include "editor/GeometryTexts.h"
#include "editor/PanelTexts.h"

#include "objects/ImageSelection.h"
#include "settings/LangBinding.h"
#include "settings/LangText.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

TfrmFeatherAmount::TfrmFeatherAmount(int Amount, QWidget* Parent) : QDialog(Parent)
{
    BindText(this, "windowTitle", tx::PanelFeatherCaption);
    auto* Column = new QVBoxLayout(this);
    auto* Line = new QHBoxLayout;
    auto* Caption = new QLabel(this);
    BindText(Caption, "text", tx::PanelFeatherRadius);
    editAmount = new QSpinBox(this);
    // QSpinBox clamps an Amount outside 0..MaxFeather to the nearest bound.
    editAmount->setRange(0, TImgSelection::MaxFeather);
    editAmount->setValue(Amount);
    // Selects the number so typing replaces it.
    editAmount->selectAll();
    // The label's mnemonic moves focus to the spin box.
    Caption->setBuddy(editAmount);
    auto* Unit = new QLabel(this);
    BindText(Unit, "text", tx::UnitPixels);
    Line->addWidget(Caption);
    Line->addWidget(editAmount, 1);
    Line->addWidget(Unit);
    Column->addLayout(Line);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Column->addWidget(Buttons);
    // Wide enough for its caption in the title bar, too.
    setFixedSize(std::max(sizeHint().width(), 300), sizeHint().height());
}

int TfrmFeatherAmount::Amount() const
{
    return editAmount->value();
}

std::optional<int> AskFeatherAmount(QWidget& Parent, int Amount)
{
    TfrmFeatherAmount Dialog(Amount, &Parent);
    // Cancel, closing the window or any other non-accepted result gives no value.
    if (Dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read after exec while the dialog still lives on the stack.
    return Dialog.Amount();
}
