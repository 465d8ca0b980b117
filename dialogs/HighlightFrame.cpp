/*
 * Paints a thumbnail highlight: a rounded box with a vertical gradient and a one-pixel rounded
 * outline. The selected style adds a darker gradient rectangle two pixels inside. Any style other
 * than 1 or 2 draws nothing, and the painter's state is saved and restored around the drawing.
 */
#include "dialogs/HighlightFrame.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

void DrawHighlightFrame(QPainter& Painter, QRect Box, int Style)
{
    if (Style != 1 && Style != 2)
        return;
    const bool selected = Style == 1;
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, true);
    // Pixel centres sit at +0.5: the 1-pixel outline lands on whole pixels.
    const QRectF outer = QRectF(Box.adjusted(0, 0, -1, -1)).translated(0.5, 0.5);
    QPainterPath rounded;
    rounded.addRoundedRect(outer, 3, 3);
    QLinearGradient back(outer.topLeft(), outer.bottomLeft());
    back.setColorAt(0, selected ? QColor(238, 247, 253) : QColor(250, 251, 253));
    back.setColorAt(1, selected ? QColor(221, 238, 253) : QColor(235, 243, 253));
    Painter.fillPath(rounded, back);
    if (selected) {
        // The inner fill is drawn without antialiasing so its edges stay on whole pixels.
        // Antialiasing is turned back on for the outline.
        const QRect inner = Box.adjusted(2, 2, -2, -2);
        QLinearGradient fill(inner.topLeft(), inner.bottomLeft());
        fill.setColorAt(0, QColor(220, 235, 252));
        fill.setColorAt(1, QColor(193, 219, 252));
        Painter.setRenderHint(QPainter::Antialiasing, false);
        Painter.fillRect(inner, fill);
        Painter.setRenderHint(QPainter::Antialiasing, true);
    }
    Painter.setPen(QPen(selected ? QColor(125, 162, 206) : QColor(184, 214, 251), 1));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPath(rounded);
    Painter.restore();
}
