/*
 * TOverlayPainter is built for a single paint from a document it only reads, the view's QPainter
 * and the view size. It keeps references to these, so it must not outlive them. Paint draws each
 * layer in turn, so later layers lie over earlier ones. Most marks are collected into a
 * TInvertedShapes and painted clipped to the view rectangle. The effect brush, guides and size
 * label are drawn straight onto the painter. Where the painter's state changes, it is saved and
 * restored so later layers start from the same state.
 */
#include "document/OverlayPainter.h"

#include "document/CanvasHandles.h"
#include "document/ImageDraw.h"
#include "document/InvertedShapes.h"

#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"

#include "common/KaMath.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

// Guides are one view pixel wide and drawn in this colour.
constexpr QRgb GuideColor = qRgb(0, 160, 255);
// The background of the centred canvas size label.
constexpr QRgb LabelColor = qRgb(255, 255, 225);
// The label box is this tall; LabelPadding is added on each side of the text.
constexpr int LabelHeight = 15;
constexpr int LabelPadding = 3;

} // namespace

TOverlayPainter::TOverlayPainter(const TImageDraw& Document, QPainter& ViewPainter, QSize ViewSize)
    : FDoc(Document), FPainter(ViewPainter), FViewSize(ViewSize)
{
}

// The whole view in view pixels, from the origin; inverted marks are clipped to it.
QRect TOverlayPainter::ViewRect() const
{
    return QRect(QPoint(0, 0), FViewSize);
}

// Handles are drawn in object mode. The process and effect cursors are drawn only while the
// pointer is inside the view.
void TOverlayPainter::Paint()
{
    if (FDoc.ControlMode() == TControlMode::cmObject)
        PaintObjectHandles();
    else if (FDoc.ControlMode() == TControlMode::cmProcess && FDoc.PointerInView())
        PaintProcessCursor();
    else if (FDoc.ControlMode() == TControlMode::cmEffectDraw && FDoc.PointerInView())
        PaintEffectBrush();
    PaintCanvasHandles();
    // The canvas drag frame is drawn only while a canvas handle (index 1 to 8) is picked and the
    // left button is down.
    if (FDoc.CanvasCtrIndex() > 0 && FDoc.LeftMouseDown())
        PaintCanvasDrag();
    PaintGuides();
    PaintGradientDrag();
    PaintRuler();
}

void TOverlayPainter::PaintObjectHandles()
{
    const TDataTable& DT = FDoc.DT();
    // The first pass stops at the first object that is being drawn out.
    bool AnyCreating = false;
    for (int i = 0; i < DT.ItemCount() && !AnyCreating; ++i)
        if (const TImgShape* Shape = ka::ShapeOf(*DT.Items(i)))
            AnyCreating = Shape->Creating();
    for (int i = 0; i < DT.ItemCount(); ++i) {
        TImgShape* Shape = ka::ShapeOf(*DT.Items(i));
        if (!Shape)
            continue;
        // While an object is being drawn out, only the kinds whose creation
        // shows handles draw theirs.
        const TShapeType Type = Shape->ShapeType();
        if (AnyCreating && Type != TShapeType::shCrop && Type != TShapeType::shSelection &&
            Type != TShapeType::shFreeShape)
            continue;
        // Handle positions are recalculated on every paint, since the view may have scrolled or
        // zoomed.
        Shape->CalcControlPoints();
        Shape->DrawControlPoint(FPainter);
    }
}

