/*
 * Draws the open files as a grid of boxes on one canvas and turns mouse input on it into hover,
 * preview, context menu, close, switch and reorder commands on TPictureFiles. The canvas's events
 * arrive in eventFilter, and each input handler and timer callback is passed through Run to the
 * Guard callback. FHovered drives both the box highlight and the preview window, whose showing and
 * hiding are delayed by two timers. A drag is set up in MousePress, tracked in MouseMove and
 * applied in MouseRelease; ListChanged brings height, scroll range, thumbnails and hover in line
 * with the list.
 */
#include "editor/OpenFileStrip.h"

#include "editor/FileTexts.h"
#include "editor/OpenFilePreview.h"
#include "editor/OpenFileThumbs.h"
#include "editor/PictureFiles.h"
#include "editor/PictureFilesBusyCursor.h"

#include "dialogs/HighlightFrame.h"
#include "objects/RowCells.h"
#include "settings/LangBinding.h"
#include "settings/LangText.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Hover time before a hidden preview opens.
constexpr int OpenDelayMs = 800;
// Period of the check that hides the preview once no box is hovered.
constexpr int CloseDelayMs = 500;
// Period of the scroll step while a drag is held above or below the canvas.
constexpr int DragScrollMs = 200;
// Gap in pixels between the preview's bottom and the strip's top.
constexpr int PreviewGap = 18;
constexpr QSize CloseIconSize(11, 11);
constexpr QSize EditIconSize(14, 14);
constexpr int EditIconBottom = 6;
// The drop marker's I-beam: bar, caps and the colour it inverts with.
constexpr int MarkerBarTop = 2;
constexpr int MarkerBarBottom = 64;
constexpr int MarkerCapBottom = 66;
// Under XOR the marker flips the colours beneath it instead of covering them, so it shows on white
// and on thumbnails alike.
const QColor MarkerColor(0, 255, 255);

QImage IconImage(const QString& Name, QSize Size)
{
    return QIcon(u":/icons/"_s + Name + u".svg"_s).pixmap(Size).toImage();
}

const QImage& CloseIcon()
{
    // Rendered on first use and kept for the rest of the run.
    static const QImage Icon = IconImage(u"strip-close"_s, CloseIconSize);
    return Icon;
}

const QImage& EditIcon()
{
    static const QImage Icon = IconImage(u"strip-edit"_s, EditIconSize);
    return Icon;
}

void DrawMarker(QPainter& Painter, QPoint Origin)
{
    const int X = Origin.x(), Y = Origin.y();
    Painter.save();
    Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The pieces of the I-beam never overlap, which matters under XOR: a pixel filled twice
    // returns to its own colour. The bar is 2 pixels wide, from Y+2 to Y+64.
    Painter.fillRect(QRect(QPoint(X - 1, Y + MarkerBarTop), QPoint(X, Y + MarkerBarBottom)), MarkerColor);
    Painter.fillRect(QRect(QPoint(X - 2, Y), QPoint(X + 2, Y)), MarkerColor);
    Painter.fillRect(QRect(QPoint(X - 2, Y + MarkerCapBottom), QPoint(X + 2, Y + MarkerCapBottom)), MarkerColor);
    // Caps are 5 pixels wide at Y and Y+66; these 4-pixel rows just inside them thicken the ends.
    Painter.fillRect(QRect(QPoint(X - 2, Y + 1), QPoint(X + 1, Y + 1)), MarkerColor);
    Painter.fillRect(QRect(QPoint(X - 2, Y + MarkerCapBottom - 1), QPoint(X + 1, Y + MarkerCapBottom - 1)), MarkerColor);
    Painter.restore();
}

} // namespace

