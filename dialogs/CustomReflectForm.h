#pragma once
// The custom reflection dialog: opacity, distance, blur and height of an
// object's mirror image. Each change goes to Live at once.

#include "dialogs/CustomEffectForm.h"
#include "dialogs/EffectValues.h"

class QSlider;

class TfrmCustomReflect : public TfrmCustomEffect {
    Q_OBJECT
public:
    TfrmCustomReflect(const TReflectValues& Initial, std::function<void(const TReflectValues&)> Live,
                      QWidget* Parent = nullptr);
    TReflectValues Values() const;

    QSlider* sliderOpacity = nullptr;
    QSlider* sliderDistance = nullptr;
    QSlider* sliderBlurSize = nullptr;
    QSlider* sliderHeight = nullptr;

protected:
    void ApplyLive() override;

private:
    std::function<void(const TReflectValues&)> FApply;
};
