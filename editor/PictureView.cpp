/*
 * Shows a TImageDraw document in a scroll area and keeps the two in step. The zoom percent becomes
 * the document's scale, and the scroll bar values become the document's offsets through
 * UpdateOffsets. Placement then reads those offsets back for painting and for mapping mouse
 * points. The document reports recompositions through OnViewChanged, and DocumentViewChanged
 * repaints only the changed rectangle and the old and new overlay areas. Painting fills the
 * background, then the canvas, then the visible picture pixels and the overlay. Mouse and wheel
 * input is passed on as signals in viewport pixels.
 */
#include "editor/PictureView.h"

#include "editor/PaintBounds.h"
#include "editor/ZoomSteps.h"

#include "document/ImageDraw.h"

#include "common/KaMath.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QScrollBar>

#include <cstdlib>

namespace {

// One notch of a common mouse wheel.
constexpr int WheelNotch = 120;
// Side of one checkerboard square in view pixels; the tile is two squares by two, 16 by 16.
constexpr int CheckerSquare = 8;
constexpr QRgb CheckerGrey = 0xFFCCCCCC;
constexpr QRgb CheckerWhite = 0xFFFFFFFF;

// Two squares by two: grey where column and row parity agree.
const QImage& CheckerTile()
{
    // Built once, on the first call. Pixel (9, 3) gives 9/8 = 1 and 3/8 = 0; the parities differ,
    // so it is white.
    static const QImage Tile = [] {
        QImage Image(2 * CheckerSquare, 2 * CheckerSquare, QImage::Format_RGB32);
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                Image.setPixel(X, Y, (X / CheckerSquare) % 2 == (Y / CheckerSquare) % 2 ? CheckerGrey : CheckerWhite);
        return Image;
    }();
    return Tile;
}

// The position is rounded to whole viewport pixels; the button, held buttons and modifiers are
// copied as they are.
TViewMouseEvent ViewMouse(const QMouseEvent& Event)
{
    return {Event.position().toPoint(), Event.button(), Event.buttons(), Event.modifiers()};
}

} // namespace

