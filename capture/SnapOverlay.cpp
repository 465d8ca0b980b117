/*
 * Shows a frameless, always-on-top widget over the whole virtual desktop, paints a frozen screen
 * image on it, and turns mouse and key input into a chosen area or colour. Run shows the widget
 * and waits until it is exposed. It then grabs the keyboard and spins a local event loop until End
 * stores a result and quits that loop. Each pointer position goes through ToScreen into
 * frozen-image pixels, and MoveTo reshapes the current rectangle for the mode. Clicks go through
 * DoMouseDownLeftButton, which either extends the selection or calls Finish or FinishPolygon;
 * these cut the pixels and call End. In rectangle mode, a drag followed by a release enters an
 * adjusting state in which grips move or resize the rectangle until Enter or a double click takes
 * it.
 */
#include "capture/SnapOverlay.h"

#include "capture/AreaCut.h"
#include "capture/CaptureGeometry.h"

#include "platform/X11Desktop.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtGui/QWindow>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QScreen>

namespace {

// The panel is measured in frozen-image pixels, because paintEvent scales the painter to those
// pixels. The text areas below are derived from it: HintRoom is 220 - 17 - 4 = 199 and ValueRoom
// is 220 - 102 - 4 = 114.
constexpr int PanelWidth = 220, PanelHeight = 130;
// 13 source pixels are stretched into a 78-pixel square, so each magnified pixel is 6 × 6.
constexpr int MagnifiedPixels = 13, MagnifierSize = 78;
constexpr int HintLeft = 17, HintRoom = PanelWidth - HintLeft - 4;
constexpr int ValueLeft = 102, ValueRoom = PanelWidth - ValueLeft - 4;
// Multiplied by FScale wherever it is used, so the grab tolerance and handle size stay the same on
// screen at any scaling.
constexpr int GripSize = 6; // overlay pixels of a resize handle
const QColor Yellow(255, 255, 0);

// Two uppercase hex digits per component, in the order given; for example (255, 0, 16) gives
// "FF0010". Callers choose the order (RGB or BGR).
QString Hex6(int A, int B, int C)
{
    return QStringLiteral("%1%2%3")
        .arg(A, 2, 16, QLatin1Char('0'))
        .arg(B, 2, 16, QLatin1Char('0'))
        .arg(C, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// rgMove and the eight edge and corner grips get resize or move cursors; rgNone and any other
// value fall back to the crosshair.
Qt::CursorShape GripCursor(TRectGrip Grip)
{
    switch (Grip) {
    case TRectGrip::rgMove: return Qt::SizeAllCursor;
    case TRectGrip::rgLeft:
    case TRectGrip::rgRight: return Qt::SizeHorCursor;
    case TRectGrip::rgTop:
    case TRectGrip::rgBottom: return Qt::SizeVerCursor;
    case TRectGrip::rgTopLeft:
    case TRectGrip::rgBottomRight: return Qt::SizeFDiagCursor;
    case TRectGrip::rgTopRight:
    case TRectGrip::rgBottomLeft: return Qt::SizeBDiagCursor;
    default: return Qt::CrossCursor;
    }
}

} // namespace

TSnapOverlay::TSnapOverlay(QImage Frozen, TSnapMode Mode, QSize FixedSize, TSnapTexts Texts)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
                           Qt::Tool),
      FBitScreen(std::move(Frozen)), FSnapMode(Mode), FSnapSize(FixedSize), FTexts(std::move(Texts))
{
    // paintEvent always starts by drawing the whole frozen image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive without a button held, so the magnifier and crosshair follow the pointer
    // before any click.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // virtualGeometry spans every screen. Without a primary screen, the overlay takes the frozen
    // image's own size, which makes FScale 1.
    const QRect Desktop = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->virtualGeometry()
                                                           : QRect(QPoint(0, 0), FBitScreen.size());
    setGeometry(Desktop);
    // Device pixels per overlay pixel; for example, a 3840-pixel-wide image over a 1920-wide
    // desktop gives 2.0. A zero-width desktop keeps the scale at 1.
    FScale = Desktop.width() > 0 ? double(FBitScreen.width()) / Desktop.width() : 1;
    // Only window mode polls the window under the pointer, about three times a second; the same
    // timer also drives the blinking frame.
    if (FSnapMode == TSnapMode::smWindow) {
        FWindowTimer.setInterval(333);
        connect(&FWindowTimer, &QTimer::timeout, this, &TSnapOverlay::UpdateWindowRect);
    }
    // Colour picking shows a pointing hand; every other mode shows a crosshair.
    setCursor(FSnapMode == TSnapMode::smPickColor ? Qt::PointingHandCursor : Qt::CrossCursor);
}

TSnapOverlay::~TSnapOverlay() = default;

std::optional<TSnapResult> TSnapOverlay::Run()
{
    QEventLoop Loop;
    // Lets End quit this loop; the loop lives only while Run is on the stack.
    FLoop = &Loop;
    // A Wayland compositor puts windows where it likes: the overlay asks to
    // fill its output instead of placing itself over the desktop.
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        showFullScreen();
    else
        show();
    raise();
    // Bypassing the window manager means no focus is given: take the keys,
    // which the X server allows only once the window is on the screen.
    QElapsedTimer Waited;
    Waited.start();
    // Waits at most one second for the window to be exposed; keyboard grabbing needs a mapped
    // window.
    while (windowHandle() && !windowHandle()->isExposed() && Waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    activateWindow();
    grabKeyboard();
    if (FSnapMode == TSnapMode::smWindow)
        FWindowTimer.start();
    // A key or click handled while waiting may have ended the overlay already.
    if (!FEnded)
        Loop.exec();
    // Cleared before the loop goes out of scope, so a later End only records its result and
    // touches no dead loop.
    FLoop = nullptr;
    releaseKeyboard();
    hide();
    // The moved-out optional is nullopt on cancel and on a failed cut.
    return std::move(FResult);
}

void TSnapOverlay::End(std::optional<TSnapResult> Result)
{
    // FEnded lets Run skip exec when End already ran during the exposure wait. Stopping the timer
    // stops window polling once a result is fixed.
    FResult = std::move(Result);
    FEnded = true;
    FWindowTimer.stop();
    if (FLoop)
        FLoop->quit();
}

void TSnapOverlay::Finish(const QRect& Area)
{
    // A rectangle the cut rejects ends the overlay as cancelled. A taken area is reported clipped
    // to the frozen image.
    std::optional<QImage> Pixels = CutRect(FBitScreen, Area);
    if (!Pixels)
        return End(std::nullopt);
    End(TSnapResult{std::move(*Pixels), Area.intersected(FBitScreen.rect())});
}

QPoint TSnapOverlay::ToScreen(QPointF Local) const
{
    // Truncates toward zero; for example, local (100.7, 50.2) at scale 1.5 gives (151, 75).
    return QPoint(int(Local.x() * FScale), int(Local.y() * FScale));
}

void TSnapOverlay::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // Seeds FCurPoint from the current pointer, so the panel and magnifier sit at the pointer
    // before the first move event.
    MoveTo(ToScreen(mapFromGlobal(QCursor::pos())));
}

void TSnapOverlay::MoveTo(QPoint Point)
{
    FCurPoint = Point;
    // While a grip is held, the rectangle is recomputed from the snapshot taken at the press plus
    // the total offset since then, so the steps of a drag do not accumulate. DragGrip receives the
    // frozen image's bounds.
    if (FAdjusting) {
        if (FGrip != TRectGrip::rgNone)
            FCurRect = DragGrip(FGripRect, FGrip, FCurPoint - FGripFrom, FBitScreen.rect());
    } else if (FSnapMode == TSnapMode::smRect && FStarted)
        FCurRect = DragRect(FStartPoint, FCurPoint);
    else if (FSnapMode == TSnapMode::smFixRect)
        FCurRect = QRect(FCurPoint, FSnapSize);
    // Window mode repaints from its timer instead of on every move.
    if (FSnapMode != TSnapMode::smWindow)
        update();
}

void TSnapOverlay::DoMouseDownLeftButton(QPoint Point)
{
    switch (FSnapMode) {
    case TSnapMode::smRect:
        // Rectangle mode: the first click anchors one corner; the second click takes the rectangle
        // spanned to the pointer.
        if (!FStarted) {
            FStartPoint = Point;
            FStarted = true;
            MoveTo(Point);
        } else {
            MoveTo(Point);
            Finish(FCurRect);
        }
        break;
    case TSnapMode::smPolygon:
        // A repeated click on the last corner adds no duplicate point.
        if (FPoints.isEmpty() || FPoints.last() != Point)
            FPoints << Point;
        update();
        break;
    case TSnapMode::smFixRect:
        MoveTo(Point);
        Finish(FCurRect);
        break;
    case TSnapMode::smWindow:
        // Window mode: the first click only arms the capture; the next one takes whatever window
        // rectangle the timer last found.
        if (!FStarted)
            FStarted = true;
        else
            Finish(FCurRect);
        break;
    default:
        // Any other mode, colour picking included, ends with no picture, so Run returns nullopt.
        End(std::nullopt);
        break;
    }
}

void TSnapOverlay::FinishPolygon()
{
    std::optional<QImage> Pixels = CutPolygon(FBitScreen, FPoints);
    if (!Pixels)
        return End(std::nullopt);
    // The reported box is the bounding rectangle of the polygon's winding-filled area, clipped to
    // the frozen image.
    const QRect Box = QRegion(FPoints, Qt::WindingFill).intersected(FBitScreen.rect()).boundingRect();
    End(TSnapResult{std::move(*Pixels), Box});
}

// A press on the dragged rectangle takes hold of an edge, a corner or the
// inside; a press elsewhere drops it and starts a new one (false).
bool TSnapOverlay::AdjustPress(QPoint Point)
{
    // The tolerance is scaled to device pixels; for example, at FScale 2 a press within about 12
    // pixels of a grip takes it.
    FGrip = GripAt(FCurRect, Point, int(GripSize * FScale));
    if (FGrip == TRectGrip::rgNone) {
        // Clearing both flags lets mousePressEvent treat this same press as the first click of a
        // new rectangle.
        FAdjusting = false;
        FStarted = false;
        return false;
    }
    FGripFrom = Point;
    FGripRect = FCurRect;
    return true;
}

void TSnapOverlay::ShowGripCursor(QPoint Point)
{
    setCursor(GripCursor(GripAt(FCurRect, Point, int(GripSize * FScale))));
}

void TSnapOverlay::UpdateWindowRect()
{
    // Passes the overlay's own window id along with the pointer's position in frozen-image pixels.
    // When no window is found, FCurRect becomes an empty rectangle, which paintEvent skips.
    const std::optional<QRect> Under = ka::X11WindowAt(ToScreen(mapFromGlobal(QCursor::pos())), std::uint32_t(winId()));
    FCurRect = Under ? Under->intersected(FBitScreen.rect()) : QRect();
    // Toggled on each tick, so the frame is drawn on every other tick and blinks.
    FDisplayWindow = !FDisplayWindow;
    update();
}

void TSnapOverlay::NavigateCursor(int Key)
{
    // One device pixel, however the screen is scaled.
    QPoint Step;
    switch (Key) {
    case Qt::Key_Left: Step = {-1, 0}; break;
    case Qt::Key_Right: Step = {1, 0}; break;
    case Qt::Key_Up: Step = {0, -1}; break;
    // Key_Down and any other key step downward; KeyListen only sends the four arrows here.
    default: Step = {0, 1}; break;
    }
    const QPoint Target = FCurPoint + Step;
    // The real pointer is moved in overlay coordinates. MoveTo then uses Target directly, so the
    // point moves exactly one device pixel and does not depend on converting back through
    // ToScreen.
    QCursor::setPos(mapToGlobal(QPointF(Target.x() / FScale, Target.y() / FScale)).toPoint());
    MoveTo(Target);
}

bool TSnapOverlay::KeyListen(int Key)
{
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While adjusting, Enter takes the rectangle as it stands; otherwise Enter acts as a left
        // click at the current point.
        if (FAdjusting)
            Finish(FCurRect);
        else
            DoMouseDownLeftButton(FCurPoint);
        return true;
    case Qt::Key_Escape:
        End(std::nullopt);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        NavigateCursor(Key);
        return true;
    default:
        // Unhandled keys return false, so keyPressEvent passes them on to QWidget.
        return false;
    }
}