TOpenFileStrip::TOpenFileStrip(TPictureFiles& Files, std::function<void(const std::function<void()>&)> Guard,
                               std::function<bool()> CanPress, QWidget* Parent)
    : QWidget(Parent)
    , FFiles(Files)
    , FGuard(std::move(Guard))
    , FCanPress(std::move(CanPress))
    , FThumbs(std::make_unique<TOpenFileThumbs>(Files.List(), [&Files] { return Files.Document(); }))
{
    setObjectName(u"pnlOpenFile"_s);
    setFixedHeight(strip::CollapsedHeight);
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(0);
    FCanvas = new QWidget(this);
    FCanvas->setObjectName(u"boxOpenFile"_s);
    FCanvas->setMouseTracking(true);
    // Opaque painting is right because PaintBoxes fills the whole canvas first.
    FCanvas->setAttribute(Qt::WA_OpaquePaintEvent, true);
    // The canvas's paint, mouse and wheel events are handled in eventFilter rather than by a
    // subclass.
    FCanvas->installEventFilter(this);
    Row->addWidget(FCanvas, 1);
    ScrollBar2 = new QScrollBar(Qt::Vertical, this);
    ScrollBar2->setSingleStep(strip::ScrollStep);
    ScrollBar2->setPageStep(strip::ScrollStep);
    Row->addWidget(ScrollBar2);
    sbOpenFileExpand = new QToolButton(this);
    sbOpenFileExpand->setObjectName(u"sbOpenFileExpand"_s);
    sbOpenFileExpand->setArrowType(Qt::UpArrow);
    sbOpenFileExpand->setAutoRaise(true);
    BindText(sbOpenFileExpand, "toolTip", tx::StripExpand);
    Row->addWidget(sbOpenFileExpand, 0, Qt::AlignTop);
    // Box positions depend on the scroll value, so every scroll repaints the canvas.
    connect(ScrollBar2, &QScrollBar::valueChanged, FCanvas, qOverload<>(&QWidget::update));
    connect(sbOpenFileExpand, &QToolButton::clicked, this, [this] { Run([this] { ToggleExpanded(); }); });

    pmOpenFile = new QMenu(this);
    // Menu items act on FMenuIndex, the box that was pressed when the menu opened.
    QAction* muOpenFileClose = pmOpenFile->addAction(QString(), this, [this] {
        Run([this] { FFiles.CloseEntry(FMenuIndex); });
    });
    BindText(muOpenFileClose, "text", tx::StripClose);
    QAction* muOpenFileDelete = pmOpenFile->addAction(QString(), this, [this] {
        Run([this] { FFiles.DeleteEntry(FMenuIndex); });
    });
    BindText(muOpenFileDelete, "text", tx::StripDelete);
    connect(pmOpenFile, &QMenu::aboutToShow, this, [this, muOpenFileClose, muOpenFileDelete] {
        // Close and Delete are offered only while more than one entry is open, the same rule as
        // the close icon.
        const bool Several = FFiles.List().Count() > 1;
        muOpenFileClose->setEnabled(Several);
        muOpenFileDelete->setEnabled(Several);
    });

    TimerOpenFileOpen = new QTimer(this);
    TimerOpenFileOpen->setSingleShot(true);
    TimerOpenFileOpen->setInterval(OpenDelayMs);
    connect(TimerOpenFileOpen, &QTimer::timeout, this, [this] { Run([this] { ShowPreviewNow(); }); });
    TimerOpenFileClose = new QTimer(this);
    // Not single-shot: it keeps firing until ClosePreviewCheck hides the preview and stops it.
    TimerOpenFileClose->setInterval(CloseDelayMs);
    connect(TimerOpenFileClose, &QTimer::timeout, this, [this] { Run([this] { ClosePreviewCheck(); }); });
    TimerDragOpenFile = new QTimer(this);
    TimerDragOpenFile->setInterval(DragScrollMs);
    connect(TimerDragOpenFile, &QTimer::timeout, this, [this] { Run([this] { DragTick(); }); });

    FThumbs->OnMade = [this](int Entry) {
        // A preview shown before its picture arrived shows it now.
        if (Entry == FHovered && FPreview)
            ShowEntryInPreview(Entry);
        FCanvas->update();
    };
}

TOpenFileStrip::~TOpenFileStrip() = default;

void TOpenFileStrip::Run(const std::function<void()>& Command)
{
    FGuard(Command);
}

int TOpenFileStrip::Columns() const
{
    return strip::ColumnCount(FCanvas->width() + ScrollBar2->width(), ScrollBar2->width());
}

int TOpenFileStrip::Scroll() const
{
    return ScrollBar2->value();
}

