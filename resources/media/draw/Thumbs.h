#pragma once
// The small pictures of the shadow and reflection lists: a sample object
// (a rounded card) and the soft silhouettes cast from it.

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <functional>

namespace media {

constexpr int ThumbSide = 48;

// Paints the sample card into Picture with its top left at Corner.
void PaintCard(QImage& Picture, QPointF Corner, double Side);

// The card's silhouette in Colour at Opacity (0..255), grown by Grow pixels
// on each side and blurred by Blur box passes of radius 1, on a transparent
// picture the size of Picture.
QImage CardSilhouette(QSize Size, QPointF Corner, double Side, double Grow, int Blur, QColor Colour, int Opacity);

// Passes of a 3 x 3 box blur over a premultiplied picture.
void Soften(QImage& Picture, int Passes);

// Writes the entries of a preset list into Out under the names its
// table.txt gives, in row order: "none" (Entry(-1)), one per preset
// (Entry(0) .. Entry(PresetCount - 1)), and "custom", the first preset's
// picture marked with three dots, for the entry that opens the dialog.
void SavePresetList(const QDir& Out, int PresetCount, const std::function<QImage(int Preset)>& Entry);

} // namespace media
