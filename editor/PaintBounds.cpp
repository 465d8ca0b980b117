/*
 * Records, without drawing anything, the device rectangle of every drawing call as one region,
 * through an engine that the device hands to any QPainter opened on it. The painter's state
 * changes arrive in updateState, which keeps the current transform and how far the pen reaches
 * past a shape's outline. Each draw call then maps its logical bounds through that transform and
 * widens them by that reach. Covered clips the collected region to the device size. The device
 * reports the size and resolution it was given, so fonts measure as they would on the intended
 * device.
 */
#include "editor/PaintBounds.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtGui/QTextItem>

#include <climits>
#include <cmath>

class TPaintBoundsEngine : public QPaintEngine {
public:
    TPaintBoundsEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& State) override
    {
        if (State.state() & DirtyTransform)
            FTransform = State.transform();
        if (State.state() & DirtyPen) {
            const QPen Pen = State.pen();
            // A pen reaches half its width past the outline, rounded up, and a width below 1
            // (cosmetic) counts as 1: width 3 gives ceil(1.5) = 2, width 0 gives 1, and NoPen
            // gives 0.
            FPenReach = Pen.style() == Qt::NoPen ? 0 : int(std::ceil(std::max(1.0, Pen.widthF()) / 2));
        }
    }

    void drawPath(const QPainterPath& Path) override { Add(Path.boundingRect(), FPenReach); }
    void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode) override
    {
        Add(QPolygonF(QList<QPointF>(Points, Points + Count)).boundingRect(), FPenReach);
    }
    // Pictures and text have no pen reach, so only the one anti-aliasing pixel is added.
    void drawPixmap(const QRectF& Target, const QPixmap&, const QRectF&) override { Add(Target, 0); }
    void drawImage(const QRectF& Target, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        Add(Target, 0);
    }
    void drawTextItem(const QPointF& P, const QTextItem& Item) override
    {
        // The text box runs from the ascent above the baseline point to the descent below it, as
        // wide as the item.
        Add(QRectF(P.x(), P.y() - Item.ascent(), Item.width(), Item.ascent() + Item.descent()), 0);
    }

    QRegion Covered;

private:
    // One more pixel all round for anti-aliased edges.
    void Add(const QRectF& Rect, int Reach)
    {
        // The rectangle is transformed before it is aligned, so a rotated shape gets the box of
        // its turned corners. Example: Rect (0.5, 0.5, 10×10) with Reach 2 aligns to (0, 0, 11×11)
        // and widens by 3 on every side to (-3, -3, 17×17).
        Covered += FTransform.mapRect(Rect).toAlignedRect().adjusted(-Reach - 1, -Reach - 1, Reach + 1, Reach + 1);
    }

    QTransform FTransform;
    // 1 is the reach of a default 1-pixel pen, used until a pen state arrives.
    int FPenReach = 1;
};

TPaintBoundsDevice::TPaintBoundsDevice(QSize Size, int DpiX, int DpiY)
    : FSize(Size), FDpiX(DpiX), FDpiY(DpiY), FEngine(std::make_unique<TPaintBoundsEngine>())
{
}

TPaintBoundsDevice::~TPaintBoundsDevice() = default;

QPaintEngine* TPaintBoundsDevice::paintEngine() const
{
    return FEngine.get();
}

QRegion TPaintBoundsDevice::Covered() const
{
    // Painting may spill past the device edges; only the part inside the device is reported.
    return FEngine->Covered.intersected(QRect(QPoint(0, 0), FSize));
}

int TPaintBoundsDevice::metric(PaintDeviceMetric Metric) const
{
    switch (Metric) {
    case PdmWidth:
        return FSize.width();
    case PdmHeight:
        return FSize.height();
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return FDpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return FDpiY;
    case PdmWidthMM:
        // Millimetres follow from pixels and dots per inch: 600 pixels at 96 dpi give int(158.75)
        // = 158.
        return int(FSize.width() * 25.4 / FDpiX);
    case PdmHeightMM:
        return int(FSize.height() * 25.4 / FDpiY);
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    default:
        return QPaintDevice::metric(Metric);
    }
}
