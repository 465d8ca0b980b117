/*
 * Builds the canvas dialog. Relative mode offers four signed side spin boxes; absolute mode offers
 * a TSizeFields block. chkRelative keeps exactly one of the two blocks visible. Choice() gathers
 * the values of both modes whatever is checked, while NewSize() uses only the checked mode's
 * values and computes the relative result through ka::CanvasExtension. accept() checks that size
 * with ka::CheckPictureSize before closing, then writes the size fields' unit back to the ConfigDT
 * cell the constructor read it from.
 */
#include "editor/ImageCanvasDialog.h"

#include "editor/DialogParts.h"
#include "editor/GeometryTexts.h"
#include "editor/SizeFields.h"

#include "settings/Global.h"
#include "dialogs/KaDialogs.h"
#include "objects/RowCells.h"
#include "raster/GeometryTransforms.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>


namespace {

// ConfigDT row 1: the unit of this dialog.
constexpr int UnitCell = 5;
// Bounds each side's spin box to -30000..30000 pixels.
constexpr int MaxSide = 30000;

// One side's change in pixels: grows, or with a negative value cuts.
QSpinBox* SideEdit(QWidget* Parent)
{
    auto* Edit = new QSpinBox(Parent);
    Edit->setRange(-MaxSide, MaxSide);
    return Edit;
}

} // namespace

TfrmImageCanvas::TfrmImageCanvas(QSize Current, int CanvasColor, bool Transparent, QWidget* Parent)
    : QDialog(Parent), FCurrent(Current), FColor(CanvasColor & 0xFFFFFF)
{
    // OnMessage is a public member, so it can be replaced after construction; accept() reports a
    // refused size only through it.
    OnMessage = [](const QString& Text) { ka::ShowInfo(Text); };
    setWindowTitle(LangText(tx::CanvasTitle));
    auto* Layout = new QVBoxLayout(this);

    auto* SizeBox = new QGroupBox(LangText(tx::CanvasTitle), this);
    auto* SizeColumn = new QVBoxLayout(SizeBox);
    chkRelative = new QCheckBox(LangText(tx::CanvasRelative), SizeBox);
    // The dialog starts in relative mode, which is why Fields is hidden below. The toggled handler
    // keeps the two blocks opposite from then on.
    chkRelative->setChecked(true);
    SizeColumn->addWidget(chkRelative);
    FSides = new QWidget(SizeBox);
    auto* SideForm = new QFormLayout(FSides);
    SideForm->setContentsMargins(0, 0, 0, 0);
    editTop = SideEdit(FSides);
    editBottom = SideEdit(FSides);
    editLeft = SideEdit(FSides);
    editRight = SideEdit(FSides);
    SideForm->addRow(LangText(tx::SideTop), editTop);
    SideForm->addRow(LangText(tx::SideBottom), editBottom);
    SideForm->addRow(LangText(tx::SideLeft), editLeft);
    SideForm->addRow(LangText(tx::SideRight), editRight);
    SizeColumn->addWidget(FSides);
    // The stored unit is read as a choice between 0 and 2, with 0 as the default, and then
    // converted to TNewPictureUnit.
    Fields = new TSizeFields(Current, TNewPictureUnit(ka::ReadChoiceCell(*ConfigDT->Items(1), UnitCell, 0, 0, 2)),
                             SizeBox);
    Fields->setVisible(false);
    SizeColumn->addWidget(Fields);
    Layout->addWidget(SizeBox);

    auto* ColorBox = new QGroupBox(LangText(tx::CanvasColour), this);
    auto* ColorRow = new QHBoxLayout(ColorBox);
    btnColor = new QPushButton(ColorBox);
    btnColor->setFixedSize(48, 24);
    chkTransparent = new QCheckBox(LangText(1, 137), ColorBox);
    // ShowColor reads this box, so the box must exist before the call below.
    chkTransparent->setChecked(Transparent);
    ColorRow->addWidget(btnColor);
    ColorRow->addWidget(chkTransparent);
    ColorRow->addStretch();
    Layout->addWidget(ColorBox);
    ShowColor();

    auto* Buttons = new QHBoxLayout;
    ka::AddOkCancel(*this, *Buttons, btnOk, btnCancel);
    Layout->addLayout(Buttons);

    connect(chkRelative, &QCheckBox::toggled, this, [this](bool Checked) {
        FSides->setVisible(Checked);
        Fields->setVisible(!Checked);
    });
    connect(chkTransparent, &QCheckBox::toggled, this, &TfrmImageCanvas::ShowColor);
    connect(btnColor, &QPushButton::clicked, this, [this] {
        // Cancelling the colour chooser leaves both the colour and the transparency box as they
        // were.
        const std::optional<int> Chosen = ka::ChooseTableColor(this, FColor);
        if (!Chosen)
            return;
        FColor = *Chosen;
        // A chosen colour is meant to be seen.
        chkTransparent->setChecked(false);
        ShowColor();
    });
}

void TfrmImageCanvas::ShowColor()
{
    // The colour's marker is hidden while the canvas is transparent.
    btnColor->setStyleSheet(chkTransparent->isChecked() ? QString() : ka::TableColorStyle(FColor));
}

// The sides and the size are both filled whatever the mode; Relative tells the caller which of
// them counts.
TCanvasChoice TfrmImageCanvas::Choice() const
{
    TCanvasChoice Result;
    Result.Relative = chkRelative->isChecked();
    Result.Left = editLeft->value();
    Result.Right = editRight->value();
    Result.Top = editTop->value();
    Result.Bottom = editBottom->value();
    Result.Size = Fields->Pixels();
    Result.CanvasColor = FColor;
    Result.Transparent = chkTransparent->isChecked();
    return Result;
}

QSize TfrmImageCanvas::NewSize() const
{
    if (!chkRelative->isChecked())
        return Fields->Pixels();
    const ka::TCanvasExtension New = ka::CanvasExtension(FCurrent, editLeft->value(), editRight->value(),
                                                         editTop->value(), editBottom->value());
    // The extension's width and height are narrowed to int for QSize.
    return QSize(int(New.Width), int(New.Height));
}

void TfrmImageCanvas::accept()
{
    const QSize Size = NewSize();
    // Any refusal other than grNone keeps the dialog open with its values intact.
    if (ka::CheckPictureSize(Size.width(), Size.height()) != ka::TGeometryRefusal::grNone) {
        OnMessage(LangText(tx::PictureTooLarge));
        return;
    }
    // The unit is saved only on OK, and it is saved even when relative mode was used.
    ConfigDT->Items(1)->Items(UnitCell).SetValue(int(Fields->Unit()));
    QDialog::accept();
}
