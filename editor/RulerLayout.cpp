// The top ruler's tick layout and the measuring ruler's read-out.

#include "editor/RulerLayout.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int CornerSize = 16;
constexpr int ShortTickTop = 13;
constexpr int LongTickTop = 11;

// How far the label step of a spacing is from a round number (2, 5 or a
// multiple of 10); 1 for any other number.
float SpacingError(int Spacing, float PicturePerView)
{
    const float X = float(Spacing) * PicturePerView;
    const float B = std::nearbyint(X);
    const long Step = long(B);
    return Step == 2 || Step == 5 || Step % 10 == 0 ? std::fabs(B - X) : 1.0f;
}

} // namespace

TRulerLayout RulerTickLayout(double Scale)
{
    const float K = Scale > 0 ? float(1.0 / Scale) : 1.0f;
    int Best = 50;
    float BestError = 2;
    for (int c = 30; c <= 100; ++c) {
        const float Error = SpacingError(c, K);
        // The smallest error, then the spacing nearest 50, then the smaller.
        if (Error < BestError || (Error == BestError && std::abs(c - 50) < std::abs(Best - 50))) {
            Best = c;
            BestError = Error;
        }
    }
    TRulerLayout L;
    const int c = Best;
    L.LabelSpacing = c;
    L.LabelStep = std::max(1, int(std::nearbyint(float(c) * K)));
    const int Step = L.LabelStep;
    if (Step <= 10 && c % Step == 0 && c / Step >= 5) {
        L.Subdivisions = Step;
    } else if (c % 10 != 0) {
        if (c % 5 == 0) {
            L.Subdivisions = 5;
        } else if (c % 2 == 0) {
            L.Subdivisions = 2;
        } else {
            // Steps widened by one pixel, spread from both ends inwards.
            constexpr int TenOrder[] = {1, 9, 2, 8, 3, 7, 4, 6, 5};
            constexpr int FiveOrder[] = {1, 4, 3, 2};
            L.Subdivisions = c > 49 ? 10 : 5;
            const int* Order = c > 49 ? TenOrder : FiveOrder;
            for (int i = 0; i < c % L.Subdivisions; ++i)
                L.Wider[std::size_t(Order[i])] = true;
        }
    } else {
        L.Subdivisions = c / 10 <= 4 ? c / 10 : 10;
    }
    L.TickSpacing = c / L.Subdivisions;
    return L;
}

std::vector<TRulerTick> RulerTicks(const TRulerLayout& Layout, int Origin, int Width)
{
    std::vector<TRulerTick> Ticks;
    const int w = std::max(1, Layout.TickSpacing);
    const int s = std::max(1, Layout.Subdivisions);
    Ticks.push_back({Origin, 0, 0});
    // To the right: the wider steps keep the labelled ticks on their spacing.
    int Label = 0;
    std::size_t Position = 0;
    for (int x = Origin, i = 0; x < Width - w;) {
        ++i;
        x += w + (Position < Layout.Wider.size() && Layout.Wider[Position] ? 1 : 0);
        ++Position;
        if (i % s != 0) {
            Ticks.push_back({x, (i % 2 == 1 || s <= 5) ? ShortTickTop : LongTickTop, std::nullopt});
        } else {
            Label += Layout.LabelStep;
            Ticks.push_back({x, 0, Label});
            Position = 0;
        }
    }
    // To the left, down to the corner, with labels counting up too.
    Label = 0;
    for (int x = Origin, j = 0; w + CornerSize < x;) {
        ++j;
        x -= w;
        if (j % s != 0) {
            Ticks.push_back({x, j % 2 == 1 ? ShortTickTop : LongTickTop, std::nullopt});
        } else {
            Label += Layout.LabelStep;
            Ticks.push_back({x, 0, Label});
        }
    }
    return Ticks;
}

double RulerAngle(int X1, int Y1, int X2, int Y2)
{
    const double dx = X2 - X1, dy = Y2 - Y1;
    double t;
    if (dx == 0) {
        t = dy >= 0 ? 90 : 270;
    } else {
        t = std::atan(dy / dx) * 180 / std::numbers::pi;
        if (dx >= 0 && dy < 0)
            t += 360;
        else if (dx < 0)
            t += 180;
    }
    return t >= 180 ? 360 - t : -t;
}

QStringList RulerReadout(bool Enabled, int X1, int Y1, int X2, int Y2)
{
    QStringList Texts = {QStringLiteral("X: "), QStringLiteral("Y: "), QStringLiteral("W: "),
                         QStringLiteral("H: "), QStringLiteral("A: "), QStringLiteral("D: ")};
    if (!Enabled)
        return Texts;
    Texts[0] += QString::number(X1);
    Texts[1] += QString::number(Y1);
    Texts[2] += QString::number(X2 - X1);
    Texts[3] += QString::number(Y2 - Y1);
    Texts[4] += QString::number(RulerAngle(X1, Y1, X2, Y2), 'f', 1) + QChar(0x00B0);
    Texts[5] += QString::number(std::hypot(double(X1 - X2), double(Y1 - Y2)), 'f', 2);
    return Texts;
}
