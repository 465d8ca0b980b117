#pragma once
// The editor's picture view: shows the current document's composed picture
// (TImageDraw::Bitmap) at the zoom, scrolls it, paints the canvas under it
// (its colour, or a checkerboard where it is transparent) and the
// document's overlay over it, and hands the mouse on to the window's tool
// routing in view pixels.
//
// A paint covers only the exposed part of the view: the picture pixels
// under it are scaled straight into the widget, so a large picture at a
// high zoom never exists scaled.

#include "editor/ViewPlacement.h"

#include <QtCore/QPoint>
#include <QtGui/QRegion>
#include <QtWidgets/QAbstractScrollArea>

class TImageDraw;

// A mouse event on the view, in view (viewport) pixels.
struct TViewMouseEvent {
    QPoint Pos;
    // The button pressed or released; Qt::NoButton for moves.
    Qt::MouseButton Button = Qt::NoButton;
    // The buttons held.
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
};

class TPictureView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TPictureView(QWidget* Parent = nullptr);
    ~TPictureView() override;

    // The document shown, not owned; nullptr shows nothing. The view takes
    // over the document's OnViewChanged and keeps its Scale and offsets in
    // step with the zoom and the scroll bars. Set another document (or
    // nullptr) before this one is destroyed.
    void SetDocument(TImageDraw* Document);
    TImageDraw* Document() const { return FDocument; }

    // --- zoom

    int ZoomPercent() const { return FZoomPercent; }
    // View pixels per picture pixel; the document's Scale is the same.
    float Scale() const { return FZoomPercent / 100.f; }
    // Clamped to the zoom limits; the picture point at the centre of the
    // view stays there.
    void SetZoomPercent(int Percent);
    // The picture point under ViewPos stays under it, as far as scrolling
    // allows.
    void ZoomAt(int Percent, QPoint ViewPos);
    // To the next zoom step up or down, about the view's centre.
    void ZoomIn();
    void ZoomOut();
    // The whole picture as large as the view allows (small pictures are
    // enlarged), and 100 %.
    void FitToWindow();
    void ActualSize();

    // --- scrolling and coordinates

    void ScrollBy(int Dx, int Dy);
    // Scrolls so that the picture pixel lies at the centre of the view.
    void CenterOn(QPoint PicturePoint);
    ka::TViewPlacement Placement() const;
    // The picture pixel under a view point, as the mouse routing counts it.
    QPoint PicturePoint(QPoint ViewPos) const { return Placement().PicturePoint(ViewPos); }

Q_SIGNALS:
    void ZoomChanged(int Percent);
    // The picture moved in the view: scrolled, zoomed or re-centred.
    void OffsetsChanged();
    void MouseDown(const TViewMouseEvent& Event);
    void MouseMove(const TViewMouseEvent& Event);
    void MouseUp(const TViewMouseEvent& Event);
    // The second press of a double click: DoubleClick, then MouseDown as
    // well when the platform gave no press of its own; its release follows
    // as MouseUp.
    void DoubleClick(const TViewMouseEvent& Event);
    void MouseLeave();
    // Every wheel turn but Ctrl+wheel, which zooms about the mouse.
    // AngleDelta is in eighths of a degree (120 for one notch).
    void Wheel(QPoint Pos, QPoint AngleDelta, Qt::KeyboardModifiers Modifiers);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    bool viewportEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    QSize ScaledSize() const;
    void UpdateScrollRanges();
    void UpdateOffsets();
    void RepaintAll();
    // The document recomposed or its overlay changed.
    void DocumentViewChanged();
    QRegion OverlayRegion() const;
    void PaintCanvas(QPainter& Painter, const QRect& Visible, QPoint PictureOrigin) const;
    void PaintPicture(QPainter& Painter, const QRect& Visible, const ka::TViewPlacement& Place) const;

    TImageDraw* FDocument = nullptr;
    int FZoomPercent = 100;
    // The picture size last seen, to notice a new one after a Draw.
    QSize FPictureSize;
    // Where the overlay was painted last: repainted when it changes.
    QRegion FOverlayRegion;
    // Ctrl+wheel turns not yet worth a zoom step.
    int FWheelZoomRemainder = 0;
    // Buttons pressed and not yet released, to tell whether a double click
    // came with its second press or in its place.
    Qt::MouseButtons FPressed;
};
