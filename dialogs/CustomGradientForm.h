#pragma once
// The custom gradient dialog: an object's fill gradient with its kind
// (linear at an angle, radial, elliptic, along the edge, hatch, texture),
// its stops and a list of stop presets of its own. Each change goes to
// Live at once (drags and opacity moves once they pause).

#include "dialogs/GradientValues.h"
#include "dialogs/LiveChange.h"

#include <QtWidgets/QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;
class TDataTable;
class TGradientStopEditor;

class TfrmCustomGradient : public QDialog {
    Q_OBJECT
public:
    // Target: which fills it offers (arrows and lines have no inside for
    // radial, elliptic or edging fills; letters take linear, elliptic and
    // texture fills). Presets may be null.
    TfrmCustomGradient(const TGradientValues& Initial, TGradientTarget Target, TDataTable* Presets,
                       std::function<void(const TGradientValues&)> Live, QWidget* Parent = nullptr);
    TGradientValues Values() const;
    void accept() override;

    // Decides on a texture file as the file button does after the choice:
    // refused or kept, with the user asked or told.
    bool TakeTexture(const QString& FileName);

    QButtonGroup* FKinds = nullptr;
    TGradientStopEditor* FStops = nullptr;
    QListWidget* FPresetList = nullptr;
    QSpinBox* editAngle = nullptr;
    QLineEdit* editFile = nullptr;
    QLabel* lblTextureMissing = nullptr;

private:
    QWidget* CreateKindGroup(TGradientTarget Target);
    QWidget* CreatePresetGroup();
    void ShowKind();
    void Changed(bool Later = false) { FLive->Changed(Later); }
    void ChooseTexture();
    void FillPresets();
    void PresetPressed(int Index);
    void StoreIntoPreset();

    std::function<void(const TGradientValues&)> FApply;
    TLiveChange* FLive = nullptr;
    TGradientValues FInitial;
    TDataTable* FPresets = nullptr;
    int FPresetIndex = -1;
    int FHatchFore = 0, FHatchBack = 0xFFFFFF;
    QSlider* sliderEdgingWidth = nullptr;
    QSpinBox* editHatchStyle = nullptr;
    QCheckBox* chkGammaCorrection = nullptr;
    std::vector<std::pair<int, std::vector<QWidget*>>> FKindParts; // shown with their kind only
    std::vector<QWidget*> FStopParts; // shown for linear, radial and elliptic
};