void TSnapOverlay::keyPressEvent(QKeyEvent* Event)
{
    if (!KeyListen(Event->key()))
        QWidget::keyPressEvent(Event);
}

void TSnapOverlay::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint At = ToScreen(Event->position());
    MoveTo(At);
    // The grip cursor is refreshed only while hovering; during a drag it keeps the shape chosen at
    // the press.
    if (FAdjusting && !FPressed)
        ShowGripCursor(At);
}

void TSnapOverlay::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint At = ToScreen(Event->position());
    // mouseReleaseEvent ignores a left release unless this flag shows the press reached the
    // overlay.
    FPressed = true;
    // A press on a grip only starts a move or resize; a press elsewhere falls through as a fresh
    // click.
    if (FAdjusting && AdjustPress(At))
        return;
    setCursor(Qt::CrossCursor);
    DoMouseDownLeftButton(At);
}

void TSnapOverlay::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint At = ToScreen(Event->position());
    // A right-button release cancels in every mode.
    if (Event->button() == Qt::RightButton) {
        End(std::nullopt);
        return;
    }
    if (Event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    if (FAdjusting) {
        // Releasing a grip ends that drag; the rectangle stays adjustable.
        FGrip = TRectGrip::rgNone;
        ShowGripCursor(At);
    } else if (FSnapMode == TSnapMode::smRect && FStarted && At != FStartPoint) {
        // A dragged rectangle stays to be moved and resized before it is taken.
        MoveTo(At);
        FAdjusting = true;
        ShowGripCursor(At);
        update();
    }
}

