#pragma once
// Where the picture lies in the editor's view: its origin at Offset, in view
// pixels, and Scale view pixels per picture pixel. Picture pixel X spans the
// view from X * Scale + Offset to (X + 1) * Scale + Offset.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>

namespace ka {

struct TViewPlacement {
    QPoint Offset;
    float Scale = 1;

    // The picture pixel under a view pixel, truncated towards zero as the
    // mouse routing counts it (so just left of the picture is still 0).
    QPoint PicturePoint(QPoint View) const;
    // The view pixels that show the picture pixels of Picture, with the
    // document's rounding of view positions.
    QRect ViewRect(const QRect& Picture) const;
    // The picture pixels of a picture of Size that show in the view
    // rectangle View, with one more pixel on each side so that smoothing
    // sees the neighbours of the edge pixels.
    QRect PictureRect(const QRect& View, QSize Size) const;
    // Where the picture pixels of Picture land in the view, unrounded.
    QRectF TargetRect(const QRect& Picture) const;
};

// The offset of the picture along one axis: centred while the scaled
// picture is shorter than the view, else following the scroll bar.
int PictureOffset(int ScaledLength, int ViewLength, int ScrollValue);

} // namespace ka
