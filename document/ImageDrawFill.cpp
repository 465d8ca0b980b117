// The fill and gradient tools on the working picture, or within the region
// selection when there is one.

#include "document/ImageDraw.h"

#include "objects/ImageSelection.h"

#include "raster/BitmapDraw.h"
#include "raster/FloodFill.h"
#include "raster/GradientFill.h"

#include <algorithm>

void TImageDraw::Fill(int X, int Y, TColor32 Color)
{
    // Alpha is forced opaque: 0x00FF0000 becomes 0xFFFF0000.
    const TColor32 FillColor = Color | 0xFF000000u;
    ReleaseViewShare();
    QRect Filled;
    if (const std::optional<TPixelRegion> Region = PaintingRegion()) {
        // Every selected pixel, connected or not; lifted pixels stay as they are.
        Filled = Region->Bounds().intersected(FSrcBmp.BoundsRect());
        ForEachRowRun(*Region, Filled, [this, FillColor](int Row, int L, int R) {
            std::fill(FSrcBmp.ScanLine(Row) + L, FSrcBmp.ScanLine(Row) + R, FillColor);
        });
    } else {
        // Without a selection a click outside the picture does nothing; inside, SpanFill floods
        // from (X,Y) with the tolerance kept in 0 to 255.
        if (!FSrcBmp.BoundsRect().contains(X, Y))
            return;
        ka::SpanFill(FSrcBmp, {X, Y}, std::clamp(FFillTolerance, 0, 255), FillColor,
                     [&Filled](int Row, int L, int R) { Filled |= QRect(L, Row, R - L, 1); });
    }
    SrcBmpPainted(Filled);
    Draw();
}

void TImageDraw::GradientDo(int Mode, const TGradientStops& Stops)
{
    const QPoint Start(FGradientStartX, FGradientStartY), End(FMovedX, FMovedY);
    // A gradient needs a stored start and a drag of nonzero length.
    if (FGradientStartX == NoPosition || Start == End)
        return;
    TImgSelection* Selection = RegionSelection();
    if (!Selection || Selection->Creating()) {
        ReleaseViewShare();
        // The picture is marked painted only when PaintGradientFill reports that it painted.
        if (ka::PaintGradientFill(FSrcBmp, {0, 0}, Start, End, Mode, Stops))
            SrcBmpPainted(FSrcBmp.BoundsRect());
        Draw();
        return;
    }
    const TPixelRegion& Region = Selection->RegionHandle();
    if (TBitmap32* Floating = Selection->SelBitmap()) {
        // The lifted pixels lie where the selection draws them, laid
        // opaquely over the picture under them; the ramp reaches the
        // selected ones and every lifted pixel that shows.
        const QPoint At = Selection->RegionRect().topLeft() - QPoint(Selection->SelBitmapOX(), Selection->SelBitmapOY());
        // For a region whose rectangle starts at (40,30) with offsets (2,1), At is (38,29).
        // Painted gets the picture under the lifted pixels, then the lifted pixels over it.
        TBitmap32 Painted(Floating->Width(), Floating->Height());
        ka::CopyRect(FSrcBmp, QRect(At, Painted.BoundsRect().size()), Painted, {0, 0});
        ka::CopyRect(*Floating, Floating->BoundsRect(), Painted, {0, 0});
        if (!ka::PaintGradientFill(Painted, At, Start, End, Mode, Stops))
            return;
        for (int Y = 0; Y < Floating->Height(); ++Y) {
            TColor32* Dst = Floating->ScanLine(Y);
            const TColor32* Src = std::as_const(Painted).ScanLine(Y);
            for (int X = 0; X < Floating->Width(); ++X)
                if ((Dst[X] >> 24) != 0 || Region.Contains(At.x() + X, At.y() + Y))
                    Dst[X] = Src[X];
        }
        Selection->SetBitmapChanged(true);
        SetChanged(true);
        Draw();
        return;
    }
    const QRect Box = Region.Bounds().intersected(FSrcBmp.BoundsRect());
    // A region wholly outside the picture leaves an empty box and nothing is painted.
    if (Box.isEmpty())
        return;
    TBitmap32 Painted(Box.width(), Box.height());
    // Painted starts as a copy of the box, so the ramp is computed in picture coordinates from
    // Box.topLeft(); only row runs inside the region are copied back, and box pixels outside it
    // keep their colour.
    ka::CopyRect(FSrcBmp, Box, Painted, {0, 0});
    if (!ka::PaintGradientFill(Painted, Box.topLeft(), Start, End, Mode, Stops))
        return;
    ReleaseViewShare();
    ForEachRowRun(Region, Box, [&](int Row, int L, int R) {
        std::copy_n(std::as_const(Painted).ScanLine(Row - Box.top()) + (L - Box.left()), R - L, FSrcBmp.ScanLine(Row) + L);
    });
    SrcBmpPainted(Box);
    Draw();
}