void TSnapOverlay::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint At = ToScreen(Event->position());
    // A double click follows the first press's click, so in polygon mode the last corner is
    // already in FPoints.
    if (FSnapMode == TSnapMode::smPolygon)
        FinishPolygon();
    else if (FAdjusting)
        Finish(FCurRect);
    else
        DoMouseDownLeftButton(At);
}

void TSnapOverlay::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    // Everything is drawn in the frozen screen's device pixels.
    Painter.scale(1 / FScale, 1 / FScale);
    // The full frozen image is drawn first, which is why the widget can declare its paint opaque.
    Painter.drawImage(QPoint(0, 0), FBitScreen);
    const QPen Red(QColor(255, 0, 0), 1);
    switch (FSnapMode) {
    case TSnapMode::smRect:
        if (FAdjusting) {
            PaintAdjusting(Painter);
            break;
        }
        if (!FStarted) {
            // XOR white lines stay visible over any colour and cross the whole image at the
            // pointer.
            Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            Painter.setPen(QPen(Qt::white, 1));
            Painter.drawLine(0, FCurPoint.y(), FBitScreen.width(), FCurPoint.y());
            Painter.drawLine(FCurPoint.x(), 0, FCurPoint.x(), FBitScreen.height());
            Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        }
        // A started rectangle is framed the same way as a fixed-size one.
        [[fallthrough]];
    case TSnapMode::smFixRect:
        Painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        Painter.setPen(Red);
        // Shrunk by one so the one-pixel frame lies inside the taken area.
        Painter.drawRect(FCurRect.adjusted(0, 0, -1, -1));
        Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case TSnapMode::smPolygon:
        Painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        Painter.setPen(Red);
        Painter.drawPolyline(FPoints);
        if (!FPoints.isEmpty())
            Painter.drawLine(FPoints.last(), FCurPoint);
        Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case TSnapMode::smWindow:
        // The 4-pixel pen is inset by 2, so the whole stroke lies inside the window's rectangle.
        if (FDisplayWindow && !FCurRect.isEmpty()) {
            Painter.setPen(QPen(QColor(255, 0, 0), 4));
            Painter.drawRect(FCurRect.adjusted(2, 2, -2, -2));
        }
        // Window mode returns before the info panel is drawn.
        return;
    default:
        break;
    }
    PaintInfoPanel(Painter);
}

