#pragma once
// A paint device that draws nothing and only records where each stroke,
// fill, picture and text would land. The view paints the document's overlay
// onto it to learn which parts of the view the overlay covers, so that a
// change repaints where handles were and are, not the whole view.

#include <QtCore/QSize>
#include <QtGui/QPaintDevice>
#include <QtGui/QRegion>

#include <memory>

class TPaintBoundsEngine;

class TPaintBoundsDevice : public QPaintDevice {
public:
    // Size and resolution as those of the device the painting is meant for,
    // so that text measures the same.
    TPaintBoundsDevice(QSize Size, int DpiX, int DpiY);
    ~TPaintBoundsDevice() override;

    QPaintEngine* paintEngine() const override;
    // What was painted so far, within the device.
    QRegion Covered() const;

protected:
    int metric(PaintDeviceMetric Metric) const override;

private:
    QSize FSize;
    int FDpiX;
    int FDpiY;
    std::unique_ptr<TPaintBoundsEngine> FEngine;
};
