#pragma once
// Pictures of text drawn as a screen shows it, for the recognition tests.

#include "raster/Bitmap32.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>

namespace test {

// Lines of Text (one per "\n") at PixelSize on Ground in Ink, from (Left, Top).
inline TBitmap32 TextPicture(const QString& Text, int Width, int Height, int PixelSize = 14,
                             QColor Ground = Qt::white, QColor Ink = QColor(30, 30, 30), int Left = 10, int Top = 10)
{
    QImage Picture(Width, Height, QImage::Format_ARGB32);
    Picture.fill(Ground);
    QPainter Painter(&Picture);
    QFont Font(QStringLiteral("Noto Sans CJK SC"));
    Font.setPixelSize(PixelSize);
    Painter.setFont(Font);
    Painter.setPen(Ink);
    const int LineHeight = PixelSize * 2;
    int Y = Top + PixelSize;
    for (const QString& Line : Text.split(u'\n')) {
        Painter.drawText(QPoint(Left, Y), Line);
        Y += LineHeight;
    }
    Painter.end();
    return TBitmap32::FromImage(Picture);
}

} // namespace test