// The rectangle being adjusted: the screen around it darkened, its frame
// and a handle on every corner and edge.
void TSnapOverlay::PaintAdjusting(QPainter& Painter) const
{
    // Darkens everything except the rectangle, by clipping a translucent black fill to the outside
    // region.
    QRegion Around(FBitScreen.rect());
    Around -= FCurRect;
    Painter.setClipRegion(Around);
    Painter.fillRect(FBitScreen.rect(), QColor(0, 0, 0, 100));
    Painter.setClipping(false);
    // The frame pen grows with the scale and is at least 1 pixel wide.
    const QPen Red(QColor(255, 0, 0), std::max(1, int(FScale)));
    Painter.setPen(Red);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(FCurRect.adjusted(0, 0, -1, -1));
    // For example, at FScale 1.5, Half is int(4.5) = 4, so each handle is 8 × 8 around its point.
    const int Half = int(GripSize * FScale / 2);
    const QRect& R = FCurRect;
    const QPoint Centre = R.center();
    // Eight handles clockwise from top-left: the corners and the midpoints of the edges.
    const QPoint Grips[] = {R.topLeft(),     {Centre.x(), R.top()},    R.topRight(), {R.right(), Centre.y()},
                            R.bottomRight(), {Centre.x(), R.bottom()}, R.bottomLeft(), {R.left(), Centre.y()}};
    Painter.setBrush(Qt::white);
    for (const QPoint& Grip : Grips)
        Painter.drawRect(QRect(Grip - QPoint(Half, Half), QSize(2 * Half, 2 * Half)));
    Painter.setBrush(Qt::NoBrush);
}

