// The entries of the shadow list: no shadow, the six shadow presets of the
// object properties (angle, distance, zoom, blur and opacity as the presets
// hold them), and the entry that opens the custom shadow dialog.

#include "MediaDraw.h"
#include "MediaPackages.h"
#include "Thumbs.h"

#include <QtGui/QPainter>

#include <cmath>
#include <numbers>

namespace media {

namespace {

struct TShadowPreset {
    int Angle, Distance, Zoom, Blur, Opacity;
};

// The presets' own values, as the object property table defines them.
constexpr TShadowPreset Presets[] = {
    {45, 4, 0, 3, 175}, {135, 4, 0, 3, 175}, {225, 4, 0, 3, 175}, {315, 4, 0, 3, 175}, {45, 0, 3, 10, 200}, {45, 0, 8, 20, 255},
};

constexpr double CardSide = 26;

QImage Entry(const TShadowPreset* Preset)
{
    QImage picture = NewPicture(ThumbSide, ThumbSide);
    const QPointF corner((ThumbSide - CardSide) / 2, (ThumbSide - CardSide) / 2);
    if (Preset) {
        const double angle = Preset->Angle * std::numbers::pi / 180;
        const QPointF offset(std::round(std::cos(angle) * Preset->Distance), std::round(std::sin(angle) * Preset->Distance));
        // The zoom grows the silhouette by that per cent of its size on each side; the list's
        // pictures are small, so blur passes are scaled down with them.
        const double grow = CardSide * Preset->Zoom / 200.0;
        const QImage shadow = CardSilhouette(picture.size(), corner + offset, CardSide, grow,
                                             std::max(1, Preset->Blur / 2), QColor(0, 0, 0), Preset->Opacity);
        QPainter(&picture).drawImage(0, 0, shadow);
    }
    PaintCard(picture, corner, CardSide);
    return picture;
}

} // namespace

void DrawShadows(const QDir& Out)
{
    SavePresetList(Out, int(std::size(Presets)), [](int Preset) { return Entry(Preset < 0 ? nullptr : &Presets[Preset]); });
}

} // namespace media
