/*
 * Draws the shared preview landscape with QPainter and hands it back as a TBitmap32, scales a
 * bitmap into a box while keeping its aspect, and builds and writes the rows of a frame package's
 * table. SampleLandscape paints back to front: sky, sun, far hill, near hill, lake, so each later
 * shape covers the earlier ones. FrameRow and WriteTable work as a pair: cells are joined by ","
 * and rows by "|", which is why a caption holding either sign is refused.
 */
#include "FrameSample.h"

#include <QtCore/QFile>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <stdexcept>

namespace media {

TBitmap32 SampleLandscape(int Width, int Height)
{
    // The sky fill below covers every pixel with opaque colours, so the image needs no clearing
    // first.
    QImage Image(Width, Height, QImage::Format_ARGB32);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    const double W = Width, H = Height;
    // The sky gradient ends at 65% of the height; below that the fill keeps the last colour, and
    // the hills cover that part.
    QLinearGradient Sky(0, 0, 0, H * 0.65);
    Sky.setColorAt(0, QColor(86, 156, 226));
    Sky.setColorAt(1, QColor(200, 228, 246));
    P.fillRect(Image.rect(), Sky);
    QRadialGradient Sun(W * 0.74, H * 0.26, H * 0.16);
    Sun.setColorAt(0, QColor(255, 246, 196));
    Sun.setColorAt(0.55, QColor(255, 214, 102));
    // The sun's last stop is fully transparent, so its disc fades into the sky instead of ending
    // at a hard edge.
    Sun.setColorAt(1, QColor(255, 214, 102, 0));
    P.setPen(Qt::NoPen);
    P.setBrush(Sun);
    P.drawEllipse(QPointF(W * 0.74, H * 0.26), H * 0.16, H * 0.16);
    // Each hill is closed from the bottom left corner, up to H * Left, along a cubic curve to H *
    // Right at the right edge, and back down. With H = 100 the far hill starts at y 58 and ends at
    // y 62. Its fill runs from Far at the hill's Top to Near at the bottom.
    const auto Hill = [&](double Left, double Top, double Right, QColor Near, QColor Far) {
        QPainterPath Path;
        Path.moveTo(0, H);
        Path.lineTo(0, H * Left);
        Path.cubicTo(W * 0.3, H * (Top - 0.08), W * 0.6, H * (Top + 0.1), W, H * Right);
        Path.lineTo(W, H);
        Path.closeSubpath();
        QLinearGradient Fill(0, H * Top, 0, H);
        Fill.setColorAt(0, Far);
        Fill.setColorAt(1, Near);
        P.setBrush(Fill);
        P.drawPath(Path);
    };
    Hill(0.58, 0.5, 0.62, QColor(92, 140, 110), QColor(132, 176, 150));
    // Drawn second, the nearer and lower hill covers the foot of the first.
    Hill(0.78, 0.66, 0.7, QColor(58, 122, 52), QColor(112, 170, 78));
    QLinearGradient Lake(0, H * 0.82, 0, H);
    Lake.setColorAt(0, QColor(120, 180, 220));
    Lake.setColorAt(1, QColor(70, 130, 190));
    P.setBrush(Lake);
    // The lake's ellipse reaches to 1.06 H, past the bottom edge, so only its upper part shows.
    P.drawEllipse(QRectF(W * 0.08, H * 0.84, W * 0.5, H * 0.22));
    // The painter is ended so that all drawing is finished before the image is handed on.
    P.end();
    return TBitmap32::FromImage(Image);
}

QImage FittedToBox(const TBitmap32& Src, int BoxWidth, int BoxHeight)
{
    return Src.ToImage().scaled(BoxWidth, BoxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString FrameRow(int Category, const QString& Chinese, const QString& English, int Mode, const QString& Picture)
{
    // A "," or "|" would split the row's cells.
    for (const QString& Caption : {Chinese, English})
        if (Caption.contains(u',') || Caption.contains(u'|'))
            throw std::runtime_error("a caption may not hold \",\" or \"|\": " + Caption.toStdString());
    // Eighteen empty cells; only cells 0, 1, 2, 4, 5 and 14 get text, and the rest stay empty
    // between the commas.
    QStringList Cells(18);
    Cells[0] = QStringLiteral("0");
    Cells[1] = QString::number(Category);
    Cells[2] = Chinese;
    Cells[4] = English;
    Cells[5] = QString::number(Mode);
    Cells[14] = Picture;
    return Cells.join(u',');
}

void WriteTable(const QDir& Folder, const QStringList& Rows)
{
    QFile File(Folder.filePath(QStringLiteral("table.txt")));
    // Truncate replaces any older table. All rows go out as one line joined by "|" and ending in a
    // newline, and a failed open or a failed write both throw.
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Rows.join(u'|').toUtf8() + '\n') < 0)
        throw std::runtime_error("cannot write " + File.fileName().toStdString());
}

} // namespace media
