/*
 * Picks where the desktop's pixels come from by the display session. On X11 the X server's screen
 * is read directly, rectangle by rectangle. On Wayland a whole-desktop picture comes from wlroots
 * screen-copy or from the portal, and any area is cut out of it with CutScreenArea. Every path
 * returns a TScreenGrab whose Failure says why its image is null.
 */
#include "platform/ScreenGrab.h"

#include "platform/DisplaySession.h"
#include "platform/PortalScreenshot.h"
#include "platform/WaylandClient.h"
#include "platform/WlrScreenCopy.h"
#include "platform/X11ScreenGrab.h"

using namespace Qt::StringLiterals;

namespace ka {

namespace {

TScreenGrab WaylandDesktop(bool IncludeCursor)
{
    const QString Source = qEnvironmentVariable("QUILLET_SCREEN_SOURCE");
    // Unless the portal is forced, screen-copy is used when the compositor announces it or when
    // "screencopy" is asked for. A forced screencopy with no compositor connection fails here
    // instead of falling back to the portal.
    if (Source != u"portal") {
        TWaylandClient Client;
        if (Client && (Source == u"screencopy" || WlrScreenCopyOffered(Client)))
            return WlrGrabDesktop(Client, IncludeCursor);
        if (!Client && Source == u"screencopy")
            return {{}, {}, u"the Wayland compositor cannot be reached"_s};
    }
    // The portal draws the pointer or not as the desktop is set up.
    return PortalScreenshot(false);
}

QString X11Failure()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return u"no X display (DISPLAY is not set)"_s;
    // An empty X11ScreenSize tells a display that cannot be opened apart from one that opened but
    // gave no pixels.
    return X11ScreenSize().isEmpty() ? u"the X display cannot be opened"_s
                                     : u"nothing of the screen could be read there"_s;
}

} // namespace

TScreenGrab CutScreenArea(const TScreenGrab& Desktop, const QRect& R)
{
    if (Desktop.Image.isNull())
        return Desktop;
    TScreenGrab Result;
    // Only the part of R on the desktop is kept: R at (-10,-10) 50x50 on a desktop starting at
    // (0,0) gives (0,0) 40x40.
    const QRect Visible = R & Desktop.Area();
    if (Visible.isEmpty()) {
        Result.Failure = u"nothing of the screen could be read there"_s;
        return Result;
    }
    Result.Origin = Visible.topLeft();
    // copy takes image coordinates, so Visible is shifted by the desktop's origin; a cut covering
    // the whole desktop returns the image as it stands.
    Result.Image = Visible == Desktop.Area() ? Desktop.Image : Desktop.Image.copy(Visible.translated(-Desktop.Origin));
    return Result;
}

TScreenGrab GrabDesktop(bool IncludeCursor)
{
    switch (CurrentDisplaySession()) {
    case TDisplaySession::dsWayland:
        return WaylandDesktop(IncludeCursor);
    case TDisplaySession::dsX11: {
        TScreenGrab Result;
        Result.Image = GrabScreenRect(QRect(QPoint(0, 0), X11ScreenSize()), IncludeCursor);
        if (Result.Image.isNull())
            Result.Failure = X11Failure();
        return Result;
    }
    case TDisplaySession::dsNone:
        break;
    }
    return {{}, {}, u"no display (neither WAYLAND_DISPLAY nor DISPLAY is set)"_s};
}

TScreenGrab GrabScreenArea(const QRect& R, bool IncludeCursor)
{
    // Outside X11 only whole-desktop pictures are at hand, so the area is cut from one; a failed
    // grab passes through CutScreenArea with its Failure.
    if (CurrentDisplaySession() != TDisplaySession::dsX11)
        return CutScreenArea(GrabDesktop(IncludeCursor), R);
    TScreenGrab Result;
    Result.Image = GrabScreenRect(R, IncludeCursor);
    // The origin assumes the image starts at R's corner with negative coordinates clamped to 0.
    Result.Origin = QPoint(std::max(R.left(), 0), std::max(R.top(), 0));
    if (Result.Image.isNull())
        Result.Failure = X11Failure();
    return Result;
}

} // namespace ka
