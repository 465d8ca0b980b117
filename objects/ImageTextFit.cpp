// A text box or callout that grows to hold its letters, and the caret of
// typing into it.

#include "objects/ImageText.h"

#include <algorithm>
#include <cmath>

namespace {

// Lengths that differ by rounding only still fit.
constexpr double FitTolerance = 0.01;

// How many pixels a side of SRect grows so that a layout rectangle of
// Length, a fixed share of Side pixels, grows by Missing.
int Growth(double Missing, double Length, int Side)
{
    if (Missing <= FitTolerance)
        return 0;
    return int(std::ceil(Missing * Side / std::max(Length, 1.0)));
}

} // namespace

bool TImgText::GrowToFitText()
{
    if (FAttributes.Text.isEmpty() || Width() <= 0 || Height() <= 0)
        return false;
    const bool Vertical = FAttributes.DirectionVertical;
    bool Grew = false;
    // First along the lines (a longer line wraps into fewer lines), as far
    // as the longest word needs; then across them, as far as the lines laid
    // out at that length need.
    for (const bool AlongLines : {true, false}) {
        const bool Across = AlongLines != Vertical; // grows the width
        const QRectF Box = TextRect();
        const TTextBlock& B = Block();
        const QRectF Ink = B.InkBounds();
        double Need = Across ? B.BlockSize().width() : B.BlockSize().height();
        if (AlongLines)
            Need = std::max(Need, ka::WidestWord(FAttributes.Text, Format()));
        const double Room = Across ? Box.width() : Box.height();
        const double InkEnd = Ink.isEmpty() ? 0.0 : Across ? Ink.right() : Ink.bottom();
        const int Grow = Growth(std::max(Need, InkEnd) - Room, Room, Across ? Width() : Height());
        if (Grow == 0)
            continue;
        TRect R = FRect;
        (Across ? R.Right : R.Bottom) += Grow;
        SetSRect(R);
        CalcPoints(false);
        CalcCenterPoint();
        Grew = true;
    }
    return Grew;
}

QTransform TImgText::ToPicture() const
{
    // As the painter turns it: clockwise by 360 - Angle about the centre.
    if (FAngle == 0)
        return {};
    const QPointF C(FCenterPoint.X, FCenterPoint.Y);
    return QTransform::fromTranslate(-C.x(), -C.y()) * QTransform().rotate(360.0 - FAngle) *
           QTransform::fromTranslate(C.x(), C.y());
}

QLineF TImgText::CaretLine(qsizetype Position) const
{
    const QPointF Origin = TextRect().topLeft();
    return ToPicture().map(Block().Caret(Position).translated(Origin));
}

qsizetype TImgText::CaretPositionAt(QPointF PicturePoint) const
{
    const QPointF InFrame = ToPicture().inverted().map(PicturePoint);
    return Block().PositionAt(InFrame - TextRect().topLeft());
}
