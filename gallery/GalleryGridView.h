#pragma once
// The gallery's thumbnail grid: one box per picture of the shown category,
// with selection by click, Ctrl, Shift and rubber band, and reordering by
// dragging. The window fills it and reacts to its signals; the grid itself
// never touches the gallery's tables.

#include "gallery/GalleryGrid.h"

#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractScrollArea>

#include <vector>

struct TGridPicture {
    int Number = 0; // the picture's file number
    QString Name;
    QImage Thumb;   // null until the reader has made it
    bool Unreadable = false;
    bool Selected = false;
};

class TGalleryGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TGalleryGridView(QWidget* Parent = nullptr);

    // The pictures shown, replacing those before; nothing selected, no
    // current picture. IsToTop scrolls back to the first row.
    void SetPictures(std::vector<TGridPicture> Pictures, bool IsToTop);
    const std::vector<TGridPicture>& Pictures() const { return FPictures; }
    // Gives picture Number its thumbnail; false when it is not shown.
    bool SetThumbnail(int Number, const QImage& Thumb, bool Unreadable);
    // The slider value (60 to 200): thumbnail, box and cell sizes follow.
    void SetThumbSize(int Size);
    const gallery::TGalleryGrid& Grid() const { return FGrid; }

    int Current() const { return FCurrent; }
    void SetCurrent(int Index);
    // -1 selects all, -2 none, i only picture i; Invert flips every one.
    void SelectImage(int Index, bool Invert = false);
    // Selects exactly the pictures whose entry is true.
    void SetSelection(const std::vector<bool>& Selected);
    int SelectedCount() const;
    // Indexes of the selected pictures, ascending.
    std::vector<int> SelectedIndexes() const;
    // The box of picture Index in viewport coordinates.
    QRect BoxRect(int Index) const;

    // While pictures are being added no box shows the pointer's hover.
    void SetPending(bool Pending) { FPending = Pending; }

Q_SIGNALS:
    void SelectionChanged();
    // The selected pictures were dragged: Order[i] is the old index of the
    // picture now at i; Current the index the drop made current.
    void Reordered(const std::vector<int>& Order, int Current);
    // Selected pictures were dragged out of the grid and let go at Global.
    void DroppedOutside(QPoint Global);
    // The right button on picture Index (-1: on the empty area).
    void MenuRequested(int Index, QPoint Global);
    void Activated(int Index);        // a double click on a picture
    void RenameRequested(int Index); // a click on the current picture's name

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    enum class TPress { None, Box, Band };

    int Scroll() const;
    void UpdateLayout();
    void PaintBox(QPainter& Painter, int Index);
    const QImage& ShadowFor(QSize Thumb);
    void SetHover(int Index);
    void PressOnBox(int Index, QMouseEvent* Event);
    void DragOver(QPoint Pos);
    void DragTick();
    void UpdateBand(QPoint Pos);
    void FinishDrag(QPoint Pos, QPoint Global);
    void FinishClick(QPoint Pos);

    std::vector<TGridPicture> FPictures;
    gallery::TGalleryGrid FGrid;
    int FThumbSize = gallery::MinThumbSize;
    int FCurrent = -1;
    int FHover = -1;
    bool FPending = false;

    TPress FPress = TPress::None;
    QPoint FPressPos;
    bool FDragging = false;
    int FDragStartIndex = -1;
    int FDragOverIndex = -1;
    gallery::TDropMode FDragOverMode = gallery::TDropMode::dmBefore;
    QPoint FLastPos;
    QPoint FBandAnchor; // content coordinates: it moves with scrolling
    QRect FSelectRect;  // viewport coordinates
    bool FSelectDrawn = false;
    QTimer FTimerDrag; // scrolls while the pointer is above or below the grid
    QHash<qint64, QImage> FShadows;
};
