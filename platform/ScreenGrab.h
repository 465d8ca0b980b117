#pragma once
// The screen's pixels as the desktop session shows them: the X server's, or
// on Wayland the compositor's outputs, read through the wlroots screen-copy
// protocol where the compositor offers it and through the desktop portal's
// Screenshot interface elsewhere. Setting QUILLET_SCREEN_SOURCE to "portal"
// or "screencopy" picks one of the two on Wayland.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace ka {

struct TScreenGrab {
    QImage Image;   // opaque QImage::Format_RGB32; null on failure
    QPoint Origin;  // where the image's top-left pixel stands on the desktop
    QString Failure; // why Image is null

    QRect Area() const { return QRect(Origin, Image.size()); }
};

// Every screen (monitor, output) at its place on the desktop.
TScreenGrab GrabDesktop(bool IncludeCursor);
// The part of R (desktop coordinates) that lies on the desktop.
TScreenGrab GrabScreenArea(const QRect& R, bool IncludeCursor);
// The desktop's pixels inside R, from a picture of the whole desktop.
TScreenGrab CutScreenArea(const TScreenGrab& Desktop, const QRect& R);

} // namespace ka
