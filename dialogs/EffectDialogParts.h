#pragma once
// Pieces the custom effect dialogs share: a labelled slider with its value
// shown beside it, and the angle dial.

#include "settings/LangText.h"

#include <QtWidgets/QWidget>

#include <optional>
#include <vector>

class QBoxLayout;
class QDialog;
class QGridLayout;
class QLabel;
class QSlider;
class QSpinBox;

// A slider in Row of Grid: its label, the slider and a label that follows
// its value (with "%" when Percent). Released fires once the user lets go.
QSlider* AddSliderRow(QGridLayout* Grid, int Row, TTextId Label, int Min, int Max, bool Percent,
                      std::vector<QWidget*>& Parts);

// Table colours (0x00BBGGRR) on buttons: the style sheet that shows one,
// and the colour dialog starting at one; none when the user cancelled.
QString TableColorStyle(int TableColor);
std::optional<int> ChooseTableColor(QWidget* Parent, int TableColor);

// A round dial 36 x 36 with a line from its centre in the direction of the
// angle (degrees, 0 to the right, 90 straight below). Pressing or dragging
// on it points it at the mouse.
class TAngleDial : public QWidget {
    Q_OBJECT
public:
    explicit TAngleDial(QWidget* Parent = nullptr);
    int Angle() const { return FAngle; }
    void SetAngle(int Degrees);
Q_SIGNALS:
    void AngleChosen(int Degrees);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    void PointAt(QPointF Pos);
    int FAngle = 0;
};

// The angle in degrees (0 to 360) as a number and as the dial, each
// following the other; Changed when the number changes.
class TAngleEdit : public QWidget {
    Q_OBJECT
public:
    TAngleEdit(int Angle, QWidget* Parent);
    QSpinBox* Edit = nullptr;
    TAngleDial* Dial = nullptr;
Q_SIGNALS:
    void Changed(int Degrees);
};

// OK and Cancel under a dialog's controls, with the texts of the program.
void AddOkCancel(QDialog& Dialog, QBoxLayout& Into);
