/*
 * A frameless, always-on-top tool window that shows a captured QImage and lets it be used. Zooming
 * resizes the window and stretches the picture over it, and see-through sets the window's opacity.
 * Dragging moves the window by the grip offset stored at the press. The menu is built each time it
 * is asked for. Saving goes through SaveTarget and reports failures through the host's Inform.
 * Editing hands the picture to the host and closes the window, and each close emits Closed.
 */
#include "editor/PinWindow.h"

#include "editor/CaptureTexts.h"
#include "editor/PictureFilesFilters.h"

#include "platform/Clipboard.h"
#include "raster/KaImageFiles.h"
#include "raster/Bitmap32.h"
#include "settings/ErrorText.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtGui/QActionGroup>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double MinZoom = 0.1, MaxZoom = 8, ZoomStep = 1.1;
constexpr double MinOpacity = 0.2, OpacityStep = 0.1;
constexpr int OpacityChoices[] = {100, 80, 60, 40};

// The format the name asks for, or PNG (which keeps a polygon's
// transparent corners) with ".png" added when it asks for none we write.
std::pair<QString, TImageFormat> SaveTarget(QString Name)
{
    TImageFormat Format = ka::ImageFormatOf(Name);
    // For example, a chosen name whose format cannot be written, such as "shot.xyz", becomes
    // "shot.xyz.png", saved as PNG.
    if (!ka::IsWritableFormat(Format)) {
        Name += u".png"_s;
        Format = TImageFormat::ifPng;
    }
    return {Name, Format};
}

} // namespace

TPinWindow::TPinWindow(QImage Picture, QPoint At, THost Host, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FPicture(std::move(Picture)), FHost(std::move(Host))
{
    setObjectName(u"PinWindow"_s);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeAllCursor);
    resize(FPicture.size());
    move(At);
}

void TPinWindow::SetZoom(double Zoom, QPointF Anchor)
{
    const double Old = FZoom;
    FZoom = std::clamp(Zoom, MinZoom, MaxZoom);
    // Rounded, and at least 1 pixel. A picture 300 wide at zoom 0.1 gives a window 30 wide.
    const QSize Size(std::max(1, int(std::lround(FPicture.width() * FZoom))),
                     std::max(1, int(std::lround(FPicture.height() * FZoom))));
    // The picture's point under Anchor stays where it is.
    const QPointF Shift = Anchor * (FZoom / Old) - Anchor;
    // A single setGeometry moves and resizes the window together.
    setGeometry(QRect(pos() - Shift.toPoint(), Size));
    update();
}

void TPinWindow::SetSeeThrough(double Opacity)
{
    setWindowOpacity(std::clamp(Opacity, MinOpacity, 1.0));
}

void TPinWindow::CopyPicture() const
{
    ka::CopyImageToClipboard(FPicture);
}

void TPinWindow::SavePicture()
{
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString Suggested =
        QDir(Folder).filePath(u"capture-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s) + u".png"_s);
    const QStringList Filters = SavePictureFilters();
    QString Filter = Filters[1];
    const QString Chosen =
        QFileDialog::getSaveFileName(this, LangText(tx::PinSaveAs), Suggested, Filters.join(u";;"_s), &Filter);
    if (Chosen.isEmpty())
        return;
    const auto [Name, Format] = SaveTarget(Chosen);
    const int Option = Format == TImageFormat::ifJpg ? 9 : Format == TImageFormat::ifBmp ? 24 : -1;
    try {
        // A failure is reported through the host and the window stays open.
        ka::SaveBitmap32(TBitmap32::FromImage(FPicture), Name, Format, Option, ka::TWriteTarget::wtUserFile);
    } catch (const std::exception& e) {
        FHost.Inform(LangText(tx::PinSaveFailed).arg(ErrorText(e)));
    }
}

void TPinWindow::EditPicture()
{
    FHost.Edit(FPicture);
    // close emits Closed through closeEvent.
    close();
}

void TPinWindow::ShowMenu(QPoint Global)
{
    QMenu Menu(this);
    Menu.addAction(LangText(tx::PinCopy), QKeySequence::Copy, this, &TPinWindow::CopyPicture);
    Menu.addAction(LangText(tx::PinSaveAs), QKeySequence::Save, this, &TPinWindow::SavePicture);
    Menu.addAction(LangText(tx::PinEdit), this, &TPinWindow::EditPicture);
    Menu.addSeparator();
    QMenu* Opacity = Menu.addMenu(LangText(tx::PinOpacity));
    auto* Group = new QActionGroup(Opacity);
    for (const int Percent : OpacityChoices) {
        QAction* Item = Opacity->addAction(u"%1 %"_s.arg(Percent), this, [this, Percent] { SetSeeThrough(Percent / 100.0); });
        Item->setCheckable(true);
        // Only the choice matching the current opacity in whole percent is checked. After
        // Ctrl+wheel left 0.5, no item is checked.
        Item->setChecked(std::lround(windowOpacity() * 100) == Percent);
        Item->setActionGroup(Group);
    }
    Menu.addAction(LangText(tx::PinActualSize), this, [this] { SetZoom(1, QPointF()); });
    Menu.addSeparator();
    // The key sequences label the items; the keys themselves are handled by keyPressEvent.
    Menu.addAction(LangText(tx::PinClose), QKeySequence(Qt::Key_Escape), this, &QWidget::close);
    // exec blocks until the menu closes; the menu and its items are destroyed on return.
    Menu.exec(Global);
}

void TPinWindow::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, FZoom < 1);
    Painter.drawImage(rect(), FPicture);
    // A thin frame keeps the pinned picture apart from what lies behind it.
    Painter.setPen(QColor(0, 120, 215));
    // Shrunk by one pixel so that the right and bottom lines of the 1-pixel pen fall inside the
    // window.
    Painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPinWindow::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    FDragging = true;
    // The cursor's offset from the window's corner, so the window keeps the same grip as it is
    // dragged.
    FDragOffset = Event->globalPosition().toPoint() - pos();
}

void TPinWindow::mouseMoveEvent(QMouseEvent* Event)
{
    if (FDragging)
        move(Event->globalPosition().toPoint() - FDragOffset);
}

void TPinWindow::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        FDragging = false;
}

void TPinWindow::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        EditPicture();
}

void TPinWindow::wheelEvent(QWheelEvent* Event)
{
    // Whole notches only. A delta of 240 gives 2 steps, a zoom factor of 1.21; a partial delta of
    // 60 is dropped and left unaccepted.
    const int Steps = Event->angleDelta().y() / 120;
    if (Steps == 0)
        return;
    if (Event->modifiers() & Qt::ControlModifier)
        SetSeeThrough(windowOpacity() + Steps * OpacityStep);
    else
        SetZoom(FZoom * std::pow(ZoomStep, Steps), Event->position());
    Event->accept();
}

void TPinWindow::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape)
        close();
    else if (Event->matches(QKeySequence::Copy))
        CopyPicture();
    else if (Event->matches(QKeySequence::Save))
        SavePicture();
    else
        QWidget::keyPressEvent(Event);
}

void TPinWindow::closeEvent(QCloseEvent* Event)
{
    QWidget::closeEvent(Event);
    // Emitted after the base handler, on every close.
    Q_EMIT Closed();
}

void TPinWindow::contextMenuEvent(QContextMenuEvent* Event)
{
    ShowMenu(Event->globalPos());
}
