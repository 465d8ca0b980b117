/*
 * Draws the list thumbnails for shadows and reflections. PaintCard paints the sample card, and
 * CardSilhouette draws the card's flat rounded shape in one colour and softens it with repeated 3
 * x 3 box blur passes. SavePresetList writes the entries under the names read from the folder's
 * table.txt. It needs exactly PresetCount + 2 names and calls Entry for none, for each preset, and
 * then for preset 0 again as the custom entry, which gets three dots.
 */
#include "Thumbs.h"

#include "MediaDraw.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <stdexcept>

namespace media {

namespace {

// One pass of a 3 x 3 box blur.
void BlurPass(QImage& Picture)
{
    const int w = Picture.width(), h = Picture.height();
    // Reads from a copy, so each output pixel averages unblurred neighbours rather than ones
    // already written in this pass.
    const QImage source = Picture.copy();
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(Picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int sum[4] = {};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Clamping repeats the edge pixels for neighbours outside the picture, so the
                    // border averages real samples only.
                    const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
                    const QRgb p = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx];
                    sum[0] += qAlpha(p), sum[1] += qRed(p), sum[2] += qGreen(p), sum[3] += qBlue(p);
                }
            // Each channel becomes the truncated integer mean of its nine samples; qRgba takes
            // red, green, blue and then alpha.
            out[x] = qRgba(sum[1] / 9, sum[2] / 9, sum[3] / 9, sum[0] / 9);
        }
    }
}

// Three dots in the bottom right corner.
void PaintMoreMark(QImage& Picture)
{
    QPainter p(&Picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(Picture.width() - 16 + i * 5.5, Picture.height() - 5), 1.8, 1.8);
}

} // namespace

void Soften(QImage& Picture, int Passes)
{
    for (int i = 0; i < Passes; ++i)
        BlurPass(Picture);
}

void PaintCard(QImage& Picture, QPointF Corner, double Side)
{
    QPainter p(&Picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(Corner, QSizeF(Side, Side));
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, QColor(126, 186, 246));
    fill.setColorAt(1, QColor(40, 110, 200));
    p.setPen(QPen(QColor(28, 78, 150), 1));
    p.setBrush(fill);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), Side / 6, Side / 6);
    // A highlight across the top third.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(card.left() + 2, card.top() + 2, Side - 4, Side / 3), Side / 8, Side / 8);
}

QImage CardSilhouette(QSize Size, QPointF Corner, double Side, double Grow, int Blur, QColor Colour, int Opacity)
{
    QImage shadow(Size, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        Colour.setAlpha(Opacity);
        p.setBrush(Colour);
        const QRectF card(Corner, QSizeF(Side, Side));
        // Growing the rectangle by Grow on each side also grows the corner radius by Grow, so the
        // outline stays parallel to the card's.
        p.drawRoundedRect(card.adjusted(-Grow, -Grow, Grow, Grow), Side / 6 + Grow, Side / 6 + Grow);
    }
    Soften(shadow, Blur);
    return shadow;
}

void SavePresetList(const QDir& Out, int PresetCount, const std::function<QImage(int Preset)>& Entry)
{
    const QStringList pictures = PicturesOfTable(Out);
    // With 3 presets the table must name 5 pictures: none, the three presets, and custom.
    if (pictures.size() != PresetCount + 2)
        throw std::runtime_error("the table.txt in " + Out.path().toStdString()
                                 + " must name a picture for none, each preset and custom");
    SavePicture(Entry(-1), Out, pictures.first());
    for (int i = 0; i < PresetCount; ++i)
        SavePicture(Entry(i), Out, pictures[i + 1]);
    QImage custom = Entry(0);
    PaintMoreMark(custom);
    SavePicture(custom, Out, pictures.last());
}

} // namespace media
