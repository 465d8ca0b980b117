#pragma once
// A captured picture pinned to the screen: a frameless window that stays on
// top of the others, so the picture can be kept in view beside the work it
// is for. It is dragged with the mouse, zoomed with the wheel, made
// see-through with Ctrl+wheel or its menu, and from its menu (or keys)
// copied (Ctrl+C), saved (Ctrl+S), sent to the editor (double click) or
// closed (Esc).

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>

class TPinWindow : public QWidget {
    Q_OBJECT
public:
    struct THost {
        std::function<void(const QImage& Picture)> Edit;
        std::function<void(const QString& Text)> Inform;
    };
    // Shown with its top-left corner at At (global coordinates). A pinned
    // picture is a window of its own: as a child it would go with the
    // editor's window when that is minimised or hidden.
    TPinWindow(QImage Picture, QPoint At, THost Host, QWidget* Parent);

    double Zoom() const { return FZoom; }
    void SetZoom(double Zoom, QPointF Anchor);
    void SetSeeThrough(double Opacity);
    void CopyPicture() const;
    void SavePicture();
    void EditPicture();
    // The window's context menu, built when it is asked for.
    void ShowMenu(QPoint Global);

Q_SIGNALS:
    // The user closed the window; its owner may let it go.
    void Closed();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    QImage FPicture;
    THost FHost;
    double FZoom = 1;
    bool FDragging = false;
    QPoint FDragOffset;
};
