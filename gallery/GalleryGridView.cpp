/*
 * Shows a vertically scrolling grid of picture boxes and turns mouse input into selection, hover,
 * rubber-band, drag-reorder and menu signals, changing nothing outside its own vector of pictures.
 * Box positions come from the TGalleryGrid rebuilt by UpdateLayout and are always offset by the
 * scroll bar value, so painting and hit tests both go through BoxRect or BoxAt with Scroll(). A
 * mouse press sets FPress to Box or Band; moves, the drag timer and the release then read it, and
 * the release clears it first. Thumbnail shadows are built once per thumbnail size and cached in
 * FShadows.
 */
#include "gallery/GalleryGridView.h"

#include "gallery/GalleryTexts.h"
#include "dialogs/HighlightFrame.h"
#include "raster/ExponentialBlur.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

using namespace gallery;

namespace {

// How often, in milliseconds, DragTick scrolls one step while a drag or band pointer sits above or
// below the viewport.
constexpr int DragTimerMs = 200;
// How dark a thumbnail's shadow is, out of 255.
constexpr int ShadowAlpha = 115;

} // namespace

TGalleryGridView::TGalleryGridView(QWidget* Parent)
    : QAbstractScrollArea(Parent)
{
    // Rows wrap to the viewport width, so only the vertical bar is used.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    QPalette white = viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(white);
    setFocusPolicy(Qt::StrongFocus);
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    FTimerDrag.setInterval(DragTimerMs);
    connect(&FTimerDrag, &QTimer::timeout, this, &TGalleryGridView::DragTick);
    // Sets the grid and the scroll steps before any picture arrives, so an empty view already has
    // a layout.
    UpdateLayout();
}

void TGalleryGridView::SetPictures(std::vector<TGridPicture> Pictures, bool IsToTop)
{
    FPictures = std::move(Pictures);
    // Old indexes mean nothing in the new list, so current, hover and any press or drag are
    // dropped; the layout is rebuilt because the row count changes the scroll range.
    FCurrent = -1;
    FHover = -1;
    FPress = TPress::None;
    FDragging = false;
    UpdateLayout();
    if (IsToTop)
        verticalScrollBar()->setValue(0);
    viewport()->update();
    Q_EMIT SelectionChanged();
}

bool TGalleryGridView::SetThumbnail(int Number, const QImage& Thumb, bool Unreadable)
{
    // Finds the first picture with this file number by a linear search and repaints only its box.
    for (size_t i = 0; i < FPictures.size(); ++i) {
        if (FPictures[i].Number != Number)
            continue;
        FPictures[i].Thumb = Thumb;
        FPictures[i].Unreadable = Unreadable;
        viewport()->update(BoxRect(int(i)));
        return true;
    }
    return false;
}

void TGalleryGridView::SetThumbSize(int Size)
{
    // Out-of-range sizes are clamped, and every thumbnail is dropped because it was made for the
    // old size; boxes show only their names until SetThumbnail supplies new ones.
    FThumbSize = std::clamp(Size, MinThumbSize, MaxThumbSize);
    for (TGridPicture& picture : FPictures)
        picture.Thumb = QImage();
    UpdateLayout();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TGalleryGridView::SetCurrent(int Index)
{
    // Any index outside the list leaves no current picture.
    FCurrent = Index >= 0 && Index < int(FPictures.size()) ? Index : -1;
}

void TGalleryGridView::SelectImage(int Index, bool Invert)
{
    for (size_t i = 0; i < FPictures.size(); ++i) {
        bool& selected = FPictures[i].Selected;
        // With Invert each flag flips; otherwise -1 matches every index and any other value
        // matches at most index Index, so -2 clears all.
        selected = Invert ? !selected : Index == -1 || int(i) == Index;
    }
    viewport()->update();
    Q_EMIT SelectionChanged();
}

void TGalleryGridView::SetSelection(const std::vector<bool>& Selected)
{
    for (size_t i = 0; i < FPictures.size(); ++i)
        FPictures[i].Selected = i < Selected.size() && Selected[i];
    viewport()->update();
    Q_EMIT SelectionChanged();
}

int TGalleryGridView::SelectedCount() const
{
    return int(std::count_if(FPictures.begin(), FPictures.end(), [](const TGridPicture& P) { return P.Selected; }));
}

std::vector<int> TGalleryGridView::SelectedIndexes() const
{
    std::vector<int> out;
    for (size_t i = 0; i < FPictures.size(); ++i)
        if (FPictures[i].Selected)
            out.push_back(int(i));
    return out;
}

QRect TGalleryGridView::BoxRect(int Index) const
{
    return FGrid.BoxRect(Index, Scroll());
}

int TGalleryGridView::Scroll() const
{
    return verticalScrollBar()->value();
}

void TGalleryGridView::UpdateLayout()
{
    FGrid = TGalleryGrid::ForSize(FThumbSize, viewport()->width());
    QScrollBar* bar = verticalScrollBar();
    // An arrow or wheel step moves half a row, a page a full row.
    bar->setSingleStep(FGrid.DisplayHeight / 2);
    bar->setPageStep(FGrid.DisplayHeight);
    // The bar covers only what does not fit: content 900 high in a viewport 400 high gives 0 to
    // 500, and content shorter than the viewport gives 0 to 0.
    bar->setRange(0, std::max(FGrid.ContentHeight(int(FPictures.size())) - viewport()->height(), 0));
}

void TGalleryGridView::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateLayout();
}

