/*
 * Turns whole-pixel points about a centre that may lie between pixels, bounds a turned rectangle,
 * finds a rectangle's exact centre and picks the resize cursor for a box handle. RotatedBounds is
 * built on RotateAbout. HandleCursor adds the object's angle to each handle's base direction.
 */
#include "objects/ShapeGeometry.h"

#include "common/KaMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ka {

TPoint RotateAbout(const TFloatPoint& C, const TPoint& P, double Angle)
{
    if (Angle == 0)
        return P;
    // The point is turned in polar form: its direction from C, less Angle, converted from degrees
    // to radians, at its unchanged distance, then rounded.
    const double d = (double(Direction(P, C)) - Angle) * std::numbers::pi / 180;
    const double dist = Distance(C, P);
    return {RoundToInt(std::cos(d) * dist + C.X), RoundToInt(std::sin(d) * dist + C.Y)};
}

TRect RotatedBounds(const TRect& R, const TFloatPoint& C, double Angle)
{
    if (Angle == 0)
        return R;
    // Only the four corners are turned, since the extremes of a turned rectangle lie at its
    // corners.
    const TPoint Corners[] = {RotateAbout(C, {R.Left, R.Top}, Angle), RotateAbout(C, {R.Right, R.Top}, Angle),
                              RotateAbout(C, {R.Right, R.Bottom}, Angle), RotateAbout(C, {R.Left, R.Bottom}, Angle)};
    return PointsBounds(Corners);
}

TFloatPoint RectCentre(const TRect& R)
{
    // Summing in double avoids int overflow and keeps the half: Left 0 and Right 5 give 2.5.
    return {float((double(R.Left) + R.Right) / 2), float((double(R.Top) + R.Bottom) / 2)};
}

std::optional<TShapeCursor> HandleCursor(int Handle, double Angle, int ControlMode)
{
    if (Handle == 0)
        return TShapeCursor::crRotate;
    if (Handle < 1 || Handle > 8)
        return std::nullopt;
    // The skew arrows are used only while the object is unturned; a turned object in skew mode
    // gets the ordinary resize cursors.
    if (Angle == 0 && ControlMode == cmSkew) {
        // The skew arrows: top and bottom slide sideways, left and right up and down.
        if (Handle == 5 || Handle == 6)
            return TShapeCursor::crSizeWE;
        if (Handle == 7 || Handle == 8)
            return TShapeCursor::crSizeNS;
        return std::nullopt;
    }
    // The handle's direction on screen, in eighths of a half turn.
    static constexpr int BaseDirection[] = {0, 135, 225, 135, 225, 180, 180, 90, 90};
    // At Angle 0, handle 1 gives 270 + 135 = 405, which reduces to 45, sector 2, NWSE; handle 5
    // gives 450 → 90, sector 4, NS; handle 7 gives 360 → 0, sector 0, WE.
    const int Turned = RoundToInt(270 - Angle + BaseDirection[Handle]);
    // Turned is reduced into a half turn, so opposite handles share a cursor, and each 22.5-degree
    // slice picks one.
    const int Sector = int((Turned - FloorDiv(Turned, 180) * 180) / 22.5);
    switch (Sector) {
    case 1:
    case 2:
        return TShapeCursor::crSizeNWSE;
    case 3:
    case 4:
        return TShapeCursor::crSizeNS;
    case 5:
    case 6:
        return TShapeCursor::crSizeNESW;
    default:
        return TShapeCursor::crSizeWE;
    }
}

} // namespace ka
