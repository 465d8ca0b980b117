#pragma once
// Loops of the effect filters over a bitmap's rows, split over threads for
// large pictures. The bitmap's pixels are made its own first (copies share
// them until written).

#include "raster/Bitmap32.h"
#include "raster/ParallelRows.h"

namespace ka {

// Fn(Y, Row, Width) for every row.
template <class RowFn>
void ForEachRow(TBitmap32& Work, RowFn Fn)
{
    Work.Unshare();
    const int width = Work.Width();
    ParallelRows(Work.Height(), [&](int Y0, int Y1) {
        for (int y = Y0; y < Y1; ++y)
            Fn(y, Work.ScanLine(y), width);
    }, width);
}

// Pixel := Fn(Pixel) for every pixel.
template <class PixelFn>
void ForEachPixel(TBitmap32& Work, PixelFn Fn)
{
    ForEachRow(Work, [&](int, TColor32* Row, int Width) {
        for (int x = 0; x < Width; ++x)
            Row[x] = Fn(Row[x]);
    });
}

// Each colour channel through a table of 256 levels; with OnlyVisible,
// fully transparent pixels are left alone.
void ApplyLevels(TBitmap32& Work, const std::uint8_t (&Levels)[256], bool OnlyVisible = false);

} // namespace ka