TPictureView::TPictureView(QWidget* Parent) : QAbstractScrollArea(Parent)
{
    // Moves without a button pressed choose the cursor and show the position.
    viewport()->setMouseTracking(true);
    // Every paint covers its whole exposed part.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

TPictureView::~TPictureView()
{
    // Clears the document's OnViewChanged, so the document no longer calls into this destroyed
    // view.
    SetDocument(nullptr);
}

void TPictureView::SetDocument(TImageDraw* Document)
{
    // The old document's callback is cleared before switching, otherwise it would go on calling
    // this view.
    if (FDocument)
        FDocument->OnViewChanged = nullptr;
    FDocument = Document;
    FPictureSize = QSize();
    if (FDocument) {
        FDocument->OnViewChanged = [this](TImageDraw*) { DocumentViewChanged(); };
        // The scale is set before UpdateScrollRanges, which takes its ranges from the document's
        // scaled size.
        FDocument->SetScale(Scale());
        FPictureSize = QSize(FDocument->Width(), FDocument->Height());
    }
    UpdateScrollRanges();
    RepaintAll();
}

void TPictureView::SetZoomPercent(int Percent)
{
    ZoomAt(Percent, viewport()->rect().center());
}

void TPictureView::ZoomAt(int Percent, QPoint ViewPos)
{
    // A request that clamps to the current percent returns here, without repainting or emitting
    // ZoomChanged.
    Percent = ka::ClampZoomPercent(Percent);
    if (Percent == FZoomPercent)
        return;
    const ka::TViewPlacement Before = Placement();
    // The picture point under ViewPos, taken from the old placement. For example, with offset x
    // −200, scale 2 and ViewPos x 100, PictureX = (100 + 200) / 2 = 150. At scale 4 the horizontal
    // bar is then set to 150 × 4 − 100 = 500.
    const double PictureX = double(ViewPos.x() - Before.Offset.x()) / Before.Scale;
    const double PictureY = double(ViewPos.y() - Before.Offset.y()) / Before.Scale;
    FZoomPercent = Percent;
    if (FDocument)
        FDocument->SetScale(Scale());
    // The ranges must fit the new scaled size first, because setValue clamps to the range the bar
    // has at that moment.
    UpdateScrollRanges();
    horizontalScrollBar()->setValue(ka::RoundToInt(PictureX * Scale()) - ViewPos.x());
    verticalScrollBar()->setValue(ka::RoundToInt(PictureY * Scale()) - ViewPos.y());
    // setValue only reaches scrollContentsBy when the value actually changes. This call moves the
    // offsets to the new scale even when both values stayed the same.
    UpdateOffsets();
    RepaintAll();
    Q_EMIT ZoomChanged(FZoomPercent);
}

void TPictureView::ZoomIn()
{
    SetZoomPercent(ka::ZoomInStep(FZoomPercent));
}

void TPictureView::ZoomOut()
{
    SetZoomPercent(ka::ZoomOutStep(FZoomPercent));
}

void TPictureView::FitToWindow()
{
    // maximumViewportSize is the view without its scroll bars, so the fitted picture needs none.
    if (FDocument)
        SetZoomPercent(ka::FitZoomPercent(maximumViewportSize(), FPictureSize));
}

void TPictureView::ActualSize()
{
    SetZoomPercent(ka::ActualSizePercent);
}

void TPictureView::ScrollBy(int Dx, int Dy)
{
    // Values beyond the range are clamped. A change reaches UpdateOffsets through
    // scrollContentsBy.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + Dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + Dy);
}

void TPictureView::CenterOn(QPoint PicturePoint)
{
    const QSize Port = viewport()->size();
    // Adding 0.5 aims at the middle of the pixel. For pixel x 10 at scale 2 in a 200-wide view,
    // the value is 21 − 100 = −79, which the bar clamps to 0.
    horizontalScrollBar()->setValue(ka::RoundToInt((PicturePoint.x() + 0.5) * Scale()) - Port.width() / 2);
    verticalScrollBar()->setValue(ka::RoundToInt((PicturePoint.y() + 0.5) * Scale()) - Port.height() / 2);
}

ka::TViewPlacement TPictureView::Placement() const
{
    // Without a document the offset is zero and the scale still follows the zoom.
    if (!FDocument)
        return {QPoint(), Scale()};
    return {QPoint(FDocument->OffsetHorz(), FDocument->OffsetVert()), Scale()};
}

QSize TPictureView::ScaledSize() const
{
    return FDocument ? QSize(FDocument->ScaleWidth(), FDocument->ScaleHeight()) : QSize();
}

void TPictureView::UpdateScrollRanges()
{
    const QSize Scaled = ScaledSize();
    // Scroll bars shown for a larger zoom would otherwise stay for a picture
    // that fits the view without them, and take their width from it.
    const QSize Whole = maximumViewportSize();
    const bool FitsWithoutBars = Scaled.width() <= Whole.width() && Scaled.height() <= Whole.height();
    const QSize Port = FitsWithoutBars ? Whole : viewport()->size();
    const auto Fit = [](QScrollBar* Bar, int ScaledLength, int PortLength) {
        // The range is the overhang of the picture past the port. For a scaled width of 1000 and a
        // port of 400, the range is 0..600, the page step 400 and the single step 20; a picture
        // narrower than the port gets the range 0..0.
        Bar->setRange(0, std::max(0, ScaledLength - PortLength));
        Bar->setPageStep(PortLength);
        Bar->setSingleStep(std::max(1, PortLength / 20));
    };
    Fit(horizontalScrollBar(), Scaled.width(), Port.width());
    Fit(verticalScrollBar(), Scaled.height(), Port.height());
    // Called even when setRange changed no value, because the scaled size may have changed while
    // the values stayed.
    UpdateOffsets();
}

void TPictureView::UpdateOffsets()
{
    if (!FDocument)
        return;
    const QSize Scaled = ScaledSize();
    const QSize Port = viewport()->size();
    const QPoint Offset(ka::PictureOffset(Scaled.width(), Port.width(), horizontalScrollBar()->value()),
                        ka::PictureOffset(Scaled.height(), Port.height(), verticalScrollBar()->value()));
    // Unchanged offsets cause no repaint and no OffsetsChanged.
    if (Offset == QPoint(FDocument->OffsetHorz(), FDocument->OffsetVert()))
        return;
    FDocument->SetOffsetHorz(Offset.x());
    FDocument->SetOffsetVert(Offset.y());
    RepaintAll();
    Q_EMIT OffsetsChanged();
}

void TPictureView::RepaintAll()
{
    viewport()->update();
    // Records where the overlay is now, after the full repaint, so that DocumentViewChanged can
    // erase it from there later.
    FOverlayRegion = OverlayRegion();
}

void TPictureView::DocumentViewChanged()
{
    // Only reached through the callback SetDocument installs, so FDocument is set.
    const QSize Size(FDocument->Width(), FDocument->Height());
    if (Size != FPictureSize) {
        FPictureSize = Size;
        UpdateScrollRanges();
        RepaintAll();
        return;
    }
    // What the composition changed, give or take the rounding of pixel
    // edges, and where the overlay was and is now.
    const QRect Recomposed = Placement().ViewRect(FDocument->LastDrawRect()).adjusted(-1, -1, 1, 1);
    const QRegion Overlay = OverlayRegion();
    // The old overlay area is repainted to erase it, and the new one to draw it. The update is
    // clipped to the viewport.
    viewport()->update((FOverlayRegion + Overlay + Recomposed).intersected(viewport()->rect()));
    FOverlayRegion = Overlay;
}

QRegion TPictureView::OverlayRegion() const
{
    if (!FDocument)
        return {};
    const QSize Port = viewport()->size();
    // The overlay is painted onto a TPaintBoundsDevice of the viewport's size and DPI instead of
    // the screen, and its Covered region is taken as where the overlay lands.
    TPaintBoundsDevice Bounds(Port, viewport()->logicalDpiX(), viewport()->logicalDpiY());
    QPainter Painter(&Bounds);
    FDocument->PaintOverlay(Painter, Port);
    Painter.end();
    return Bounds.Covered();
}

void TPictureView::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(viewport());
    const QRect Exposed = Event->rect();
    // WA_OpaquePaintEvent means nothing is erased beforehand, so the whole exposed rect is filled
    // first.
    Painter.fillRect(Exposed, palette().color(QPalette::Button));
    if (!FDocument)
        return;
    const ka::TViewPlacement Place = Placement();
    const QRect PictureView(Place.Offset, ScaledSize());
    const QRect Visible = Exposed.intersected(PictureView);
    if (!Visible.isEmpty()) {
        PaintCanvas(Painter, Visible, PictureView.topLeft());
        PaintPicture(Painter, Visible, Place);
    }
    // The overlay is drawn last, over the whole viewport, even when no picture pixel is exposed.
    FDocument->PaintOverlay(Painter, viewport()->size());
}