QRect TOpenFileStrip::BoxGeometry(int Index) const
{
    // BoxRect is in canvas coordinates; adding the canvas position gives strip coordinates, which
    // Hover maps to global ones.
    return strip::BoxRect(Index, Columns(), Scroll()).translated(FCanvas->pos());
}

void TOpenFileStrip::ListChanged()
{
    const int Count = FFiles.List().Count();
    // A hover index past the new end is dropped, so painting and the preview never read a missing
    // row.
    if (FHovered >= Count)
        FHovered = -1;
    if (FExpanded)
        setFixedHeight(strip::ExpandedHeight(Count, Columns()));
    UpdateScrollRange();
    ScrollToCurrent();
    FThumbs->Request();
    // What is under the pointer now (a box closed under it moves the next one there).
    const QPoint Pos = FCanvas->mapFromGlobal(QCursor::pos());
    // During a drag the hover stays cleared.
    if (FCanvas->rect().contains(Pos) && !FDragging)
        Hover(strip::BoxAt(Pos, Columns(), Scroll(), Count));
    FCanvas->update();
}

void TOpenFileStrip::UpdateScrollRange()
{
    const int Max = strip::MaxScroll(FFiles.List().Count(), Columns(), FCanvas->height());
    // With Max 0 everything fits and the bar is hidden.
    ScrollBar2->setRange(0, Max);
    ScrollBar2->setVisible(Max > 0);
}

void TOpenFileStrip::ScrollToCurrent()
{
    const int Current = FFiles.List().CurrentIndex();
    if (Current < 0)
        return;
    // Moves only when ScrollToShow gives a value; an empty result leaves the scroll as it is.
    if (const auto To = strip::ScrollToShow(Current, Columns(), Scroll(), FCanvas->height()))
        ScrollBar2->setValue(*To);
}

void TOpenFileStrip::ToggleExpanded()
{
    FExpanded = !FExpanded;
    sbOpenFileExpand->setArrowType(FExpanded ? Qt::DownArrow : Qt::UpArrow);
    setFixedHeight(FExpanded ? strip::ExpandedHeight(FFiles.List().Count(), Columns()) : strip::CollapsedHeight);
    UpdateScrollRange();
}

bool TOpenFileStrip::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != FCanvas)
        return QWidget::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Paint:
        PaintBoxes();
        // True stops the canvas's own paint; PaintBoxes has done it.
        return true;
    case QEvent::Resize:
        UpdateScrollRange();
        // False lets the canvas still get its resize.
        return false;
    case QEvent::MouseMove: {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        Run([&] { MouseMove(Mouse->position().toPoint(), Mouse->buttons()); });
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        Run([&] { MousePress(Mouse->position().toPoint(), Mouse->button(), Mouse->globalPosition().toPoint()); });
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Only flags FDblClick; MousePress checks and clears it, ignoring that press.
        FDblClick = true;
        return true;
    case QEvent::MouseButtonRelease:
        Run([&] { MouseRelease(); });
        return true;
    case QEvent::Leave:
        // During a drag the pointer may leave the canvas without ending it, so DragTick can
        // scroll.
        if (!FDragging)
            Run([&] { Hover(-1); });
        return false;
    case QEvent::Wheel:
        // Wheel turns go to the scroll bar, which changes the value and so repaints.
        QApplication::sendEvent(ScrollBar2, Event);
        return true;
    default:
        return false;
    }
}

void TOpenFileStrip::PaintBoxes()
{
    QPainter Painter(FCanvas);
    Painter.fillRect(FCanvas->rect(), Qt::white);
    const int Count = FFiles.List().Count();
    for (int i = 0; i < Count; ++i)
        if (const QRect Box = strip::BoxRect(i, Columns(), Scroll()); Box.intersects(FCanvas->rect()))
            PaintBox(Painter, i);
    // The marker shows only for an accepted drop on a box other than the dragged one.
    if (FDragging && FDragAccept && FDragOverIndex >= 0 && FDragOverIndex != FDragStartIndex)
        DrawMarker(Painter, strip::MarkerOrigin(FDragOverIndex, FDragOverSide, Columns(), Scroll()));
}