void TGalleryGridView::scrollContentsBy(int, int)
{
    // Box rectangles are computed from the scroll value at paint time, so the whole viewport is
    // repainted instead of its pixels being shifted.
    viewport()->update();
}

// --- painting

const QImage& TGalleryGridView::ShadowFor(QSize Thumb)
{
    // Width in the high 32 bits and height in the low ones give each size its own key.
    const qint64 key = (qint64(Thumb.width()) << 32) | quint32(Thumb.height());
    auto found = FShadows.find(key);
    if (found != FShadows.end())
        return *found;
    TBitmap32 shadow(Thumb.width() + 10, Thumb.height() + 10, 0x00000000u);
    // For a 100 by 80 thumbnail the bitmap is 110 by 90 and the opaque core covers x 3 to 104, y 3
    // to 84; drawn at the thumbnail's position minus 3, the core starts with the thumbnail and
    // reaches 2 pixels past its right and bottom edges before the blur softens it.
    for (int y = 3; y < shadow.Height() - 5; ++y)
        for (int x = 3; x < shadow.Width() - 5; ++x)
            shadow.SetPixel(x, y, 0xFF000000u);
    ka::ExponentialBlur(shadow, 2.5f);
    return *FShadows.insert(key, shadow.ConstView().copy());
}

void TGalleryGridView::PaintBox(QPainter& Painter, int Index)
{
    const TGridPicture& picture = FPictures[size_t(Index)];
    const QRect box = BoxRect(Index);
    Painter.fillRect(box, Qt::white);
    if (picture.Selected)
        DrawHighlightFrame(Painter, box, 1);
    else if (Index == FHover)
        DrawHighlightFrame(Painter, box, 2);
    // Until its thumbnail arrives a box shows its name alone.
    if (!picture.Thumb.isNull()) {
        const QSize thumb = picture.Thumb.size();
        const int x = box.left() + (box.width() - thumb.width()) / 2;
        // Centres the thumbnail above the name band: a box 120 high, a thumbnail 80 high and a
        // band of 20 give a top offset of (120 - 80 - 20) / 2 + 1 = 11.
        const int y = box.top() + (box.height() - thumb.height() - NameBand) / 2 + 1;
        // The shadow goes first, at partial opacity, so the thumbnail covers its centre; opacity
        // is reset before the thumbnail is drawn.
        Painter.setOpacity(ShadowAlpha / 255.0);
        Painter.drawImage(x - 3, y - 3, ShadowFor(thumb));
        Painter.setOpacity(1);
        Painter.drawImage(x, y, picture.Thumb);
    }
    if (picture.Unreadable) {
        Painter.setPen(Qt::black);
        Painter.drawText(QRect(box.left(), box.top() + 15, box.width(), fontMetrics().height()), Qt::AlignHCenter,
                         LangText(gtx::Unreadable));
    }
    if (!picture.Name.isEmpty()) {
        const QRect band(box.left(), box.bottom() - NameBand + 1, box.width() - 1, NameBand);
        // A name that fits is centred; a longer one is left-aligned so its start stays visible.
        const bool fits = fontMetrics().horizontalAdvance(picture.Name) < band.width();
        Painter.setPen(Qt::black);
        Painter.drawText(band, Qt::AlignVCenter | (fits ? Qt::AlignHCenter : Qt::AlignLeft), picture.Name);
    }
}

