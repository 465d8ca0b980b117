#pragma once
// The options of the painting tools that are not properties of objects:
// the brush and clone stamp's size, flow and tip, and the fill's tolerance.

#include "objects/ShapeType.h"

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <vector>

class QSpinBox;
class QToolButton;
class TThumbPicker;

struct TToolOptions {
    int BrushSize = 20;  // 4..1000
    int BrushFlow = 100; // 1..100
    int BrushTip = 0;    // index of the tip list
    // A picture per brush of the brush table; none: the built-in tips.
    const std::vector<QIcon>* BrushPictures = nullptr;
    int Tolerance = 32;  // 0..255
};

class TToolOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TToolOptionsPanel(QWidget* Parent = nullptr);

    // Shows the options of Tool (hidden for tools without any), reporting nothing.
    void Show(TShapeType Tool, const TToolOptions& Options);
    QSpinBox* BrushSizeBox() const { return FSize; }
    // The brush picture whose click opens the list of brushes.
    QToolButton* BrushTipButton() const { return FTip; }
    TThumbPicker* BrushPicker() const { return FPicker; }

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
    int BrushCount() const;
    void ShowTip();
    void OpenBrushList();

    QToolButton* FTip = nullptr;
    TThumbPicker* FPicker = nullptr;
    int FTipIndex = 0;
    const std::vector<QIcon>* FBrushPictures = nullptr;
    QSpinBox* FTolerance = nullptr;
};