void TPictureView::PaintCanvas(QPainter& Painter, const QRect& Visible, QPoint PictureOrigin) const
{
    if (!FDocument->CanvasTransparent()) {
        Painter.fillRect(Visible, QColor::fromRgba(FDocument->CanvasColor()));
        return;
    }
    // The squares start at the picture's corner; the origin is brought near
    // the view so that far scrolled pictures keep small numbers.
    const int Period = 2 * CheckerSquare;
    // The origin is reduced modulo the 16-pixel period. For x −37, FloorDiv gives −3, and −37 + 48
    // = 11, which places the squares in the same phase.
    const QPoint Origin(PictureOrigin.x() - Period * ka::FloorDiv(PictureOrigin.x(), Period),
                        PictureOrigin.y() - Period * ka::FloorDiv(PictureOrigin.y(), Period));
    Painter.setBrushOrigin(Origin);
    Painter.fillRect(Visible, QBrush(CheckerTile()));
}

// Only the picture pixels under the visible part are scaled, straight from
// the document's bitmap: nearest pixel when zooming in so that pixels show
// as squares, smooth when zooming out.
void TPictureView::PaintPicture(QPainter& Painter, const QRect& Visible, const ka::TViewPlacement& Place) const
{
    const TBitmap32& Bitmap = FDocument->Bitmap();
    // The picture pixels under Visible, kept within the bitmap's bounds.
    const QRect Source = Place.PictureRect(Visible, QSize(Bitmap.Width(), Bitmap.Height()));
    if (Source.isEmpty())
        return;
    // The QImage wraps the bitmap's memory without copying it. It starts at Source's top-left
    // pixel and uses the full bitmap row as its stride, so each line steps over the pixels left
    // and right of Source.
    const QImage Part(reinterpret_cast<const uchar*>(Bitmap.ScanLine(Source.top()) + Source.left()),
                      Source.width(), Source.height(), qsizetype(Bitmap.Width()) * qsizetype(sizeof(TColor32)),
                      QImage::Format_ARGB32);
    Painter.save();
    // The target rect covers whole scaled pixels, which can reach past Visible; the clip keeps
    // drawing inside it.
    Painter.setClipRect(Visible, Qt::IntersectClip);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, Place.Scale < 1);
    Painter.drawImage(Place.TargetRect(Source), Part);
    Painter.restore();
}

