#pragma once
// The panel of the effect brushes: brush size, the tool's value (block
// size, radius, passes, strength or saturation), brush or eraser, and for
// colourize and the highlighter a colour with preset swatches (and the
// highlighter's pen style). Shown while a magic tool is active; each tool
// keeps its own size and value while the editor runs.

#include "common/Color32.h"
#include "raster/EffectMode.h"

#include <QtWidgets/QWidget>

#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

class TEffectBrushPanel : public QWidget {
    Q_OBJECT
public:
    explicit TEffectBrushPanel(QWidget* Parent = nullptr);

    // Sets the controls for Mode and shows the panel.
    void ShowFor(TEffectMode Mode);
    int BrushSize() const;
    int Value() const;
    bool Erase() const;
    TColor32 Color() const { return FColor; }
    int Style() const;

Q_SIGNALS:
    // Size, eraser, colour or style: the brush changed, not the effect.
    void BrushChanged();
    // The effect's value was chosen (on release of its slider).
    void ValueChanged(int Value);
    // Colourize's colour was chosen: its layer is computed anew.
    void ColorChosen();

private:
    void SetColor(TColor32 Color);
    void UpdateLabels();

    TEffectMode FMode = TEffectMode::emNone;
    TColor32 FColor = 0xFFFFE600u;
    std::map<TEffectMode, std::pair<int, int>> FRemembered; // size, value
    QLabel* FSizeLabel = nullptr;
    QSlider* FSize = nullptr;
    QLabel* FValueLabel = nullptr;
    QSlider* FValue = nullptr;
    QCheckBox* FErase = nullptr;
    QWidget* FColorRow = nullptr;
    QToolButton* FColorButton = nullptr;
    QComboBox* FStyle = nullptr;
};
