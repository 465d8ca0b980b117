#pragma once
// The open pictures as a strip of thumbnail boxes below the view: the
// current one highlighted, unsaved ones marked, a close icon and after a
// moment a larger preview over the hovered one. A click switches, a drag
// reorders, the context menu closes an entry or deletes its files.

#include "editor/OpenFileStripGeometry.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QMenu;
class QScrollBar;
class QTimer;
class QToolButton;
class TOpenFilePreview;
class TOpenFileThumbs;
class TPictureFiles;

class TOpenFileStrip : public QWidget {
    Q_OBJECT
public:
    // Guard runs a command so that its errors become messages; CanPress
    // says whether a press may act now (not while an object is drawn).
    TOpenFileStrip(TPictureFiles& Files, std::function<void(const std::function<void()>&)> Guard,
                   std::function<bool()> CanPress, QWidget* Parent);
    ~TOpenFileStrip() override;

    // The list changed: draw again, fetch missing pictures, show the current entry.
    void ListChanged();
    // Where box Index is, in the strip's coordinates (for tests and the e2e run).
    QRect BoxGeometry(int Index) const;
    QWidget* Canvas() const { return FCanvas; }
    TOpenFilePreview* Preview() const { return FPreview; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    int Columns() const;
    int Scroll() const;
    void UpdateScrollRange();
    void ScrollToCurrent();
    void PaintBoxes();
    void PaintBox(QPainter& Painter, int Index);
    void MouseMove(QPoint Pos, Qt::MouseButtons Buttons);
    void MousePress(QPoint Pos, Qt::MouseButton Button, QPoint GlobalPos);
    void MouseRelease();
    void Hover(int Index);
    void ShowEntryInPreview(int Index);
    void ShowPreviewNow();
    void ClosePreviewCheck();
    void DragTick();
    void ToggleExpanded();
    void Run(const std::function<void()>& Command);

    TPictureFiles& FFiles;
    std::function<void(const std::function<void()>&)> FGuard;
    std::function<bool()> FCanPress;
    std::unique_ptr<TOpenFileThumbs> FThumbs;
    QWidget* FCanvas = nullptr;        // child: the boxes
    QScrollBar* ScrollBar2 = nullptr;  // child
    QToolButton* sbOpenFileExpand = nullptr;
    QMenu* pmOpenFile = nullptr;
    TOpenFilePreview* FPreview = nullptr; // child window, made on first hover
    QTimer* TimerOpenFileOpen = nullptr;
    QTimer* TimerOpenFileClose = nullptr;
    QTimer* TimerDragOpenFile = nullptr;
    bool FExpanded = false;
    int FHovered = -1;
    int FMenuIndex = -1;
    bool FDblClick = false;
    // Reordering: the dragged entry, the one under the pointer and the side.
    int FDragStartIndex = -1;
    QPoint FDragStartPos;
    bool FDragging = false;
    int FDragOverIndex = -1;
    strip::TDropSide FDragOverSide = strip::TDropSide::Before;
    bool FDragAccept = false;
    QPoint FLastPos;
};
