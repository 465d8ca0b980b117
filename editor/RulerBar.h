#pragma once
// The rulers along the top and the left of the picture view, and the
// read-out of the measuring ruler that floats over the view's bottom.

#include <QtWidgets/QFrame>
#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class TPictureView;

class TRulerBar : public QWidget {
    Q_OBJECT
public:
    // Horizontal: the top ruler, which also holds the corner where the two
    // meet; else the left one.
    TRulerBar(Qt::Orientation Orientation, TPictureView* View, QWidget* Parent = nullptr);
    // The mouse's view position along the ruler, or -1 outside the view.
    void SetMouseMark(int ViewPos);
    // The unit the ruler's menu shows as chosen. Ticks count picture pixels.
    void SetUnit(int Unit) { FUnit = Unit; }

Q_SIGNALS:
    // The ruler's menu: the unit was chosen (0 pixels, 1 inches, 2 millimetres).
    void UnitChosen(int Unit);
    // A guide dragged out of the ruler was let go at Global (screen
    // coordinates): lines along the ruler, horizontal from the top one.
    void GuideDropped(QPoint Global);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    Qt::Orientation FOrientation;
    TPictureView* FView;
    int FMark = -1;
    int FUnit = 0;
    bool FDraggingGuide = false;
};

class TRulerReadout : public QFrame {
    Q_OBJECT
public:
    // Floats over View, centred, just above its bottom edge.
    explicit TRulerReadout(QWidget* View);
    void ShowValues(const QStringList& Texts);

Q_SIGNALS:
    void ClearClicked();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Place();
    QLabel* FLabels[6] = {};
};