void TPictureView::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    // A new size changes the port and can show or hide the scroll bars.
    UpdateScrollRanges();
    RepaintAll();
}

void TPictureView::scrollContentsBy(int, int)
{
    // The deltas are ignored; the offsets are recomputed from the scroll bar values.
    UpdateOffsets();
}

bool TPictureView::viewportEvent(QEvent* Event)
{
    // The leave is seen on the viewport, where the mouse events arrive.
    if (Event->type() == QEvent::Leave)
        Q_EMIT MouseLeave();
    return QAbstractScrollArea::viewportEvent(Event);
}

void TPictureView::mousePressEvent(QMouseEvent* Event)
{
    // FPressed only follows presses and releases of this view; mouseDoubleClickEvent reads it.
    FPressed |= Event->button();
    Q_EMIT MouseDown(ViewMouse(*Event));
}

void TPictureView::mouseMoveEvent(QMouseEvent* Event)
{
    Q_EMIT MouseMove(ViewMouse(*Event));
}

void TPictureView::mouseReleaseEvent(QMouseEvent* Event)
{
    FPressed &= ~Event->button();
    Q_EMIT MouseUp(ViewMouse(*Event));
}

void TPictureView::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // The press handlers expect both presses of a double click, the second
    // one after the double click (which marks it to be passed over); some
    // platforms send the double click in place of that press.
    const bool PressArrived = FPressed & Event->button();
    FPressed |= Event->button();
    const TViewMouseEvent E = ViewMouse(*Event);
    Q_EMIT DoubleClick(E);
    if (!PressArrived)
        Q_EMIT MouseDown(E);
}

void TPictureView::wheelEvent(QWheelEvent* Event)
{
    // Accepted in both branches, so the wheel never goes on to the parent. Plain turns are left to
    // the receivers of Wheel instead of scrolling here.
    Event->accept();
    const QPoint Pos = Event->position().toPoint();
    if (!(Event->modifiers() & Qt::ControlModifier)) {
        Q_EMIT Wheel(Pos, Event->angleDelta(), Event->modifiers());
        return;
    }
    // Fine-grained wheels send parts of a notch: a step per whole notch.
    FWheelZoomRemainder += Event->angleDelta().y();
    while (std::abs(FWheelZoomRemainder) >= WheelNotch) {
        const bool Up = FWheelZoomRemainder > 0;
        FWheelZoomRemainder -= Up ? WheelNotch : -WheelNotch;
        ZoomAt(Up ? ka::ZoomInStep(FZoomPercent) : ka::ZoomOutStep(FZoomPercent), Pos);
    }
}
