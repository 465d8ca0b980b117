#pragma once
// The overlay of a document, painted over the view after the picture: the
// object handles or the cursor of the control mode, then in every mode the canvas handles and the
// canvas drag, the guides, the gradient drag and the measuring ruler. All
// positions are view pixels (TImageDraw::ViewPoint).

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

class QPainter;
class TImageDraw;

class TOverlayPainter {
public:
    TOverlayPainter(const TImageDraw& Document, QPainter& ViewPainter, QSize ViewSize);

    void Paint();

private:
    void PaintObjectHandles();
    void PaintProcessCursor();
    void PaintEffectBrush();
    void PaintCanvasHandles();
    void PaintCanvasDrag();
    void PaintSizeLabel(const QString& Text);
    void PaintGuides();
    void PaintGradientDrag();
    void PaintRuler();
    QRect ViewRect() const;

    const TImageDraw& FDoc;
    QPainter& FPainter;
    QSize FViewSize;
};
