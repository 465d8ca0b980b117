#include "dialogs/CustomShadowForm.h"

#include "dialogs/EffectDialogParts.h"
#include "dialogs/EffectTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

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
    auto* AngleBox = new QWidget(this);
    auto* AngleRow = new QHBoxLayout(AngleBox);
    AngleRow->setContentsMargins(0, 0, 0, 0);
    editAngle = new QSpinBox(AngleBox);
    editAngle->setRange(0, 360);
    editAngle->setSuffix(QStringLiteral("°"));
    imgAngle = new TAngleDial(AngleBox);
    AngleRow->addWidget(editAngle);
    AngleRow->addWidget(imgAngle);
    AngleRow->addStretch();
    Grid->addWidget(AngleLabel, 2, 0);
    Grid->addWidget(AngleBox, 2, 1, 1, 2);
    Parts.insert(Parts.end(), {AngleLabel, AngleBox});

    sliderDistance = AddSliderRow(Grid, 3, tx::EffectDistance, 0, 50, false, Parts);
    sliderBlurSize = AddSliderRow(Grid, 4, tx::EffectBlur, 0, 30, false, Parts);
    sliderZoom = AddSliderRow(Grid, 5, tx::EffectEnlarge, 0, 50, true, Parts);

    sliderOpacity->setValue(OpacityToPercent(Initial.Opacity));
    editAngle->setValue(Initial.Angle);
    imgAngle->SetAngle(Initial.Angle);
    sliderDistance->setValue(Initial.Distance);
    sliderBlurSize->setValue(Initial.BlurSize);
    sliderZoom->setValue(Initial.ZoomPercent);
    clShadowColor->setStyleSheet(TableColorStyle(FColor));
    FinishLayout(Initial.Mode >= 0);
    FLive->Pending = false;

    for (QSlider* S : {sliderOpacity, sliderDistance, sliderBlurSize, sliderZoom}) {
        connect(S, &QSlider::sliderReleased, this, [this] { Changed(); });
        // Keys and clicks on the groove move it without a drag.
        connect(S, &QSlider::valueChanged, this, [this, S] {
            if (!S->isSliderDown())
                Changed();
        });
    }
    connect(editAngle, &QSpinBox::valueChanged, this, [this](int Angle) {
        imgAngle->SetAngle(Angle);
        Changed(true);
    });
    connect(imgAngle, &TAngleDial::AngleChosen, editAngle, &QSpinBox::setValue);
    connect(clShadowColor, &QPushButton::clicked, this, [this] {
        const std::optional<int> Chosen = ChooseTableColor(this, FColor);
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