// A line of the panel's text, in a smaller font when it would run past the
// panel's edge (Room pixels from At), and cut short with "…" when even that
// is too wide.
void TSnapOverlay::PaintHint(QPainter& Painter, QPoint At, const QString& Text, int Room) const
{
    constexpr double SmallestPoints = 7;
    QFont Font = font();
    // Shrinks by half a point until the text fits in Room or 7 points is reached. A font sized in
    // pixels reports -1 points, so the loop does not run.
    while (QFontMetricsF(Font).horizontalAdvance(Text) > Room && Font.pointSizeF() > SmallestPoints)
        Font.setPointSizeF(std::max(SmallestPoints, Font.pointSizeF() - 0.5));
    Painter.setFont(Font);
    // Whatever still does not fit is elided at the right edge.
    Painter.drawText(At, QFontMetrics(Font).elidedText(Text, Qt::ElideRight, Room));
    // Restores the widget font for the drawing that follows.
    Painter.setFont(font());
}

void TSnapOverlay::PaintInfoPanel(QPainter& Painter) const
{
    int Dx = 20, Dy = 13, BackX = 20, BackY = 13;
    // A fixed-size rectangle hangs below the pointer, so its panel goes 8 pixels under the
    // rectangle instead of beside the pointer.
    if (FSnapMode == TSnapMode::smFixRect) {
        Dx = 0;
        Dy = FSnapSize.height() + 8;
        BackX = BackY = 8;
    }
    int Left = FCurPoint.x() + Dx, Top = FCurPoint.y() + Dy;
    // Flips the panel to the other side when it would cross the image edge. For example, on a
    // 1920-wide image with the pointer at x 1800, 1820 + 220 ≥ 1920, so Left becomes 1800 - 20 -
    // 220 = 1560.
    if (Left + PanelWidth >= FBitScreen.width())
        Left = FCurPoint.x() - BackX - PanelWidth;
    if (Top + PanelHeight >= FBitScreen.height())
        Top = FCurPoint.y() - BackY - PanelHeight;
    const QRect Panel(Left, Top, PanelWidth, PanelHeight);
    // Black is drawn first, then the screen behind the panel at 100/255 opacity, which leaves a
    // darkened backdrop.
    Painter.fillRect(Panel, Qt::black);
    Painter.setOpacity(100.0 / 255);
    Painter.drawImage(Panel.topLeft(), FBitScreen, Panel);
    Painter.setOpacity(1);

    // The pointer's pixel is the seventh of thirteen, so it lands at Left + 10 + 6 × 6 = Left +
    // 46, where the centre marker is drawn.
    const QRect Around(FCurPoint - QPoint(6, 6), QSize(MagnifiedPixels, MagnifiedPixels));
    Painter.drawImage(QRect(Left + 10, Top + 10, MagnifierSize, MagnifierSize), FBitScreen, Around);
    // A point off the image reads as black.
    const QRgb Under = FBitScreen.rect().contains(FCurPoint) ? FBitScreen.pixel(FCurPoint) : qRgb(0, 0, 0);
    const QRect Centre(Left + 46, Top + 46, 6, 6);
    // XORing white onto mid-grey (128, 128, 128) would give (127, 127, 127) and hide the marker,
    // so that one colour gets a plain black pen.
    if (Under == qRgb(128, 128, 128)) {
        Painter.setPen(Qt::black);
    } else {
        Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        Painter.setPen(Qt::white);
    }
    Painter.drawRect(Centre);
    Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const int R = qRed(Under), G = qGreen(Under), B = qBlue(Under);
    const int X = Left + ValueLeft;
    Painter.setPen(Yellow);
    const auto Line = [&](int Y, const QString& Text) { PaintHint(Painter, QPoint(X, Y + 12), Text, ValueRoom); };
    if (FSnapMode == TSnapMode::smPickColor) {
        Line(Top + 14, QStringLiteral("RGB  (%1, %2, %3)").arg(R).arg(G).arg(B));
        // Red in the low byte; for example, (1, 2, 3) gives 1 + 512 + 196608 = 197121.
        Line(Top + 36, QStringLiteral("INT  %1").arg(R + 256 * G + 65536 * B));
        // Components in B, G, R order after $00.
        Line(Top + 58, QStringLiteral("Delphi  $00") + Hex6(B, G, R));
        Line(Top + 80, QStringLiteral("HTML  #") + Hex6(R, G, B));
        return;
    }
    Line(Top + 14, FTexts.Coord + QStringLiteral(" (%1, %2)").arg(FCurPoint.x()).arg(FCurPoint.y()));
    Line(Top + 58, FTexts.Color + QStringLiteral(" (%1, %2, %3)").arg(R).arg(G).arg(B));
    // A size is shown only once a rectangle exists.
    const bool ShowsSize = (FSnapMode == TSnapMode::smRect && FStarted) || FSnapMode == TSnapMode::smFixRect;
    if (ShowsSize)
        Line(Top + 36, FTexts.Size + QStringLiteral(" (%1 × %2)").arg(FCurRect.width()).arg(FCurRect.height()));
    Painter.setPen(Qt::white);
    // Polygon mode always shows its own hint. Otherwise the hint depends on adjusting first, then
    // on whether a size is shown.
    const QString Hint = FSnapMode == TSnapMode::smPolygon ? FTexts.MultiClick
                         : FAdjusting                      ? FTexts.Adjust
                         : ShowsSize                       ? FTexts.OK
                                                           : FTexts.Start;
    PaintHint(Painter, QPoint(Left + HintLeft, Top + 97 + 12), Hint, HintRoom);
    PaintHint(Painter, QPoint(Left + HintLeft, Top + 113 + 12), FTexts.ArrowKey, HintRoom);
}
