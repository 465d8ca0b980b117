#pragma once
// The full-screen overlay over a frozen picture of the screen on which the
// user chooses what to capture: a rectangle (two clicks; or press, drag and
// release, after which the rectangle can be moved and resized by its inside,
// edges and corners until Enter or a double click takes it), a polygon (a
// click per corner, a double click to end), a rectangle of a fixed size,
// the window under the pointer, or a colour.
// An information panel beside the pointer magnifies the pixels around it.
//
// The frozen picture is in the screen's device pixels; the overlay covers
// every monitor at its own geometry and maps its coordinates onto those
// pixels, so a capture holds the screen's real pixels on scaled screens too.
// Enter clicks where the pointer stands, Esc or the right button cancels,
// the arrow keys move the pointer by one pixel.

#include "capture/CaptureGeometry.h"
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
    std::optional<TSnapResult> Run();

    // The keys of the overlay; true when Key was one of them.
    bool KeyListen(int Key);
    // The left-button action at Point (device pixels of the frozen screen).
    void DoMouseDownLeftButton(QPoint Point);
    QPoint CurPoint() const { return FCurPoint; }
    // A dragged rectangle waiting to be adjusted or taken.
    bool Adjusting() const { return FAdjusting; }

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
    void Finish(const QRect& Area);
    void End(std::optional<TSnapResult> Result);
    bool AdjustPress(QPoint Point);
    void ShowGripCursor(QPoint Point);
    void PaintAdjusting(class QPainter& Painter) const;
    void PaintHint(class QPainter& Painter, QPoint At, const QString& Text, int Room) const;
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
    bool FPressed = false;   // the left button is down on the overlay
    bool FAdjusting = false; // a dragged rectangle can be moved and resized
    TRectGrip FGrip = TRectGrip::rgNone; // what the pressed button holds
    QPoint FGripFrom;
    QRect FGripRect;
    bool FDisplayWindow = false;
    QTimer FWindowTimer;
    std::optional<TSnapResult> FResult;
    bool FEnded = false;
    QEventLoop* FLoop = nullptr;
};
