#pragma once
// The free-shape panel: the control mode of the selected free shape
// (transform, node editing, skew) and the node commands. Shown while
// exactly one free shape is selected; the buttons follow its state.

#include <QtWidgets/QWidget>

class QToolButton;
class TImgFreeShape;

class TFreeShapePanel : public QWidget {
    Q_OBJECT
public:
    explicit TFreeShapePanel(QWidget* Parent = nullptr);

    // Enables the buttons for Shape's state; hidden without a shape.
    void ShowState(const TImgFreeShape* Shape);
    // The node-insertion button released, as after a node was inserted.
    void ReleaseAddNode();
    QToolButton* AddNodeButton() const { return FAddNode; }

Q_SIGNALS:
    void ControlModeClicked(int Mode);
    void AddNodeToggled(bool Down);
    void DeleteNodeClicked();
    void CommonTangentClicked(bool Common);
    void HideTangentClicked();
    void CloseShapeClicked();
    void BreakNodeClicked();

private:
    QToolButton* FModes[3] = {};
    QToolButton* FAddNode = nullptr;
    QToolButton* FDeleteNode = nullptr;
    QToolButton* FSmooth = nullptr;
    QToolButton* FCorner = nullptr;
    QToolButton* FHideTangent = nullptr;
    QToolButton* FClose = nullptr;
    QToolButton* FBreak = nullptr;
};
