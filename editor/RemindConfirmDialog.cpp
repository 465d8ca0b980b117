/*
 * A modal notice with one continue button and a check box; RemindIfWanted reads a boolean cell of
 * the configuration's property row, skips the notice when it is set, and otherwise runs the dialog
 * to its end and writes the box's state back into the same cell. Once the box is ticked, every
 * later call returns at once.
 */
#include "editor/RemindConfirmDialog.h"

#include "editor/FileTexts.h"

#include "settings/Global.h"
#include "objects/RowCells.h"
#include "settings/LangText.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Property cell of the configuration: do not remind again.
constexpr int NotRemindProp = 66;
} // namespace

TfrmRemindConfirm::TfrmRemindConfirm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(u"frmRemindConfirm"_s);
    setWindowTitle(LangText(tx::RemindTitle));
    auto* Column = new QVBoxLayout(this);
    auto* Text = new QLabel(LangText(0, 197), this);
    Text->setWordWrap(true);
    Text->setMinimumWidth(360);
    Column->addWidget(Text);
    chkNotRemind = new QCheckBox(LangText(tx::RemindNotAgain), this);
    Column->addWidget(chkNotRemind);
    auto* Buttons = new QDialogButtonBox(this);
    QPushButton* btnContinue = Buttons->addButton(LangText(tx::RemindContinue), QDialogButtonBox::AcceptRole);
    btnContinue->setDefault(true);
    // Only the accept role is connected: the continue button accepts, and closing the window
    // rejects.
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    Column->addWidget(Buttons);
}

bool TfrmRemindConfirm::NotAgain() const
{
    return chkNotRemind->isChecked();
}

void TfrmRemindConfirm::RemindIfWanted(QWidget* Parent)
{
    if (ka::ReadBoolCell(*ConfigDT->PropertyRow(), NotRemindProp, false))
        return;
    TfrmRemindConfirm Notice(Parent);
    Notice.exec();
    // The box's state is stored whether the dialog was accepted or closed, since exec's result is
    // not looked at.
    ConfigDT->Props(NotRemindProp).SetAsBool(Notice.NotAgain());
}
