#include "document/HandleImages.h"

#include "raster/BitmapDraw.h"
#include "raster/Lines.h"
#include "raster/Polygons.h"

#include <QtGui/QPainterPath>

namespace ka {

namespace {

constexpr TColor32 Black = Color32(0, 0, 0);
constexpr TColor32 Transparent = 0;
constexpr TColor32 ArrowBlue = Color32(0, 0, 255);

// Fills Outline with Color and strokes it 1 pixel wide in black, both
// anti-aliased, on a transparent Size x Size bitmap.
TBitmap32 OutlinedShape(int Size, const QPolygonF& Outline, TColor32 Color)
{
    TBitmap32 Bmp(Size, Size, Transparent);
    FillPolygon(Bmp, Outline, Color, Qt::WindingFill);
    PolylineAA(Bmp, Outline, Black, 1, true);
    return Bmp;
}

} // namespace

TBitmap32 MakeFramedHandle(int Size, TColor32 Color)
{
    TBitmap32 Bmp(Size, Size, Black);
    FillRect(Bmp, QRect(1, 1, Size - 2, Size - 2), Color);
    return Bmp;
}

TBitmap32 MakeRoundHandle(TColor32 Color)
{
    // Pixel centres lie on whole coordinates: the circle spans 0..6.
    QPainterPath Circle;
    Circle.addEllipse(QRectF(0, 0, 6, 6));
    return OutlinedShape(7, Circle.toFillPolygon(), Color);
}

TBitmap32 MakeDiamondHandle(TColor32 Color)
{
    const QPolygonF Diamond{QList<QPointF>{{4, 0}, {8, 4}, {4, 8}, {0, 4}}};
    return OutlinedShape(9, Diamond, Color);
}

TBitmap32 MakeHorzArrowHandle()
{
    TBitmap32 Bmp(15, 7, Transparent);
    // A shaft three pixels thick, its middle row reaching the tips...
    for (int X = 0; X < 15; ++X)
        Bmp.SetPixel(X, 3, ArrowBlue);
    for (int X = 1; X < 14; ++X) {
        Bmp.SetPixel(X, 2, ArrowBlue);
        Bmp.SetPixel(X, 4, ArrowBlue);
    }
    // ...and the barbs of both heads out to the top and bottom rows.
    for (const int X : {2, 3, 11, 12}) {
        Bmp.SetPixel(X, 1, ArrowBlue);
        Bmp.SetPixel(X, 5, ArrowBlue);
    }
    for (const int X : {3, 11}) {
        Bmp.SetPixel(X, 0, ArrowBlue);
        Bmp.SetPixel(X, 6, ArrowBlue);
    }
    return Bmp;
}

TBitmap32 MakeVertArrowHandle()
{
    const TBitmap32 Horz = MakeHorzArrowHandle();
    TBitmap32 Vert(Horz.Height(), Horz.Width());
    for (int Y = 0; Y < Vert.Height(); ++Y)
        for (int X = 0; X < Vert.Width(); ++X)
            Vert.SetPixel(X, Y, Horz.Pixel(Y, Horz.Height() - 1 - X));
    return Vert;
}

TBitmap32 MakeStripeBrush()
{
    constexpr TColor32 White = Color32(255, 255, 255);
    TBitmap32 Bmp(8, 8);
    for (int Y = 0; Y < 8; ++Y) {
        TColor32* Row = Bmp.ScanLine(Y);
        for (int X = 0; X < 8; ++X)
            Row[X] = (X + Y) % 8 < 4 ? Black : White;
    }
    return Bmp;
}

} // namespace ka
