#pragma once
// The stop editor of the gradient dialogs: the gradient strip over a
// checkerboard, a square for each stop in the band below it, and the
// selected stop's colour, opacity and position. A press in the band adds a
// stop, a drag moves one (past its neighbours too), a press on the strip
// takes the colour under the mouse.

#include "dialogs/GradientStopList.h"

#include <QtWidgets/QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

// A preset's thumbnail: the gradient in a 33 x 33 square with a black
// frame, a second one inside for the current preset.
QIcon GradientIcon(const TGradientStopList& List, unsigned ForeColor, unsigned BackColor, bool Current);

// The grid of preset thumbnails the gradient dialogs show.
QListWidget* CreatePresetGrid(QWidget* Parent, int Height);

class TGradientStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int StripHeight = 24, BandHeight = 15, Edge = 4;

    explicit TGradientStrip(QWidget* Parent = nullptr);
    // The strip's width in pixels (W): position p is at Edge + round(W x p).
    int StripWidth() const { return width() - 2 * Edge - 1; }

    TGradientStopList List;
    int Selected = 0;
    // Colours of the words "ForeColor" and "BackColor" (0xAARRGGBB).
    unsigned ForeColor = 0xFF000000, BackColor = 0xFFFFFFFF;

Q_SIGNALS:
    void SelectionChanged();
    // Moving: the stops changed and more changes follow (a drag).
    void StopsChanged(bool Moving);
    void ColorPicked(const QString& TableColor);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    int StopX(int Index) const;
    double PositionAt(int X) const;
    QImage StripImage() const;
    bool FMoving = false;
    int FGrab = 0; // pointer x minus the dragged stop's x
};

class TGradientStopEditor : public QWidget {
    Q_OBJECT
public:
    explicit TGradientStopEditor(QWidget* Parent = nullptr);
    void SetStops(const TGradientStopList& List);
    // After the stops were changed from outside: shown again, and Changed.
    void Refresh();
    const TGradientStopList& Stops() const { return FStrip->List; }
    TGradientStrip* Strip() const { return FStrip; }

    QPushButton* btnColor = nullptr;
    QSlider* sliderPointOpacity = nullptr;
    QPushButton* btnDeletePoint = nullptr;

Q_SIGNALS:
    void Changed(bool Moving);

private:
    void ShowSelected();
    TGradientStrip* FStrip = nullptr;
    QLabel* lblOpacity = nullptr;
    QLabel* lblPointPosition = nullptr;
    bool FPending = false;
};
