#pragma once
// The small pictures of the shadow and reflection lists: a sample object
// (a rounded card) and the soft silhouettes cast from it.

#include <QtGui/QImage>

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

// Three dots in the bottom right corner: the entry that opens a dialog.
void PaintMoreMark(QImage& Picture);

} // namespace media
