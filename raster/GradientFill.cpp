/*
 * Fills a bitmap with a gradient. Each pixel's picture position gives a ramp position t for the
 * chosen mode, and the table built from Stops turns t into a colour. Each row of colours is then
 * merged over the bitmap row. ParallelRows splits the rows into bands, and each band has its own
 * colour buffer, so the workers share only the read-only table.
 */
#include "raster/GradientFill.h"

#include "raster/Blend.h"
#include "raster/KaPainterGradients.h"
#include "raster/ParallelRows.h"

#include <cmath>
#include <vector>

namespace ka {

bool PaintGradientFill(TBitmap32& Bitmap, QPoint Origin, QPoint Start, QPoint End, int Mode,
                       const TGradientStops& Stops)
{
    if (Mode != gfLinear && Mode != gfRadial && Mode != gfReflected && Mode != gfDiamond)
        return false;
    const double EX = End.x() - Start.x(), EY = End.y() - Start.y();
    const double G2 = EX * EX + EY * EY;
    // A zero-length Start -> End gives G2 = 0, and every mode divides by G or G2.
    if (G2 == 0 || Bitmap.Empty())
        return false;
    const double G = std::sqrt(G2);
    const TGradientTable Table(Stops, false);
    const int W = Bitmap.Width();
    Bitmap.Unshare();
    ParallelRows(Bitmap.Height(), [&](int Y0, int Y1) {
        std::vector<TColor32> Ramp(size_t(W), 0);
        for (int Y = Y0; Y < Y1; ++Y) {
            const double DY = Y + Origin.y() - Start.y();
            for (int X = 0; X < W; ++X) {
                const double DX = X + Origin.x() - Start.x();
                const double Along = DX * EX + DY * EY; // G x the offset along the ramp
                double T;
                switch (Mode) {
                case gfLinear:
                    // With Start (0, 0), End (100, 0) and the pixel at X 50: Along = 5000 and G2 =
                    // 10000, so t = 0.5.
                    T = Along / G2;
                    break;
                case gfReflected:
                    T = std::abs(Along) / G2;
                    break;
                case gfRadial:
                    T = std::sqrt(DX * DX + DY * DY) / G;
                    break;
                default: // diamond
                    // The cross product is G times the pixel's distance across the ramp, so both
                    // terms share the G2 divisor.
                    T = (std::abs(Along) + std::abs(DY * EX - DX * EY)) / G2;
                    break;
                }
                Ramp[size_t(X)] = Table.At(float(T));
            }
            CombineRow(Ramp.data(), Bitmap.Bits() + qsizetype(Y) * W, W, 255, TCombineMode::cmMerge);
        }
    });
    return true;
}

} // namespace ka
