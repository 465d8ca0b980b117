#pragma once
// The options of the painting tools that are not properties of objects:
// the brush and clone stamp's size, flow and tip, and the fill's tolerance.

#include "objects/ShapeType.h"

#include <QtWidgets/QWidget>

class QComboBox;
class QSpinBox;

struct TToolOptions {
    int BrushSize = 20;  // 4..1000
    int BrushFlow = 100; // 1..100
    int BrushTip = 0;    // index of the tip list
    int Tolerance = 32;  // 0..255
};

class TToolOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TToolOptionsPanel(QWidget* Parent = nullptr);

    // Shows the options of Tool (hidden for tools without any), reporting nothing.
    void Show(TShapeType Tool, const TToolOptions& Options);
    QSpinBox* BrushSizeBox() const { return FSize; }
    QComboBox* BrushTipBox() const { return FTip; }

Q_SIGNALS:
    void BrushSizeChanged(int Size);
    void BrushFlowChanged(int Flow);
    void BrushTipChosen(int Index);
    void ToleranceChanged(int Tolerance);

private:
    bool FPending = false;
    QWidget* FBrushPart = nullptr;
    QWidget* FFillPart = nullptr;
    QSpinBox* FSize = nullptr;
    QSpinBox* FFlow = nullptr;
    QComboBox* FTip = nullptr;
    QSpinBox* FTolerance = nullptr;
};
