/*
 * Converts between view pixels and picture pixels using Offset and Scale. PicturePoint maps a
 * mouse position back to the picture, ViewRect and TargetRect map picture rectangles forward
 * (rounded and unrounded), and PictureRect picks the picture pixels a view rectangle needs.
 * PictureOffset gives Offset along one axis.
 */
#include "editor/ViewPlacement.h"

#include "common/KaMath.h"

#include <cmath>

namespace ka {

QPoint TViewPlacement::PicturePoint(QPoint View) const
{
    // int() truncates towards zero: with Offset.x 10 and Scale 2, view x 9 gives -0.5, which
    // becomes 0.
    return {int(double(View.x() - Offset.x()) / Scale), int(double(View.y() - Offset.y()) / Scale)};
}

QRect TViewPlacement::ViewRect(const QRect& Picture) const
{
    // Each edge is rounded on its own, so adjacent rectangles share an edge: with Scale 1.4, pixel
    // 0 spans 0 to 1 and pixel 1 spans 1 to 3.
    const auto Edge = [this](int PictureCoord, int ViewOffset) {
        return RoundToInt(double(PictureCoord) * Scale) + ViewOffset;
    };
    const QPoint TopLeft(Edge(Picture.left(), Offset.x()), Edge(Picture.top(), Offset.y()));
    const QPoint End(Edge(Picture.left() + Picture.width(), Offset.x()),
                     Edge(Picture.top() + Picture.height(), Offset.y()));
    return QRect(TopLeft, QSize(End.x() - TopLeft.x(), End.y() - TopLeft.y()));
}

QRect TViewPlacement::PictureRect(const QRect& View, QSize Size) const
{
    const auto First = [this](int ViewCoord, int ViewOffset) {
        // Scale 2, Offset 0, view left 5 and width 4: First gives 1 and End gives 6, so the result
        // is x 1 to 5.
        return int(std::floor(double(ViewCoord - ViewOffset) / Scale)) - 1;
    };
    const auto End = [this](int ViewCoord, int ViewOffset) {
        return int(std::ceil(double(ViewCoord - ViewOffset) / Scale)) + 1;
    };
    const int Left = First(View.left(), Offset.x());
    const int Top = First(View.top(), Offset.y());
    const int Right = End(View.left() + View.width(), Offset.x());
    const int Bottom = End(View.top() + View.height(), Offset.y());
    return QRect(Left, Top, Right - Left, Bottom - Top).intersected(QRect(QPoint(0, 0), Size));
}

QRectF TViewPlacement::TargetRect(const QRect& Picture) const
{
    const double S = Scale;
    return QRectF(Offset.x() + Picture.left() * S, Offset.y() + Picture.top() * S, Picture.width() * S,
                  Picture.height() * S);
}

int PictureOffset(int ScaledLength, int ViewLength, int ScrollValue)
{
    // A scaled length of 300 in a view of 500 gives an offset of 100.
    return ScaledLength < ViewLength ? (ViewLength - ScaledLength) / 2 : -ScrollValue;
}

} // namespace ka
