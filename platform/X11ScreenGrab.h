#pragma once
// The screen's pixels as the X server shows them.

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QImage>

namespace ka {

// The size of the whole X screen (every monitor), in device pixels; empty
// without a display.
QSize X11ScreenSize();

// The pixels of R (screen coordinates, limited to the screen) as an opaque
// QImage::Format_RGB32 picture. With IncludeCursor the mouse pointer's
// image is drawn in where it stands, when that lies inside R. A null image
// without a display, for a rectangle off the screen, or on a screen whose
// pixels are not 24-bit colour in 32-bit words.
QImage GrabScreenRect(const QRect& R, bool IncludeCursor);

} // namespace ka
