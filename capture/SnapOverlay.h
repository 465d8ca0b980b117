#pragma once
// The full-screen overlay over a frozen picture of the screen on which the
// user chooses what to capture: a rectangle (two clicks, or press, drag and
// release), a polygon (a click per corner, a double click to end), a
// rectangle of a fixed size, the window under the pointer, or a colour.
// An information panel beside the pointer magnifies the pixels around it.
//
// The frozen picture is in the screen's device pixels; the overlay covers
// every monitor at its own geometry and maps its coordinates onto those
// pixels, so a capture holds the screen's real pixels on scaled screens too.
// Enter clicks where the pointer stands, Esc or the right button cancels,
// the arrow keys move the pointer by one pixel.

#include "capture/SnapMode.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPolygon>
#include <QtWidgets/QWidget>

#include <optional>

class QEventLoop;

class TSnapOverlay : public QWidget {
    Q_OBJECT
public:
    TSnapOverlay(QImage Frozen, TSnapMode Mode, QSize FixedSize, TSnapTexts Texts);
    ~TSnapOverlay() override;

    // Shows the overlay and waits until the user ends it: the capture, or
    // nullopt when cancelled. A colour pick ends without a picture.
    std::optional<QImage> Run();

    // The keys of the overlay; true when Key was one of them.
    bool KeyListen(int Key);
    // The left-button action at Point (device pixels of the frozen screen).
    void DoMouseDownLeftButton(QPoint Point);
    QPoint CurPoint() const { return FCurPoint; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    QPoint ToScreen(QPointF Local) const;
    void MoveTo(QPoint Point);
    void NavigateCursor(int Key);
    void FinishPolygon();
    void End(std::optional<QImage> Result);
    void UpdateWindowRect();
    void PaintInfoPanel(class QPainter& Painter) const;

    QImage FBitScreen;
    TSnapMode FSnapMode;
    QSize FSnapSize;
    TSnapTexts FTexts;
    double FScale = 1; // device pixels per overlay pixel
    QPoint FCurPoint, FStartPoint;
    QRect FCurRect;
    QPolygon FPoints;
    bool FStarted = false;
    bool FDisplayWindow = false;
    QTimer FWindowTimer;
    std::optional<QImage> FResult;
    bool FEnded = false;
    QEventLoop* FLoop = nullptr;
};