void TGalleryGridView::paintEvent(QPaintEvent* Event)
{
    QPainter painter(viewport());
    const QRect dirty = Event->rect();
    // Only boxes meeting the dirty rectangle are painted, so hover and thumbnail updates redraw
    // one or two boxes.
    for (int i = 0; i < int(FPictures.size()); ++i)
        if (BoxRect(i).intersects(dirty))
            PaintBox(painter, i);
    if (FDragging && FDragOverIndex >= 0)
        painter.fillRect(FGrid.MarkerRect(FDragOverIndex, FDragOverMode, Scroll()), Qt::red);
    if (FSelectDrawn) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // Normalizing handles a band dragged up or left; shrinking by one keeps the dotted edge
        // inside the covered area.
        painter.drawRect(FSelectRect.normalized().adjusted(0, 0, -1, -1));
    }
}

// --- mouse

void TGalleryGridView::SetHover(int Index)
{
    // Nothing changes while pictures are pending, and only the old and new hovered boxes are
    // repainted.
    if (FPending || Index == FHover)
        return;
    const int old = FHover;
    FHover = Index;
    if (old >= 0)
        viewport()->update(BoxRect(old));
    if (Index >= 0)
        viewport()->update(BoxRect(Index));
}

void TGalleryGridView::leaveEvent(QEvent* Event)
{
    SetHover(-1);
    QAbstractScrollArea::leaveEvent(Event);
}

void TGalleryGridView::mousePressEvent(QMouseEvent* Event)
{
    setFocus();
    const QPoint pos = Event->position().toPoint();
    const int index = FGrid.BoxAt(pos, Scroll(), int(FPictures.size()));
    FPressPos = pos;
    FLastPos = pos;
    if (index >= 0) {
        PressOnBox(index, Event);
        return;
    }
    if (Event->button() == Qt::RightButton) {
        Q_EMIT MenuRequested(-1, Event->globalPosition().toPoint());
        return;
    }
    if (Event->button() != Qt::LeftButton)
        return;
    FPress = TPress::Band;
    // The anchor is kept in content coordinates so it stays on the same spot of the content while
    // the timer scrolls.
    FBandAnchor = pos + QPoint(0, Scroll());
    FSelectRect = QRect();
    FSelectDrawn = false;
    // A band press drops the current picture, so a following Shift click acts as a plain click.
    FCurrent = -1;
    FTimerDrag.start();
}

void TGalleryGridView::PressOnBox(int Index, QMouseEvent* Event)
{
    TGridPicture& picture = FPictures[size_t(Index)];
    if (Event->button() == Qt::RightButton) {
        FCurrent = Index;
        // A right click on an unselected picture makes it the only selection before the menu; on a
        // selected one the whole selection is kept.
        if (!picture.Selected)
            SelectImage(Index);
        Q_EMIT MenuRequested(Index, Event->globalPosition().toPoint());
        return;
    }
    if (Event->button() != Qt::LeftButton)
        return;
    const Qt::KeyboardModifiers mods = Event->modifiers();
    if (mods & Qt::ControlModifier) {
        picture.Selected = !picture.Selected;
        // Ctrl toggles just this box; the current picture follows it only when it ends selected.
        FCurrent = picture.Selected ? Index : -1;
        viewport()->update(BoxRect(Index));
        Q_EMIT SelectionChanged();
        return;
    }
    if ((mods & Qt::ShiftModifier) && FCurrent >= 0) {
        // Selects the inclusive run between the current picture and this one and clears all
        // others: current 2 and a Shift click on 5 select 2 to 5, and current stays 2.
        const int from = std::min(FCurrent, Index), to = std::max(FCurrent, Index);
        std::vector<bool> range(FPictures.size(), false);
        std::fill(range.begin() + from, range.begin() + to + 1, true);
        SetSelection(range);
        return;
    }
    FCurrent = Index;
    // A press on an already selected picture keeps the selection so a multi-selection can be
    // dragged; FinishClick narrows it on release when no drag happened.
    if (!picture.Selected)
        SelectImage(Index);
    FPress = TPress::Box;
    FDragStartIndex = Index;
    FDragging = false;
    FDragOverIndex = -1;
}

void TGalleryGridView::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    FLastPos = pos;
    if (FPress == TPress::None) {
        SetHover(FGrid.BoxAt(pos, Scroll(), int(FPictures.size())));
        return;
    }
    if (FPress == TPress::Band) {
        UpdateBand(pos);
        return;
    }
    // A box press becomes a drag only after the pointer has moved the platform's start-drag
    // distance, measured as Manhattan length.
    if (!FDragging && (pos - FPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!FDragging) {
        FDragging = true;
        FTimerDrag.start();
    }
    DragOver(pos);
}