void TOverlayPainter::PaintProcessCursor()
{
    const int Width = FDoc.ProcessWidth();
    // The tip size in view pixels, at least 1. Width 4 at Scale 0.5 gives 2, and Width 1 at Scale
    // 0.25 rounds to 0 and is raised to 1.
    const int E = std::max(1, ka::RoundToInt(Width * double(FDoc.Scale())));
    const QPoint Pointer = FDoc.ViewPoint(FDoc.MovedX(), FDoc.MovedY());
    const TProcessBitmapMode Mode = FDoc.ProcessMode();
    TInvertedShapes Shapes;
    if (E == 1) {
        Shapes.AddPixel(Pointer);
        // Ticks around the single pixel so that it can be found at all.
        if (FDoc.Scale() < 3)
            for (const QPoint Tick : {QPoint(-6, 0), QPoint(6, 0), QPoint(0, -6), QPoint(0, 6)})
                Shapes.AddPixel(Pointer + Tick);
    } else if (Mode == TProcessBitmapMode::pbmStamp && FDoc.PressAlt()) {
        // Picking the clone source: a fixed-size sight on the pointer.
        const QRect Sight(Pointer - QPoint(9, 9), QSize(19, 19));
        // The sight is 19 pixels square, from 9 before the pointer to 9 after. Its cross lines
        // reach 7 on each side of the pointer.
        Shapes.AddEllipse(Sight);
        Shapes.AddLine({Sight.left() + 2, Pointer.y()}, {Sight.left() + 16, Pointer.y()});
        Shapes.AddLine({Pointer.x(), Sight.top() + 2}, {Pointer.x(), Sight.top() + 16});
    } else if (Mode == TProcessBitmapMode::pbmBrush || Mode == TProcessBitmapMode::pbmStamp) {
        // The tip is centred on the pointer.
        Shapes.AddEllipse(QRect(Pointer - QPoint(E / 2, E / 2), QSize(E, E)));
        const std::optional<QPoint> Source = FDoc.CloneSource();
        if (Mode == TProcessBitmapMode::pbmStamp && Source && FDoc.ProcessStampStartX() != TImageDraw::NoPosition) {
            // Where the stamp takes its pixels from: the start (a tip corner)
            // maps onto the picked source point.
            const QPoint TipCorner(FDoc.MovedX() - Width / 2, FDoc.MovedY() - Width / 2);
            // Example: the stamp starts at (100, 100), the source is (40, 60), the pointer is at
            // (110, 105) and Width is 10. The tip corner is then (105, 100), and Taken is (105 +
            // 40 - 100, 100 + 60 - 100) = (45, 60).
            const QPoint Taken =
                TipCorner + *Source - QPoint(FDoc.ProcessStampStartX(), FDoc.ProcessStampStartY());
            Shapes.AddCross(FDoc.ViewPoint(Taken.x(), Taken.y()), 7);
        }
    } else {
        // Pencil and eraser paint a square whose top-left is the pointer.
        Shapes.AddRect(QRect(Pointer, QSize(E, E)));
    }
    Shapes.Paint(FPainter, ViewRect());
}

void TOverlayPainter::PaintEffectBrush()
{
    // The brush rectangle is in picture pixels. Both corners are mapped to view pixels, and the
    // ellipse is drawn between them.
    const QRect Brush = FDoc.EffectDrawRect();
    const QPoint TopLeft = FDoc.ViewPoint(Brush.left(), Brush.top());
    const QPoint BottomRight = FDoc.ViewPoint(Brush.left() + Brush.width(), Brush.top() + Brush.height());
    // The pen is red, 1 pixel by default. Bokeh uses white at 2 pixels, and the highlighter uses
    // its own colour at 2 pixels.
    QPen Pen(Qt::red, 1);
    if (FDoc.EffectMode() == TEffectMode::emBokeh)
        Pen = QPen(Qt::white, 2);
    else if (FDoc.EffectMode() == TEffectMode::emHighlighter)
        Pen = QPen(QColor::fromRgba(FDoc.EffectDrawColor()), 2);
    FPainter.save();
    FPainter.setRenderHint(QPainter::Antialiasing);
    FPainter.setPen(Pen);
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawEllipse(QRectF(TopLeft, BottomRight));
    FPainter.restore();
}

void TOverlayPainter::PaintCanvasHandles()
{
    const QImage Handle = FDoc.CtrBmpW().ConstView();
    // Each handle image is drawn at its rectangle's top-left, and empty rectangles are skipped.
    for (const QRect& R : FDoc.CanvasHandleRects())
        if (!R.isEmpty())
            FPainter.drawImage(R.topLeft(), Handle);
}

