#pragma once
// Geometry of the object base that the shared helpers do not cover: turning
// about a centre that lies between pixels, and the resize cursor of a
// handle on a turned object.

#include "objects/ShapeType.h"

#include "common/KaGeometry.h"

#include <QtCore/QRect>

#include <optional>

namespace ka {

// P turned by Angle degrees (counter-clockwise on screen) about C, rounded
// to whole pixels; P itself when Angle is 0.
TPoint RotateAbout(const TFloatPoint& C, const TPoint& P, double Angle);

// The bounds of R's four corners turned by Angle about C.
TRect RotatedBounds(const TRect& R, const TFloatPoint& C, double Angle);

// R as a QRect (right and bottom exclusive in both).
inline QRect ToQRect(const TRect& R)
{
    return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

// The exact centre of R.
TFloatPoint RectCentre(const TRect& R);

// The cursor over box handle Handle (0..8) of an object turned by Angle;
// nothing where the cursor stays as it is (the side handles' corners in
// skew mode).
std::optional<TShapeCursor> HandleCursor(int Handle, double Angle, int ControlMode);

} // namespace ka