void TOpenFileStrip::PaintBox(QPainter& Painter, int Index)
{
    TPictureFilesList& List = FFiles.List();
    const QRect Box = strip::BoxRect(Index, Columns(), Scroll());
    const TRow& Row = List.Row(Index);
    const TEntryPictures& Shown = List.Parked(Index).Shown;
    const bool Current = ka::ReadBoolCell(Row, of::CurrentCell, false);
    // The current entry gets frame style 1 and a hovered one 2; current wins when both hold.
    if (Current || Index == FHovered)
        DrawHighlightFrame(Painter, Box, Current ? 1 : 2);
    if (!Shown.Thumb.isNull()) {
        Painter.drawImage(Box.x() + (Box.width() - Shown.Thumb.width()) / 2,
                          Box.y() + (Box.height() - Shown.Thumb.height()) / 2, Shown.Thumb);
    } else if (Shown.Made) {
        // Nothing could be read: the name says which entry it is.
        Painter.setPen(Qt::darkGray);
        const QString Name = QFileInfo(List.FileName(Index)).fileName();
        Painter.drawText(Box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere,
                         Painter.fontMetrics().elidedText(Name, Qt::ElideMiddle, Box.width() * 2 - 16));
    }
    // The close icon sits 2 pixels in from the top-right corner, only on the hovered box and only
    // when closing leaves an entry.
    if (Index == FHovered && List.Count() > 1)
        Painter.drawImage(Box.right() + 1 - CloseIcon().width() - 2, Box.y() + 2, CloseIcon());
    if (ka::ReadBoolCell(Row, of::ChangedCell, false))
        Painter.drawImage(Box.x() + (Box.width() - EditIcon().width()) / 2,
                          Box.bottom() + 1 - EditIcon().height() - EditIconBottom, EditIcon());
}

void TOpenFileStrip::Hover(int Index)
{
    // Moving within the same box does nothing, so the timers are not restarted.
    if (Index == FHovered)
        return;
    FHovered = Index;
    FCanvas->update();
    // Leaving every box starts the close check instead of hiding at once, so the pointer can move
    // onto the preview.
    if (Index < 0) {
        QToolTip::hideText();
        TimerOpenFileClose->start();
        return;
    }
    if (!FPreview)
        FPreview = new TOpenFilePreview(this);
    ShowEntryInPreview(Index);
    const QRect Box = BoxGeometry(Index);
    const QPoint StripTop = mapToGlobal(QPoint(0, 0));
    // Centres the preview over the box: a 100-pixel box at global x 500 gives Left = 500 - (350 -
    // 100) / 2 = 375.
    int Left = mapToGlobal(Box.topLeft()).x() - (FPreview->width() - Box.width()) / 2;
    const int Top = StripTop.y() - FPreview->height() - PreviewGap;
    // A visible preview follows at once, unclamped; a hidden one is placed with its left edge at
    // least 0 and shown after OpenDelayMs.
    if (FPreview->isVisible()) {
        FPreview->raise();
        FPreview->move(Left, Top);
    } else {
        FPreview->move(std::max(0, Left), Top);
        TimerOpenFileOpen->start();
    }
}

void TOpenFileStrip::ShowEntryInPreview(int Index)
{
    const TPictureFilesList& List = FFiles.List();
    FPreview->ShowEntry(List.Parked(Index).Shown.Preview, List.Row(Index), palette().color(QPalette::Window));
}

void TOpenFileStrip::ShowPreviewNow()
{
    // The timer can fire after the pointer left, so it shows only while something is hovered.
    if (FHovered >= 0 && FPreview)
        FPreview->show();
}

void TOpenFileStrip::ClosePreviewCheck()
{
    // A hovered box keeps the preview and the timer running.
    if (FHovered >= 0)
        return;
    // The pointer resting on the visible preview keeps it too.
    if (FPreview && FPreview->isVisible() && FPreview->geometry().contains(QCursor::pos()))
        return;
    if (FPreview)
        FPreview->hide();
    TimerOpenFileOpen->stop();
    TimerOpenFileClose->stop();
}

