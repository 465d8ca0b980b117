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
    bool Grew = false;
    // First the width (a wider box wraps into fewer lines), then the height
    // of the lines laid out at that width.
    for (const bool Across : {true, false}) {
        const QRectF Box = TextRect();
        const TTextBlock& B = Block();
        const QRectF Ink = B.InkBounds();
        double Missing;
        if (Across) {
            double Need = B.BlockSize().width();
            if (!FAttributes.DirectionVertical)
                Need = std::max(Need, ka::WidestWord(FAttributes.Text, Format()));
            Missing = std::max(Need - Box.width(), Ink.isEmpty() ? 0.0 : Ink.right() - Box.width());
        } else {
            Missing = std::max(B.BlockSize().height() - Box.height(), Ink.isEmpty() ? 0.0 : Ink.bottom() - Box.height());
        }
        const int Grow = Across ? Growth(Missing, Box.width(), Width()) : Growth(Missing, Box.height(), Height());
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
