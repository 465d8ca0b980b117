/*
 * Asks for a new picture size in a TSizeFields editor, optionally locked to the current picture's
 * width-to-height ratio. The unit comes from ConfigDT row 1 when the dialog opens and is written
 * back only when OK accepts the size. A refused size shows a message through OnMessage and keeps
 * the dialog open.
 */
#include "editor/ImageSizeDialog.h"

#include "editor/DialogParts.h"
#include "editor/GeometryTexts.h"
#include "editor/SizeFields.h"

#include "settings/Global.h"
#include "dialogs/KaDialogs.h"
#include "objects/RowCells.h"
#include "raster/GeometryTransforms.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// ConfigDT row 1: the unit of this dialog.
constexpr int UnitCell = 6;

} // namespace

TfrmImageSize::TfrmImageSize(QSize Current, QWidget* Parent) : QDialog(Parent), FCurrent(Current)
{
    OnMessage = [](const QString& Text) { ka::ShowInfo(Text); };
    setWindowTitle(LangText(tx::ImageSizeTitle));
    // The stored unit is read as a choice from 0 to 2, with 0 when the cell gives nothing usable.
    const auto Unit = TNewPictureUnit(ka::ReadChoiceCell(*ConfigDT->Items(1), UnitCell, 0, 0, 2));
    auto* Layout = new QVBoxLayout(this);
    Fields = new TSizeFields(Current, Unit, this);
    Layout->addWidget(Fields);
    chkKeep = new QCheckBox(LangText(tx::KeepProportions), this);
    chkKeep->setChecked(true);
    Fields->SetKeptRatio(double(Current.width()) / Current.height());
    Layout->addWidget(chkKeep);
    auto* Buttons = new QHBoxLayout;
    ka::AddOkCancel(*this, *Buttons, btnOk, btnCancel);
    Layout->addLayout(Buttons);
    connect(chkKeep, &QCheckBox::toggled, this, [this](bool Checked) {
        // Clearing the box passes a ratio of 0. Checking it again passes the picture's own ratio,
        // e.g. 1.5 for 300 x 200, and resets the fields to that size in pixels.
        Fields->SetKeptRatio(Checked ? double(FCurrent.width()) / FCurrent.height() : 0);
        // Kept proportions start again from the picture as it is.
        if (Checked) {
            Fields->SetUnit(TNewPictureUnit::Pixels);
            Fields->SetPixels(FCurrent);
        }
    });
}

QSize TfrmImageSize::PixelSize() const
{
    return Fields->Pixels();
}

void TfrmImageSize::accept()
{
    const QSize Size = PixelSize();
    // Any refusal other than grNone keeps the dialog open and leaves the stored unit unchanged.
    if (ka::CheckPictureSize(Size.width(), Size.height()) != ka::TGeometryRefusal::grNone) {
        OnMessage(LangText(tx::PictureTooLarge));
        return;
    }
    ConfigDT->Items(1)->Items(UnitCell).SetValue(int(Fields->Unit()));
    QDialog::accept();
}
