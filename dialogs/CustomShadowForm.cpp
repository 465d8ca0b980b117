#include "dialogs/CustomShadowForm.h"

#include "dialogs/EffectDialogParts.h"
#include "dialogs/EffectTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

// Builds the shadow dialog on the shared custom-effect base: a colour button in row 0, then rows
// for opacity, the angle editor, distance, blur and enlargement, all filled from Initial. The
// colour is kept in FColor as a table colour and shown on the button through its style sheet. The
// other values are read straight from the controls by Values, which ApplyLive passes to the Live
// callback. Mode 0 means enabled and -1 disabled, in both directions.
TfrmCustomShadow::TfrmCustomShadow(const TShadowValues& Initial, std::function<void(const TShadowValues&)> Live,
                                   QWidget* Parent)
    : TfrmCustomEffect(Parent), FApply(std::move(Live)), FColor(Initial.Color)
{
    setWindowTitle(LangText(tx::CustomShadowTitle));
    FLive->Pending = true;
    auto* ColorLabel = new QLabel(LangText(tx::EffectColor), this);
    clShadowColor = new QPushButton(this);
    clShadowColor->setFixedSize(48, 22);
    Grid->addWidget(ColorLabel, 0, 0);
    Grid->addWidget(clShadowColor, 0, 1, Qt::AlignLeft);
    Parts.insert(Parts.end(), {ColorLabel, clShadowColor});
    sliderOpacity = AddSliderRow(Grid, 1, tx::EffectOpacity, 0, 100, true, Parts);

    auto* AngleLabel = new QLabel(LangText(tx::EffectAngle), this);
    // TAngleEdit clamps the starting angle to 0..360, and the spin box and dial it holds are
    // exposed as editAngle and imgAngle.
    auto* AngleBox = new TAngleEdit(Initial.Angle, this);
    editAngle = AngleBox->Edit;
    imgAngle = AngleBox->Dial;
    Grid->addWidget(AngleLabel, 2, 0);
    // The angle editor spans the slider and value columns, since it has no separate value label.
    Grid->addWidget(AngleBox, 2, 1, 1, 2);
    Parts.insert(Parts.end(), {AngleLabel, AngleBox});

    sliderDistance = AddSliderRow(Grid, 3, tx::EffectDistance, 0, 50, false, Parts);
    sliderBlurSize = AddSliderRow(Grid, 4, tx::EffectBlur, 0, 30, false, Parts);
    sliderZoom = AddSliderRow(Grid, 5, tx::EffectEnlarge, 0, 50, true, Parts);

    sliderOpacity->setValue(OpacityToPercent(Initial.Opacity));
    sliderDistance->setValue(Initial.Distance);
    sliderBlurSize->setValue(Initial.BlurSize);
    sliderZoom->setValue(Initial.ZoomPercent);
    clShadowColor->setStyleSheet(TableColorStyle(FColor));
    FinishLayout(Initial.Mode >= 0);
    FLive->Pending = false;

    for (QSlider* S : {sliderOpacity, sliderDistance, sliderBlurSize, sliderZoom})
        GoLiveOnRelease(S);
    // Angle edits arrive through TAngleEdit::Changed, which fires when the number changes,
    // including when the dial is pressed or dragged.
    connect(AngleBox, &TAngleEdit::Changed, this, [this] { Changed(true); });
    connect(clShadowColor, &QPushButton::clicked, this, [this] {
        const std::optional<int> Chosen = ChooseTableColor(this, FColor);
        // A cancelled colour dialog leaves FColor and the button as they were and reports no
        // change.
        if (!Chosen)
            return;
        FColor = *Chosen;
        clShadowColor->setStyleSheet(TableColorStyle(FColor));
        Changed();
    });
}

TShadowValues TfrmCustomShadow::Values() const
{
    return {chkEnable->isChecked() ? 0 : -1, FColor, PercentToOpacity(sliderOpacity->value()), editAngle->value(),
            sliderDistance->value(), sliderBlurSize->value(), sliderZoom->value()};
}

void TfrmCustomShadow::ApplyLive()
{
    if (FApply)
        FApply(Values());
}