void TOpenFileStrip::MouseMove(QPoint Pos, Qt::MouseButtons Buttons)
{
    FLastPos = Pos;
    const int Count = FFiles.List().Count();
    if (FDragStartIndex >= 0 && (Buttons & Qt::LeftButton)) {
        // The drag begins only after moving startDragDistance (Manhattan), so a plain click never
        // reorders.
        if (!FDragging && (Pos - FDragStartPos).manhattanLength() >= QApplication::startDragDistance()) {
            FDragging = true;
            Hover(-1);
        }
        if (FDragging) {
            const int Over = strip::BoxAt(Pos, Columns(), Scroll(), Count);
            if (Over >= 0) {
                FDragAccept = true;
                FDragOverIndex = Over;
                // The side comes from the pointer's x within the box under it.
                FDragOverSide = strip::DropSideAt(Pos.x() - strip::BoxRect(Over, Columns(), Scroll()).x());
            } else {
                // Off any box the drop is accepted only where CellAt finds a cell; FDragOverIndex
                // keeps the last box met.
                FDragAccept = FCanvas->rect().contains(Pos) && strip::CellAt(Pos, Columns(), Scroll(), Count) >= 0;
            }
            FCanvas->update();
            return;
        }
    }
    const int Index = strip::BoxAt(Pos, Columns(), Scroll(), Count);
    Hover(Index);
    // The close tooltip shows only over the close area of a box, and only with more than one
    // entry.
    if (Index >= 0 && Count > 1 && strip::InCloseArea(Pos - strip::BoxRect(Index, Columns(), Scroll()).topLeft()))
        QToolTip::showText(FCanvas->mapToGlobal(Pos), LangText(tx::StripClose), FCanvas);
    else
        QToolTip::hideText();
}

void TOpenFileStrip::MousePress(QPoint Pos, Qt::MouseButton Button, QPoint GlobalPos)
{
    if (FDblClick) {
        FDblClick = false;
        return;
    }
    // An empty FCanPress allows the press.
    if (FCanPress && !FCanPress())
        return;
    const int Count = FFiles.List().Count();
    const int Index = strip::BoxAt(Pos, Columns(), Scroll(), Count);
    if (Index < 0)
        return;
    // Clearing hover and then checking closes the preview at once unless the pointer is on it.
    Hover(-1);
    ClosePreviewCheck();
    FMenuIndex = Index;
    if (Button != Qt::LeftButton) {
        pmOpenFile->popup(GlobalPos);
        return;
    }
    if (strip::InCloseArea(Pos - strip::BoxRect(Index, Columns(), Scroll()).topLeft())) {
        // The close area does nothing with a single entry, and never starts a drag.
        if (Count > 1)
            FFiles.CloseEntry(Index);
        return;
    }
    if (Index != FFiles.List().CurrentIndex())
        FFiles.SwitchTo(Index);
    // The entry may have moved or gone when switching failed.
    if (Index >= FFiles.List().Count())
        return;
    // A drag candidate is recorded; TimerDragOpenFile runs until the release.
    FDragStartIndex = Index;
    FDragStartPos = Pos;
    FDragOverIndex = -1;
    FDragAccept = false;
    TimerDragOpenFile->start();
}

void TOpenFileStrip::DragTick()
{
    // Scrolls only while dragging and only when there is something to scroll.
    if (!FDragging || !ScrollBar2->isVisible())
        return;
    const QPoint Pos = FCanvas->mapFromGlobal(QCursor::pos());
    // A pointer above the canvas scrolls up one step per tick, one below it scrolls down.
    if (Pos.y() < 0)
        ScrollBar2->setValue(Scroll() - strip::ScrollStep);
    else if (Pos.y() >= FCanvas->height())
        ScrollBar2->setValue(Scroll() + strip::ScrollStep);
}

void TOpenFileStrip::MouseRelease()
{
    TimerDragOpenFile->stop();
    // A drop needs a started drag, an accepted position and a box met at some point.
    const bool Dropped = FDragging && FDragAccept && FDragOverIndex >= 0;
    const int Start = FDragStartIndex;
    const int Target = Dropped ? strip::DropTarget(Start, FDragOverIndex, FDragOverSide) : -1;
    FDragging = false;
    // Drag state is reset before MoveEntry so any repaint during the move shows no marker.
    FDragStartIndex = FDragOverIndex = -1;
    FDragAccept = false;
    FCanvas->update();
    // A drop that maps back to the start moves nothing.
    if (Dropped && Target != Start)
        FFiles.MoveEntry(Start, Target);
}
