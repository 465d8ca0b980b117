/*
 * Turns a mouse drag into the pixels of a stroke, and decides the Shift lock from the drag's
 * offset. StrokeLinePoints walks one pixel per step along the longer axis and rounds the other
 * coordinate. StrokeLockOf picks the locked axis once the drag is long enough.
 */
#include "raster/PaintLine.h"

#include "common/KaMath.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace ka {

std::vector<QPoint> StrokeLinePoints(QPoint From, QPoint To)
{
    const int X0 = From.x(), Y0 = From.y();
    const int DX = To.x() - X0, DY = To.y() - Y0;
    std::vector<QPoint> Points;
    Points.reserve(size_t(std::max(std::abs(DX), std::abs(DY))) + 1);
    // Shallow lines step along X. DX cannot be zero here, since |DX| > |DY| >= 0. Example: (0,0)
    // to (4,1) has slope 0.25 and gives Y values 0, 0, 0, 1, 1, because 0.5 rounds to the even 0.
    if (std::abs(DY) < std::abs(DX)) {
        const double Slope = double(DY) / double(DX);
        const int Step = DX > 0 ? 1 : -1;
        for (int X = X0;; X += Step) {
            Points.emplace_back(X, RoundToInt(Slope * (X - X0)) + Y0);
            if (X == To.x())
                break;
        }
    } else {
        // Steep or vertical: one point a row. The inverse slope is taken in
        // single precision, as the stroke's rounding has always been.
        const float Slope = DX == 0 ? 0.0f : float(DY) / float(DX);
        const int Step = DY >= 0 ? 1 : -1;
        // The end test comes after the point is added, so From == To, which lands in this branch
        // with DX 0, still yields one point.
        for (int Y = Y0;; Y += Step) {
            const int X = DX == 0 ? X0 : RoundToInt(double(float(Y - Y0) / Slope)) + X0;
            Points.emplace_back(X, Y);
            if (Y == To.y())
                break;
        }
    }
    return Points;
}

TStrokeLock StrokeLockOf(int DX, int DY)
{
    // The squared length is taken in 64 bits so that large offsets cannot overflow. For example,
    // (3,4) gives exactly 25, which already locks, and it locks vertical.
    if (std::int64_t(DX) * DX + std::int64_t(DY) * DY < 25)
        return TStrokeLock::slNone;
    return std::abs(DY) < std::abs(DX) ? TStrokeLock::slHorizontal : TStrokeLock::slVertical;
}

} // namespace ka
