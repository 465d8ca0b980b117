/*
 * Canvas resize handle geometry: where the handles are drawn, which sides each moves, and the size
 * or per-side growth a drag gives. ExtendCanvasByHandle applies a finished drag stored on the
 * document.
 */
#include "document/CanvasHandles.h"

#include "document/ImageDraw.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ka {

std::array<QRect, 8> CanvasHandleRects(const QRect& PictureView)
{
    constexpr int S = CanvasHandleSize;
    const int Left = PictureView.left() - S;
    const int Top = PictureView.top() - S;
    // Right and Bottom are one past the last pixel, so those handles start just outside the
    // picture.
    const int Right = PictureView.left() + PictureView.width();
    const int Bottom = PictureView.top() + PictureView.height();
    // Side handles are centred, e.g. a 100-wide view at left 10 gives CentreX 10 + 47 = 57.
    const int CentreX = PictureView.left() + (PictureView.width() - S) / 2;
    const int CentreY = PictureView.top() + (PictureView.height() - S) / 2;
    const bool Wide = PictureView.width() > 20;
    const bool Tall = PictureView.height() > 20;
    return {
        QRect(Left, Top, S, S),
        QRect(Right, Top, S, S),
        QRect(Right, Bottom, S, S),
        QRect(Left, Bottom, S, S),
        Wide ? QRect(CentreX, Top, S, S) : QRect(),
        Wide ? QRect(CentreX, Bottom, S, S) : QRect(),
        Tall ? QRect(Left, CentreY, S, S) : QRect(),
        Tall ? QRect(Right, CentreY, S, S) : QRect(),
    };
}

TRect MoveCanvasSides(const TRect& R, int Handle, int Dx, int Dy)
{
    // Handle 0, or any number above 8, matches none of these and leaves R unchanged.
    const bool MovesLeft = Handle == 1 || Handle == 4 || Handle == 7;
    const bool MovesRight = Handle == 2 || Handle == 3 || Handle == 8;
    const bool MovesTop = Handle == 1 || Handle == 2 || Handle == 5;
    const bool MovesBottom = Handle == 3 || Handle == 4 || Handle == 6;
    return {R.Left + (MovesLeft ? Dx : 0), R.Top + (MovesTop ? Dy : 0), R.Right + (MovesRight ? Dx : 0),
            R.Bottom + (MovesBottom ? Dy : 0)};
}

QSize CanvasSizeAfterDrag(QSize Picture, int Handle, int Dx, int Dy)
{
    const TRect R = MoveCanvasSides({0, 0, Picture.width(), Picture.height()}, Handle, Dx, Dy);
    // E.g. a 100 × 80 picture dragged by handle 1 with (30, 10) gives 70 × 70. Dragging past the
    // opposite side clamps to 1.
    return {std::max(1, R.Right - R.Left), std::max(1, R.Bottom - R.Top)};
}

TCanvasSides CanvasSidesOfDrag(int Handle, int Dx, int Dy)
{
    // Starts from an empty rectangle and negates the moved left and top so growth is positive:
    // handle 7 dragged by Dx -15 gives Left 15.
    const TRect R = MoveCanvasSides({0, 0, 0, 0}, Handle, Dx, Dy);
    return {-R.Left, R.Right, -R.Top, R.Bottom};
}

bool ExtendCanvasByHandle(TImageDraw& Doc)
{
    const TCanvasSides Sides = CanvasSidesOfDrag(Doc.CanvasCtrIndex(), Doc.CanvasDx(), Doc.CanvasDy());
    // The stored drag is cleared whether or not the canvas then changes.
    Doc.SetCanvasCtrIndex(0);
    Doc.SetCanvasDx(0);
    Doc.SetCanvasDy(0);
    Doc.SetCanvasCtrDx(0);
    Doc.SetCanvasCtrDy(0);
    const bool HadCrop = Doc.DeleteCropShape();
    const bool Extended = Doc.ExtendCanvas(Sides.Left, Sides.Right, Sides.Top, Sides.Bottom);
    Doc.Draw();
    // Removing the crop frame alone also counts as a change, so either one records a single undo
    // step.
    if (Extended || HadCrop)
        Doc.SaveUndo();
    return Extended;
}

QString CanvasSizeText(QSize Size)
{
    return u"%1 × %2"_s.arg(Size.width()).arg(Size.height());
}

} // namespace ka
