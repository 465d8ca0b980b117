/*
 * Builds the frame that subclasses fill: the enable box above a widget holding Grid, then OK and
 * Cancel, and a TLiveChange that calls the subclass's ApplyLive. A subclass adds its controls to
 * Grid and Parts and then calls FinishLayout. That call keeps each part's room when hidden, sets
 * the box and shows or hides the parts. After that, a click on the box shows or hides the parts
 * and reports a change.
 */
#include "dialogs/CustomEffectForm.h"

#include "dialogs/EffectDialogParts.h"
#include "dialogs/EffectTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

TfrmCustomEffect::TfrmCustomEffect(QWidget* Parent) : QDialog(Parent)
{
    auto* Column = new QVBoxLayout(this);
    chkEnable = new QCheckBox(LangText(tx::EffectEnabled), this);
    Column->addWidget(chkEnable);
    auto* Values = new QWidget(this);
    Grid = new QGridLayout(Values);
    Column->addWidget(Values);
    AddOkCancel(*this, *Column);
    FLive = new TLiveChange(this, [this] { ApplyLive(); });
    connect(chkEnable, &QCheckBox::clicked, this, [this] {
        ShowParts();
        Changed();
    });
}

void TfrmCustomEffect::FinishLayout(bool Enabled)
{
    // Hidden values keep their room: the dialog does not jump when the box is clicked.
    for (QWidget* Part : Parts) {
        QSizePolicy Policy = Part->sizePolicy();
        Policy.setRetainSizeWhenHidden(true);
        Part->setSizePolicy(Policy);
    }
    chkEnable->setChecked(Enabled);
    ShowParts();
    // The dialog takes its layout's size hint and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmCustomEffect::ShowParts()
{
    for (QWidget* Part : Parts)
        Part->setVisible(chkEnable->isChecked());
}

void TfrmCustomEffect::GoLiveOnRelease(QSlider* Slider)
{
    connect(Slider, &QSlider::sliderReleased, this, [this] { Changed(); });
    // Moves while the handle is held are skipped; the release reports them once.
    connect(Slider, &QSlider::valueChanged, this, [this, Slider] {
        if (!Slider->isSliderDown())
            Changed();
    });
}
