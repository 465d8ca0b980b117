// The full-screen colour picker over a frozen picture of the screen.

#include "editor/ScreenColorPicker.h"

#include "capture/ScreenCaptures.h"
#include "common/Color32.h"

#include <QtCore/QEventLoop>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace {

// Pixels between the pointer and the info window's corner on both axes, and again on the left side
// when the window is flipped.
constexpr int InfoDistance = 20;

} // namespace

TScreenColorPicker::TScreenColorPicker(QImage Screen) : QWidget(nullptr), FScreen(std::move(Screen))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    // Not deleted on close, because Pick owns the picker on its stack.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // No parent, so it is a separate top-level window; the destructor deletes it.
    FInfo = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Mouse events pass through it to the picker, so moves and the final release are not lost
    // under it.
    FInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* Row = new QHBoxLayout(FInfo);
    Row->setContentsMargins(4, 4, 6, 4);
    FSwatch = new QLabel(FInfo);
    FSwatch->setFixedSize(24, 24);
    FText = new QLabel(FInfo);
    Row->addWidget(FSwatch);
    Row->addWidget(FText);
}

TScreenColorPicker::~TScreenColorPicker()
{
    delete FInfo;
}

std::optional<int> TScreenColorPicker::Pick()
{
    // Captured before the picker window exists, so the picker itself is not in the picture.
    QImage Screen = CaptureFullScreen(false);
    if (Screen.isNull())
        return std::nullopt;
    TScreenColorPicker Picker(std::move(Screen));
    // Covers the virtual desktop of all screens; without a primary screen the geometry stays as it
    // was.
    if (const QScreen* S = QGuiApplication::primaryScreen())
        Picker.setGeometry(S->virtualGeometry());
    std::optional<int> Result;
    // The local loop blocks Pick until Finished, while events keep reaching the picker.
    QEventLoop Loop;
    connect(&Picker, &TScreenColorPicker::Finished, &Loop, [&](std::optional<int> Color) {
        Result = Color;
        Loop.quit();
    });
    Picker.show();
    Picker.activateWindow();
    // The keyboard grab lets Esc reach keyPressEvent wherever the focus is.
    Picker.grabKeyboard();
    // Shows the colour at once, before the first mouse move.
    Picker.ShowInfo(QCursor::pos());
    Loop.exec();
    Picker.releaseKeyboard();
    return Result;
}

std::optional<int> TScreenColorPicker::ColorAt(QPoint Pos) const
{
    // The frozen picture is in device pixels; the window in logical ones.
    const QPoint P = (QPointF(Pos) * devicePixelRatioF()).toPoint();
    // A point outside the frozen picture gives no colour.
    if (!FScreen.rect().contains(P))
        return std::nullopt;
    // The alpha is forced to opaque before the conversion.
    return ka::Color32ToTableColor(FScreen.pixel(P) | 0xFF000000u);
}

void TScreenColorPicker::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    P.drawImage(rect(), FScreen);
}

void TScreenColorPicker::mouseMoveEvent(QMouseEvent* Event)
{
    ShowInfo(Event->globalPosition().toPoint());
}

void TScreenColorPicker::mouseReleaseEvent(QMouseEvent* Event)
{
    hide();
    FInfo->hide();
    // Only the left button picks a colour; the windows are hidden before the signal, so Pick
    // resumes with them gone.
    Q_EMIT Finished(Event->button() == Qt::LeftButton ? ColorAt(Event->position().toPoint()) : std::nullopt);
}

void TScreenColorPicker::keyPressEvent(QKeyEvent* Event)
{
    // Other keys are dropped, not passed to the base class.
    if (Event->key() != Qt::Key_Escape)
        return;
    hide();
    FInfo->hide();
    Q_EMIT Finished(std::nullopt);
}

void TScreenColorPicker::ShowInfo(QPoint Global)
{
    // ColorAt expects window coordinates, so the screen position is mapped first.
    const std::optional<int> Color = ColorAt(mapFromGlobal(Global));
    if (!Color) {
        FInfo->hide();
        return;
    }
    const QColor C = QColor::fromRgb(ka::TableColorToColor32(*Color));
    FSwatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(C.name()));
    FText->setText(QStringLiteral("(%1, %2, %3)").arg(C.red()).arg(C.green()).arg(C.blue()));
    // Sized to the new text first, so that the edge check below uses the current width.
    FInfo->adjustSize();
    // Right of the pointer, or left of it near the screen's right edge.
    QPoint At = Global + QPoint(InfoDistance, InfoDistance);
    if (At.x() + FInfo->width() > geometry().right())
        At.setX(Global.x() - InfoDistance - FInfo->width());
    FInfo->move(At);
    FInfo->show();
    FInfo->raise();
}