void TOverlayPainter::PaintCanvasDrag()
{
    const int Handle = FDoc.CanvasCtrIndex();
    const QRect View = FDoc.PictureViewRect();
    // The picture's view rectangle is turned into sides, and the sides the handle controls are
    // moved by the drag. It is then normalized, so dragging past the opposite side still gives a
    // proper frame.
    const TRect Moved = ka::NormalizeRect(ka::MoveCanvasSides(
        {View.left(), View.top(), View.left() + View.width(), View.top() + View.height()}, Handle,
        FDoc.CanvasCtrDx(), FDoc.CanvasCtrDy()));
    TInvertedShapes Frame;
    // Width and height are kept at least 1, so a collapsed frame still shows.
    Frame.AddDottedRect(QRect(Moved.Left, Moved.Top, std::max(1, Moved.Right - Moved.Left),
                              std::max(1, Moved.Bottom - Moved.Top)));
    Frame.Paint(FPainter, ViewRect());

    const QSize Picture(FDoc.Width(), FDoc.Height());
    // The label gives the picture size the drag would produce, using CanvasDx and CanvasDy, not
    // the view deltas used for the frame.
    PaintSizeLabel(ka::CanvasSizeText(ka::CanvasSizeAfterDrag(Picture, Handle, FDoc.CanvasDx(), FDoc.CanvasDy())));
}

void TOverlayPainter::PaintSizeLabel(const QString& Text)
{
    QFont Font = FPainter.font();
    Font.setPointSize(9);
    // The box width is the text advance plus 3 on each side.
    const int BoxWidth = QFontMetrics(Font, FPainter.device()).horizontalAdvance(Text) + 2 * LabelPadding;
    // The box is centred in the view. An 800 by 600 view with text 50 wide gives a box 56 wide at
    // (372, 292).
    const QRect Box((FViewSize.width() - BoxWidth) / 2, (FViewSize.height() - LabelHeight) / 2, BoxWidth,
                    LabelHeight);
    FPainter.save();
    FPainter.fillRect(Box, QColor(LabelColor));
    FPainter.setFont(Font);
    FPainter.setPen(Qt::black);
    FPainter.drawText(Box, Qt::AlignCenter, Text);
    FPainter.restore();
}

void TOverlayPainter::PaintGuides()
{
    const QColor Color(GuideColor);
    for (const int Y : FDoc.HorzGuides()) {
        const int ViewY = FDoc.ViewPoint(0, Y).y();
        // A guide outside the view is skipped; one inside is drawn across the whole view.
        if (ViewY >= 0 && ViewY < FViewSize.height())
            FPainter.fillRect(QRect(0, ViewY, FViewSize.width(), 1), Color);
    }
    for (const int X : FDoc.VertGuides()) {
        const int ViewX = FDoc.ViewPoint(X, 0).x();
        if (ViewX >= 0 && ViewX < FViewSize.width())
            FPainter.fillRect(QRect(ViewX, 0, 1, FViewSize.height()), Color);
    }
}

void TOverlayPainter::PaintGradientDrag()
{
    // NoPosition means no gradient is being dragged.
    if (FDoc.GradientStartX() == TImageDraw::NoPosition)
        return;
    const QPoint Start = FDoc.ViewPoint(FDoc.GradientStartX(), FDoc.GradientStartY());
    TInvertedShapes Shapes;
    Shapes.AddCross(Start, 6);
    Shapes.AddLine(Start, FDoc.ViewPoint(FDoc.MovedX(), FDoc.MovedY()));
    Shapes.Paint(FPainter, ViewRect());
}

void TOverlayPainter::PaintRuler()
{
    if (!FDoc.RulerEnabled())
        return;
    // Zoomed in, the ends mark the centres of their pixels.
    const int Inside = FDoc.Scale() > 1 ? ka::RoundToInt(FDoc.Scale() / 2.0) : 0;
    const QPoint P1 = FDoc.ViewPoint(FDoc.RulerP1().x(), FDoc.RulerP1().y()) + QPoint(Inside, Inside);
    const QPoint P2 = FDoc.ViewPoint(FDoc.RulerP2().x(), FDoc.RulerP2().y()) + QPoint(Inside, Inside);
    TInvertedShapes Shapes;
    Shapes.AddCross(P1, 5);
    // When both ends coincide, only the larger cross at P1 is drawn.
    if (FDoc.RulerP2() != FDoc.RulerP1()) {
        Shapes.AddCross(P2, 3);
        Shapes.AddLine(P1, P2);
    }
    Shapes.Paint(FPainter, ViewRect());
}