void TGalleryGridView::DragOver(QPoint Pos)
{
    // Inside the viewport but between boxes the last index and mode stay; only leaving the
    // viewport clears the marker.
    const int over = viewport()->rect().contains(Pos) ? FGrid.BoxAt(Pos, Scroll(), int(FPictures.size())) : -1;
    if (over >= 0) {
        FDragOverIndex = over;
        FDragOverMode = FGrid.DropModeAt(Pos, over, Scroll());
    } else if (!viewport()->rect().contains(Pos)) {
        FDragOverIndex = -1; // outside: no marker, the drop goes elsewhere
    }
    viewport()->update();
}

void TGalleryGridView::DragTick()
{
    // The timer can still fire after the press has ended, so it stops itself.
    if (FPress == TPress::None) {
        FTimerDrag.stop();
        return;
    }
    if (FPress == TPress::Box && !FDragging)
        return;
    QScrollBar* bar = verticalScrollBar();
    // Scrolls only when the pointer is above or below the viewport and the bar has room; otherwise
    // nothing is recomputed.
    if (FLastPos.y() < 0 && bar->value() > 0)
        bar->setValue(bar->value() - bar->singleStep());
    else if (FLastPos.y() > viewport()->height() && bar->value() < bar->maximum())
        bar->setValue(bar->value() + bar->singleStep());
    else
        return;
    // Scrolling moves the content under a still pointer, so the band or drop target is worked out
    // again at the last position.
    if (FPress == TPress::Band)
        UpdateBand(FLastPos);
    else
        DragOver(FLastPos);
}

void TGalleryGridView::UpdateBand(QPoint Pos)
{
    // The anchor goes back to viewport coordinates with the present scroll: stored at y 300, it is
    // drawn at y 250 after a scroll of 50.
    FSelectRect = QRect(FBandAnchor - QPoint(0, Scroll()), Pos);
    FSelectDrawn = true;
    // Each move recomputes the selection from scratch, so boxes the band leaves again are
    // deselected.
    SetSelection(RubberBandSelection(FGrid, FSelectRect, Scroll(), int(FPictures.size())));
}

void TGalleryGridView::mouseReleaseEvent(QMouseEvent* Event)
{
    const TPress press = FPress;
    // Press state and timer are cleared before the button check, so releasing any button ends a
    // press.
    FPress = TPress::None;
    FTimerDrag.stop();
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint pos = Event->position().toPoint();
    if (press == TPress::Band) {
        const bool drawn = FSelectDrawn;
        FSelectDrawn = false;
        // A band press released without moving is a click on the empty area and clears the
        // selection.
        if (!drawn)
            SelectImage(-2);
        viewport()->update();
    } else if (press == TPress::Box) {
        if (FDragging)
            FinishDrag(pos, Event->globalPosition().toPoint());
        else
            FinishClick(pos);
    }
}

void TGalleryGridView::FinishDrag(QPoint Pos, QPoint Global)
{
    FDragging = false;
    const int over = FDragOverIndex;
    FDragOverIndex = -1;
    viewport()->update();
    // With no target, a drop is reported only when released outside the viewport.
    if (over < 0) {
        if (!viewport()->rect().contains(Pos))
            Q_EMIT DroppedOutside(Global);
        return;
    }
    int current = -1;
    // An empty order emits nothing.
    const std::vector<int> order =
        DroppedOrder(int(FPictures.size()), SelectedIndexes(), FDragStartIndex, over, FDragOverMode, current);
    if (!order.empty())
        Q_EMIT Reordered(order, current);
}

void TGalleryGridView::FinishClick(QPoint Pos)
{
    if (FCurrent < 0)
        return;
    SelectImage(FCurrent);
    const QRect box = BoxRect(FCurrent);
    // A click inside the bottom NameBand pixels of the current box asks for a rename.
    if (Pos.y() >= box.bottom() + 1 - NameBand && Pos.y() <= box.bottom() && box.contains(Pos))
        Q_EMIT RenameRequested(FCurrent);
}

void TGalleryGridView::mouseDoubleClickEvent(QMouseEvent* Event)
{
    const int index = FGrid.BoxAt(Event->position().toPoint(), Scroll(), int(FPictures.size()));
    // Double clicks on the empty area or with other buttons are ignored.
    if (Event->button() == Qt::LeftButton && index >= 0)
        Q_EMIT Activated(index);
}
