#pragma once
// The custom shadow dialog: colour, opacity, angle, distance, blur and
// enlargement of an object's drop shadow. Each change goes to Live at once.

#include "dialogs/CustomEffectForm.h"
#include "dialogs/EffectValues.h"

class QPushButton;
class QSlider;
class QSpinBox;
class TAngleDial;

class TfrmCustomShadow : public TfrmCustomEffect {
    Q_OBJECT
public:
    TfrmCustomShadow(const TShadowValues& Initial, std::function<void(const TShadowValues&)> Live,
                     QWidget* Parent = nullptr);
    TShadowValues Values() const;

    QPushButton* clShadowColor = nullptr;
    QSlider* sliderOpacity = nullptr;
    QSpinBox* editAngle = nullptr;
    TAngleDial* imgAngle = nullptr;
    QSlider* sliderDistance = nullptr;
    QSlider* sliderBlurSize = nullptr;
    QSlider* sliderZoom = nullptr;

protected:
    void ApplyLive() override;

private:
    std::function<void(const TShadowValues&)> FApply;
    int FColor = 0;
};
