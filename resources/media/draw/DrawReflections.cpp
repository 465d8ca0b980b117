// The entries of the reflection list: no reflection, the six reflection
// presets of the object properties (blur, opacity and height of the fade as
// the presets hold them), and the entry that opens the custom dialog.

#include "MediaDraw.h"
#include "MediaPackages.h"
#include "Thumbs.h"

#include <QtGui/QPainter>

#include <cmath>

namespace media {

namespace {

struct TReflectPreset {
    int Blur, Opacity, Height;
};

// The presets' own values, as the object property table defines them.
constexpr TReflectPreset Presets[] = {
    {0, 175, 50}, {0, 175, 60}, {0, 175, 75}, {0, 175, 90}, {2, 175, 60}, {2, 175, 75},
};

constexpr double CardSide = 20;
constexpr double CardTop = 4;

// The card mirrored below itself, fading out over Height per cent of it.
QImage Mirror(const TReflectPreset& Preset)
{
    QImage card = NewPicture(ThumbSide, int(CardSide));
    PaintCard(card, QPointF((ThumbSide - CardSide) / 2, 0), CardSide);
    QImage mirrored = card.mirrored(false, true);
    Soften(mirrored, Preset.Blur);
    const int fade = int(CardSide * Preset.Height / 100);
    for (int y = 0; y < mirrored.height(); ++y) {
        const double keep = y < fade ? (1.0 - double(y) / fade) * Preset.Opacity / 255.0 : 0.0;
        auto* line = reinterpret_cast<QRgb*>(mirrored.scanLine(y));
        for (int x = 0; x < mirrored.width(); ++x)
            line[x] = qRgba(int(qRed(line[x]) * keep), int(qGreen(line[x]) * keep), int(qBlue(line[x]) * keep),
                            int(qAlpha(line[x]) * keep));
    }
    return mirrored;
}

QImage Entry(const TReflectPreset* Preset)
{
    QImage picture = NewPicture(ThumbSide, ThumbSide);
    PaintCard(picture, QPointF((ThumbSide - CardSide) / 2, CardTop), CardSide);
    if (Preset)
        QPainter(&picture).drawImage(0, int(CardTop + CardSide) + 1, Mirror(*Preset));
    return picture;
}

} // namespace

void DrawReflections(const QDir& Out)
{
    SavePresetList(Out, int(std::size(Presets)), [](int Preset) { return Entry(Preset < 0 ? nullptr : &Presets[Preset]); });
}

} // namespace media
