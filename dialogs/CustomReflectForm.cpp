/*
 * Builds the reflection dialog on the shared custom-effect base. It creates four slider rows
 * (opacity, distance, blur, height), fills them from Initial, and turns the controls back into a
 * TReflectValues for the Live callback. The enable box round-trips through Mode: a Mode of 0 or
 * more starts it checked, and Values reports 0 when checked and -1 when not.
 */
#include "dialogs/CustomReflectForm.h"

#include "dialogs/EffectDialogParts.h"
#include "dialogs/EffectTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QSlider>

TfrmCustomReflect::TfrmCustomReflect(const TReflectValues& Initial, std::function<void(const TReflectValues&)> Live,
                                     QWidget* Parent)
    : TfrmCustomEffect(Parent), FApply(std::move(Live))
{
    setWindowTitle(LangText(tx::CustomReflectTitle));
    FLive->Pending = true;
    sliderOpacity = AddSliderRow(Grid, 0, tx::EffectOpacity, 0, 100, true, Parts);
    sliderDistance = AddSliderRow(Grid, 1, tx::EffectDistance, -100, 100, false, Parts);
    sliderBlurSize = AddSliderRow(Grid, 2, tx::EffectBlur, 0, 30, false, Parts);
    sliderHeight = AddSliderRow(Grid, 3, tx::EffectHeight, 0, 100, true, Parts);
    // QSlider clamps to its range, so an Initial distance of 150 shows as 100.
    sliderOpacity->setValue(OpacityToPercent(Initial.Opacity));
    sliderDistance->setValue(Initial.Distance);
    sliderBlurSize->setValue(Initial.BlurSize);
    sliderHeight->setValue(Initial.HeightPercent);
    FinishLayout(Initial.Mode >= 0);
    FLive->Pending = false;
    for (QSlider* S : {sliderOpacity, sliderDistance, sliderBlurSize, sliderHeight})
        GoLiveOnRelease(S);
}

TReflectValues TfrmCustomReflect::Values() const
{
    return {chkEnable->isChecked() ? 0 : -1, PercentToOpacity(sliderOpacity->value()), sliderDistance->value(),
            sliderBlurSize->value(), sliderHeight->value()};
}

void TfrmCustomReflect::ApplyLive()
{
    // Without a Live callback, changes are only collected by Values.
    if (FApply)
        FApply(Values());
}
